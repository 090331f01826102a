/*
 * Checks how a Spanish verb's forms are worked out from values stored for a model verb. Mood,
 * tense, number and person lead to a slot, which names the section and key to read. ConjugateForm
 * takes the value there, puts the verb's stem in place of the model's and adds "no " for the
 * negative; Conjugate sets the subject pronoun before that, and StripMarkers turns a marked form
 * into plain text. Each table row gets its own small reader from OneValue, so no row depends on
 * another.
 */
#include "conjugate.h"

#include "fixture.h"

#include <gtest/gtest.h>

using namespace quil;

namespace {

// The models, whose stems stand in the stored values: "am" of amar gives way to "habl" of hablar.
// Amar and Explicar are also conjugated as themselves; the other three are passed only as the
// model.
const TVerb Amar{"amar", "", 'T'};
const TVerb Explicar{"explicar", "", 'S'};
const TVerb Obligar{"obligar", "", 'S'};
const TVerb Comenzar{"comenzar", "", '?'};
const TVerb Continuar{"continuar", "", '?'};

// The terms are kept as text and looked up in the loop, so a row must spell them as the lookups
// know them. "-" fills number and person where the mood has neither.
struct FormCase {
    TVerb verb;
    TVerb model;
    std::string mood, tense, form, number, person;
    std::string stored; // the value of the slot's key
    // Still holds marks such as "--" and "+", which ConjugateForm leaves in place.
    std::string expected;
};

// A reader holding just this slot's value.
IniFile OneValue(const TSlot& slot, const std::string& stored) {
    // Section and key come from the slot itself, so a lookup of that slot finds this value. An
    // empty stored value still writes the key, with nothing after the "=". The std::string
    // conversions let + join the pieces.
    return IniFile::FromText("[" + std::string(slot.Section) + "]\n" + std::string(slot.Key) + "=" +
                             stored + "\n");
}

} // namespace

// The section is the tense alone for participle, infinitive and imperative, but mood and tense
// joined by an underscore for indicative and subjunctive. The key is P, then 1 or 2 for singular
// or plural, then the person: plural 3rd person gives "P23". Without number and person it is
// "P00".
TEST(SlotNames, SectionAndKeyOfEverySlotKind) {
    struct Case {
        const TSlot& slot;
        std::string_view section, key;
    };
    const Case cases[] = {
        {SlotOf("participle", "past participle"), "past_participle", "P00"},
        {SlotOf("participle", "gerund"), "gerund", "P00"},
        {SlotOf("infinitive", "infinitive"), "infinitive", "P00"},
        {SlotOf("imperative", "imperative", "plural", "3rd person"), "imperative", "P23"},
        {SlotOf("subjunctive", "imperfect", "plural", "2nd person"), "subjunctive_imperfect",
         "P22"},
        {SlotOf("indicative", "present", "singular", "1st person"), "indicative_present", "P11"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.slot.Section, c.section);
        EXPECT_EQ(c.slot.Key, c.key);
    }
}

