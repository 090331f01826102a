// The shipped catalogue and conjugation files, read as the program reads them.
#include "conj_file.h"
#include "conjugate.h"
#include "grammar.h"
#include "table.h"
#include "verbs.h"

#include "fixture.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace quil;

namespace {

// Runs the lookups on the real data: the catalogue leads from a verb to its model, the model to
// its conjugation file, and the file to the answer. GoogleTest builds a new fixture for each test,
// so the catalogue is read again each time and no test sees the file another left open.
class ShippedData : public ::testing::Test {
protected:
    void SetUp() override { ReadVerbs(QUIL_DATA_DIR, verbs, count); }

    // The reference is to the reader held in conj, so it doesn't stay with this model once another
    // is opened; finish with the result before the next call.
    const ConjReader& Open(const TVerb& model) {
        conj.Open(QUIL_DATA_DIR, model);
        return conj.File;
    }

    // Turns the terms of a question into its answer as plain text. The form is dereferenced
    // unchecked, so it must be a known term such as "affirmative". The gender is fixed to
    // masculine, which is why the cases expect él and ellos.
    std::string Answer(const std::string& infinitive, std::string_view mood, std::string_view tense,
                       std::string_view form, std::string_view number, std::string_view person) {
        TVerb verb = FindVerb(infinitive, verbs, count);
        TVerb model = GetModelVerb(verbs, count, verb);
        const TSlot* slot = &SlotOf(mood, tense, number, person);
        return StripMarkers(Conjugate(verb, model, *slot, *FormOfTerm(form), TGender::Masculine,
                                      false, *Open(model)));
    }

    TOpenConjFile conj;
    TVerbs verbs;
    int count = 0;
};

} // namespace

// The class '?' at the end is what FindVerb gives for a verb that isn't in the catalogue.
TEST_F(ShippedData, HundredAndOneVerbsEachWithAModel) {
    // The refusal text expected in test_table.cpp names 101 too, even for a list of two verbs, so
    // it doesn't follow the data: a verb added to the catalogue calls for a change there as well.
    EXPECT_EQ(count, 101);
    for (int k = 0; k < count; ++k) {
        // GetModelVerb reports a missing model by an empty infinitive.
        EXPECT_FALSE(GetModelVerb(verbs, count, verbs[k]).Infinitive.empty())
            << verbs[k].Infinitive;
    }
    // comenzar is stem-changing, so only its -zar pattern ships, not the verb.
    EXPECT_EQ(FindVerb("comenzar", verbs, count).VerbClass, '?');
}

TEST_F(ShippedData, EverySlotOfEveryVerbHasAnAnswerWithoutMarkers) {
    for (int k = 0; k < count; ++k) {
        const TVerb& verb = verbs[k];
        TVerb model = GetModelVerb(verbs, count, verb);
        // Opened once per verb; the reference holds through the inner loops because nothing there
        // opens another file.
        const IniFile& ini = *Open(model);
        for (const TSlot& slot : AllSlots()) {
            for (const TForm form : AllForms) {
                // Feminine and true, where Answer passes masculine and false, so the two tests
                // take different paths through Conjugate.
                std::string raw = Conjugate(verb, model, slot, form, TGender::Feminine, true, ini);
                std::string answer = StripMarkers(raw);
                // Nobody gives an order to yo, so this slot must answer "n/a"; the continue keeps
                // it from the checks below, which forbid that answer.
                if (IsImperativeFirstSingular(slot)) {
                    EXPECT_EQ(answer, "n/a") << verb.Infinitive;
                    continue;
                }
                std::string where = verb.Infinitive + " " + std::string(slot.MoodTerm()) + " " +
                                    std::string(slot.TenseTerm()) + " " +
                                    std::string(slot.NumberTerm()) + " " +
                                    std::string(slot.PersonTerm()) + " " + std::string(Term(form));
                EXPECT_NE(answer, "n/a") << where;
                // The raw text may hold marks and the hyphens between stem and ending, as in
                // habl--ar; none may reach the learner.
                EXPECT_EQ(answer.find_first_of("-$#*+,"), std::string::npos)
                    << where << ": " << answer;
                // A real form after the pronoun and "no ".
                std::size_t last = answer.rfind(' ');
                // Takes what follows the last space, or the whole answer if there is none. If the
                // form were missing, "ella " would leave an empty word and fail. The size is in
                // bytes, and short forms such as da have two.
                std::string word = last == std::string::npos ? answer : answer.substr(last + 1);
                EXPECT_GE(word.size(), 2u) << where << ": '" << answer << "'";
            }
        }
    }
}