// The new stem's spelling follows the slot: on Explicar, "expliqu+--é" gives "busqu+--é" but
// "explic--ó" gives "busc--ó". An imperative value is split at its first comma, left for
// affirmative and right for negative, so "explic--a,expliqu--es" gives "busc--a" or "no
// busqu--es". The split has to come before the stem swap, which replaces one occurrence only:
// swapping first in "am--en,am--en" would leave "am" in the right half.
TEST(ConjugateForm, DerivationByClassAndSlot) {
    const TVerb hablar{"hablar", "", 'R'};
    // Class 's' picks its stem change by the verb's ending; -car, -gar, -zar and -uar are covered
    // here, each with a model of the same ending. The row with hablar marked 's' shows that the
    // class alone is not enough.
    const TVerb buscar{"buscar", "", 's'};
    const TVerb pagar{"pagar", "", 's'};
    const TVerb lanzar{"lanzar", "", 's'};
    const TVerb actuar{"actuar", "", 's'};
    // clang-format off
    const FormCase cases[] = {
        {hablar, Amar, "indicative", "present", "affirmative", "singular", "1st person", "am--o", "habl--o"},
        {hablar, Amar, "subjunctive", "imperfect", "negative", "plural", "1st person", "am--áramos", "no habl--áramos"},
        {buscar, Explicar, "indicative", "preterite", "affirmative", "singular", "1st person", "expliqu+--é", "busqu+--é"},
        {buscar, Explicar, "indicative", "preterite", "affirmative", "singular", "3rd person", "explic--ó", "busc--ó"},
        {buscar, Explicar, "subjunctive", "present", "negative", "plural", "2nd person", "expliqu--éis", "no busqu--éis"},
        {buscar, Explicar, "imperative", "imperative", "affirmative", "singular", "2nd person", "explic--a,expliqu--es", "busc--a"},
        {buscar, Explicar, "imperative", "imperative", "negative", "singular", "2nd person", "explic--a,expliqu--es", "no busqu--es"},
        {buscar, Explicar, "imperative", "imperative", "affirmative", "plural", "2nd person", "explic--ad,expliqu--éis", "busc--ad"},
        {buscar, Explicar, "indicative", "present", "affirmative", "singular", "1st person", "explic--o", "busc--o"},
        {pagar, Obligar, "indicative", "preterite", "affirmative", "singular", "1st person", "obligu--é", "pagu--é"},
        {pagar, Obligar, "indicative", "present", "affirmative", "singular", "1st person", "oblig--o", "pag--o"},
        {lanzar, Comenzar, "indicative", "preterite", "affirmative", "singular", "1st person", "comenc--é", "lanc--é"},
        {lanzar, Comenzar, "imperative", "imperative", "affirmative", "singular", "3rd person", "comenc--e,comenc--e", "lanc--e"},
        {actuar, Continuar, "indicative", "present", "affirmative", "singular", "1st person", "continú--o", "actú--o"},
        {actuar, Continuar, "indicative", "present", "affirmative", "plural", "1st person", "continu--amos", "actu--amos"},
        {actuar, Continuar, "indicative", "present", "affirmative", "plural", "3rd person", "continú--an", "actú--an"},
        {actuar, Continuar, "subjunctive", "present", "affirmative", "singular", "2nd person", "continú--es", "actú--es"},
        {actuar, Continuar, "imperative", "imperative", "negative", "plural", "3rd person", "continú--en,continú--en", "no actú--en"},
        {actuar, Continuar, "imperative", "imperative", "affirmative", "plural", "1st person", "continu--emos", "actu--emos"},
        {actuar, Continuar, "indicative", "preterite", "affirmative", "singular", "1st person", "continu--é", "actu--é"},
        // Classes "T", "S", "I" take the stored form as it stands.
        {Amar, Amar, "indicative", "present", "negative", "singular", "1st person", "am--o", "no am--o"},
        {Explicar, Explicar, "indicative", "preterite", "affirmative", "singular", "1st person", "expliqu+--é", "expliqu+--é"},
        {{"estar", "", 'I'}, {"estar", "", 'I'}, "indicative", "present", "affirmative", "singular", "1st person", "est$--oy", "est$--oy"},
        // "n/a" gets neither transplant nor "no ".
        {hablar, Amar, "imperative", "imperative", "affirmative", "singular", "1st person", "n/a", "n/a"},
        {hablar, Amar, "imperative", "imperative", "negative", "singular", "1st person", "n/a", "n/a"},
        // Non-personal moods ignore number and person, and take "no " too.
        {hablar, Amar, "participle", "past participle", "negative", "-", "-", "am--ado", "no habl--ado"},
        {hablar, Amar, "participle", "gerund", "affirmative", "-", "-", "am--ando", "habl--ando"},
        {hablar, Amar, "infinitive", "infinitive", "affirmative", "-", "-", "am--ar", "habl--ar"},
        // Imperative values: no comma serves both forms; a second comma stays.
        {hablar, Amar, "imperative", "imperative", "negative", "singular", "3rd person", "am--e", "no habl--e"},
        {hablar, Amar, "imperative", "imperative", "negative", "plural", "3rd person", "am--en,am--en,x", "no habl--en,x"},
        // Only the first occurrence of the model stem is replaced.
        {hablar, Amar, "indicative", "present", "affirmative", "singular", "1st person", "am--am", "habl--am"},
        // A value without the model stem stays; an empty one gives "" or "no ".
        {hablar, Amar, "indicative", "present", "affirmative", "singular", "1st person", "xyz", "xyz"},
        {hablar, Amar, "indicative", "present", "affirmative", "singular", "3rd person", "", ""},
        {hablar, Amar, "indicative", "present", "negative", "singular", "3rd person", "", "no "},
        // A class-"s" verb of no known ending gets no transplant.
        {{"hablar", "", 's'}, Amar, "indicative", "present", "affirmative", "singular", "1st person", "am--o", "am--o"},
        // A verb not in -ar is never derived (but still negated).
        {{"comer", "", 'R'}, Amar, "indicative", "present", "negative", "singular", "1st person", "am--o", "no am--o"},
    };
    // clang-format on
    for (const FormCase& c : cases) {
        const TSlot& slot = SlotOf(c.mood, c.tense, c.number, c.person);
        // FormOfTerm's result is dereferenced unchecked, so a row's form must be a known term. The
        // message spells out the row, since many rows share a verb and a model.
        EXPECT_EQ(
            ConjugateForm(c.verb, c.model, slot, *FormOfTerm(c.form), OneValue(slot, c.stored)),
            c.expected)
            << c.verb.Infinitive << " " << c.mood << " " << c.tense << " " << c.form << " "
            << c.number << " " << c.person << " '" << c.stored << "'";
    }
}

// The imperative changes only the 3rd person: "él" and "ella" become "usted", "ellos" becomes
// "ustedes", for either gender. The other persons keep their usual pronoun there, as "tú" and
// "nosotras" show.
TEST(SubjectPronoun, TablesAndFormsOfAddress) {
    struct Case {
        std::string gender, number, person, mood, pronoun;
    };
    const Case cases[] = {
        {"masculine", "singular", "1st person", "indicative", "yo"},
        {"feminine", "singular", "2nd person", "indicative", "tú"},
        {"masculine", "singular", "3rd person", "indicative", "él"},
        {"feminine", "singular", "3rd person", "subjunctive", "ella"},
        {"masculine", "plural", "1st person", "indicative", "nosotros"},
        {"feminine", "plural", "2nd person", "indicative", "vosotras"},
        {"masculine", "plural", "3rd person", "indicative", "ellos"},
        {"masculine", "singular", "3rd person", "imperative", "usted"},
        {"feminine", "singular", "3rd person", "imperative", "usted"},
        {"masculine", "plural", "3rd person", "imperative", "ustedes"},
        {"feminine", "plural", "3rd person", "imperative", "ustedes"},
        {"feminine", "plural", "1st person", "imperative", "nosotras"},
        {"masculine", "singular", "2nd person", "imperative", "tú"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SubjectPronoun(*GenderOfTerm(c.gender), *NumberOfTerm(c.number),
                                 *PersonOfTerm(c.person), *MoodOfTerm(c.mood)),
                  c.pronoun)
            << c.gender << " " << c.number << " " << c.person << " " << c.mood;
    }
}