TEST_F(ShippedData, FormsLearnersGetWrongMostOften) {
    struct Case {
        std::string verb, mood, tense, form, number, person, answer;
    };
    // Many cases are contrasts, so a rule applied too widely fails as well: actúo but actuamos,
    // averigüé but averiguo, envío but estudio, piensa but pensamos. Juegue joins two changes, u
    // to ue and g to gu, while jugué takes just the second. The imperative has a tense of the same
    // name, hence the word twice.
    const Case cases[] = {
        {"buscar", "indicative", "preterite", "affirmative", "singular", "1st person", "yo busqué"},
        {"buscar", "subjunctive", "present", "affirmative", "plural", "1st person",
         "nosotros busquemos"},
        {"pagar", "indicative", "preterite", "affirmative", "singular", "1st person", "yo pagué"},
        {"lanzar", "subjunctive", "present", "affirmative", "singular", "3rd person", "él lance"},
        {"actuar", "indicative", "present", "affirmative", "singular", "1st person", "yo actúo"},
        {"actuar", "indicative", "present", "affirmative", "plural", "1st person",
         "nosotros actuamos"},
        {"averiguar", "indicative", "preterite", "affirmative", "singular", "1st person",
         "yo averigüé"},
        {"averiguar", "indicative", "present", "affirmative", "singular", "1st person",
         "yo averiguo"},
        {"enviar", "indicative", "present", "affirmative", "singular", "1st person", "yo envío"},
        {"estudiar", "indicative", "present", "affirmative", "singular", "1st person",
         "yo estudio"},
        {"pensar", "indicative", "present", "affirmative", "plural", "1st person",
         "nosotros pensamos"},
        {"pensar", "indicative", "present", "affirmative", "singular", "3rd person", "él piensa"},
        {"jugar", "subjunctive", "present", "affirmative", "singular", "1st person", "yo juegue"},
        {"jugar", "indicative", "preterite", "affirmative", "singular", "1st person", "yo jugué"},
        {"almorzar", "indicative", "preterite", "affirmative", "singular", "1st person",
         "yo almorcé"},
        {"errar", "indicative", "present", "affirmative", "singular", "1st person", "yo yerro"},
        {"estar", "indicative", "present", "affirmative", "singular", "1st person", "yo estoy"},
        {"estar", "indicative", "preterite", "affirmative", "plural", "3rd person",
         "ellos estuvieron"},
        {"dar", "indicative", "preterite", "affirmative", "singular", "3rd person", "él dio"},
        {"dar", "subjunctive", "present", "affirmative", "singular", "3rd person", "él dé"},
        {"andar", "indicative", "preterite", "affirmative", "singular", "1st person", "yo anduve"},
        {"empezar", "imperative", "imperative", "negative", "singular", "2nd person",
         "no empieces"},
        {"contar", "imperative", "imperative", "affirmative", "plural", "2nd person", "contad"},
        {"amar", "subjunctive", "imperfect", "affirmative", "plural", "1st person",
         "nosotros amáramos"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(Answer(c.verb, c.mood, c.tense, c.form, c.number, c.person), c.answer)
            << c.verb << " " << c.mood << " " << c.tense << " " << c.number << " " << c.person;
    }
}