// The answer is pronoun, then "no", then form: "yo " before "no habl--o". Participle and
// infinitive get no pronoun even with the flag set. "n/a" stands alone in any mood tested, while
// an empty form still gets its pronoun.
TEST(Conjugate, AnswerWithPronoun) {
    const TVerb hablar{"hablar", "", 'R'};
    struct Case {
        std::string mood, tense, form, number, person, gender;
        // Matters for the imperative: "habl--e" without it, "usted habl--e" with it. The
        // indicative and subjunctive rows have their pronoun even when it is false.
        bool useImpPron;
        std::string stored, answer;
    };
    // clang-format off
    const Case cases[] = {
        {"indicative", "present", "affirmative", "singular", "1st person", "masculine", false, "am--o", "yo habl--o"},
        {"indicative", "present", "negative", "singular", "1st person", "masculine", true, "am--o", "yo no habl--o"},
        {"subjunctive", "present", "negative", "plural", "3rd person", "feminine", false, "am--en", "ellas no habl--en"},
        {"imperative", "imperative", "affirmative", "singular", "3rd person", "masculine", false, "am--e,am--e", "habl--e"},
        {"imperative", "imperative", "affirmative", "singular", "3rd person", "masculine", true, "am--e,am--e", "usted habl--e"},
        {"imperative", "imperative", "negative", "plural", "3rd person", "feminine", true, "am--en,am--en", "ustedes no habl--en"},
        {"imperative", "imperative", "negative", "singular", "2nd person", "feminine", true, "am--a,am--es", "tú no habl--es"},
        {"imperative", "imperative", "negative", "singular", "2nd person", "feminine", false, "am--a,am--es", "no habl--es"},
        {"participle", "gerund", "negative", "-", "-", "masculine", true, "am--ando", "no habl--ando"},
        {"infinitive", "infinitive", "affirmative", "-", "-", "feminine", true, "am--ar", "habl--ar"},
        {"imperative", "imperative", "affirmative", "singular", "1st person", "masculine", true, "n/a", "n/a"},
        {"indicative", "present", "affirmative", "singular", "1st person", "masculine", false, "n/a", "n/a"},
        // No stored value: the pronoun alone.
        {"indicative", "future", "affirmative", "singular", "1st person", "masculine", false, "", "yo "},
        {"indicative", "future", "negative", "singular", "1st person", "masculine", false, "", "yo no "},
    };
    // clang-format on
    for (const Case& c : cases) {
        const TSlot& slot = SlotOf(c.mood, c.tense, c.number, c.person);
        EXPECT_EQ(Conjugate(hablar, Amar, slot, *FormOfTerm(c.form), *GenderOfTerm(c.gender),
                            c.useImpPron, OneValue(slot, c.stored)),
                  c.answer)
            << c.mood << " " << c.form << " " << c.number << " " << c.person << " " << c.gender;
    }
}

// ConjugateForm hands back the stored form for such a verb, but Conjugate answers with an empty
// string, without even a pronoun. The reader does hold a value for this slot, so the empty answer
// comes from the verb's ending; a missing value would give "yo ".
TEST(Conjugate, VerbNotInArGivesNothing) {
    IniFile ini = IniFile::FromText("[indicative_present]\nP11=am--o\n");
    EXPECT_EQ(Conjugate({"comer", "", 'R'}, Amar,
                        SlotOf("indicative", "present", "singular", "1st person"),
                        TForm::Affirmative, TGender::Masculine, false, ini),
              "");
}

TEST(StripMarkers, EveryDashAndTheFirstOfEachMark) {
    // The dash, the $, the # and the first * go; the second * stays.
    EXPECT_EQ(StripMarkers("am-$a#r**"), "amar*");
    EXPECT_EQ(StripMarkers("yo no p-iens#--o"), "yo no pienso");
    EXPECT_EQ(StripMarkers("j-uegu#+--e"), "juegue");
    // Each mark is counted on its own: the first $ and the first + go, the second of each stays.
    EXPECT_EQ(StripMarkers("a$b$c++"), "ab$c+");
    // The slash is no mark, so this answer comes through whole.
    EXPECT_EQ(StripMarkers("n/a"), "n/a");
}
