/*
 * Checks how a verb's spelling pattern is chosen and which slots of the table it changes, then the
 * slot table and the grammar terms behind it. The spelling tests go from EndingModelOf, which
 * finds the pattern for an infinitive, to ChangedStem and ChangesStem, which apply it to a stem
 * and to a slot. The expected marks are laid out in the order of AllSlots(), so a new order breaks
 * them even when the rules stay the same. The tests share no state.
 */
#include "rules.h"
#include "table.h"

#include <gtest/gtest.h>

using namespace quil;

TEST(EndingModels, ByTheLastThreeLetters) {
    struct Case {
        std::string_view infinitive, model;
    };
    // The lookup sees just the ending: actuar and averiguar both get continuar, so it can't tell a
    // verb that accents its u from one that doesn't.
    const Case cases[] = {
        {"buscar", "explicar"},
        {"pagar", "obligar"},
        {"lanzar", "comenzar"},
        {"actuar", "continuar"},
        {"averiguar", "continuar"},
        {"hablar", ""},
        {"ar", ""},
        {"", ""},
    };
    for (const Case& c : cases) {
        const TEndingModel* m = EndingModelOf(c.infinitive);
        // No model comes back as null and is compared as an empty view; ar and the empty string
        // are too short to have three last letters.
        EXPECT_EQ(m ? m->Model : std::string_view(), c.model) << c.infinitive;
    }
    EXPECT_TRUE(IsModelVerb("amar"));
    EXPECT_TRUE(IsModelVerb("continuar"));
    EXPECT_FALSE(IsModelVerb("buscar"));
}

TEST(EndingModels, ChangedStems) {
    struct Case {
        std::string_view infinitive, stem, changed;
    };
    // With an empty stem -car has no c to replace and gives nothing, while -gar just adds its u
    // and so gives "u".
    const Case cases[] = {
        {"buscar", "busc", "busqu"}, {"pagar", "pag", "pagu"}, {"lanzar", "lanz", "lanc"},
        {"actuar", "actu", "actú"},  {"buscar", "", ""},       {"pagar", "", "u"},
    };
    for (const Case& c : cases) {
        // The result is dereferenced unchecked, so each infinitive listed here must have an ending
        // model; hablar would not do.
        EXPECT_EQ(ChangedStem(*EndingModelOf(c.infinitive), c.stem), c.changed) << c.stem;
    }
}

// The decision table of the spelling change, slot by slot in table order ("x": changed).
// The imperative parts of -car/-gar/-zar are read as the model files write them: the
// affirmative tú and vosotros end in "a"/"ad".
TEST(ChangesStem, TheDecisionTable) {
    struct Case {
        std::string_view infinitive;
        bool affirmative;
        std::string_view marks; // per slot of AllSlots(), "." or "x"
    };
    // Each group of six runs singular then plural, 1st to 3rd person. For buscar "x.xx.x" leaves
    // busca and buscad alone and changes busque, busquemos and busquen; for actuar "xxx..x" gives
    // actúo, actúas, actúa, actuamos, actuáis, actúan.
    const Case cases[] = {
        // infinitive, gerund, participle | imperative | ind. present, imperfect, preterite,
        // future, conditional | subj. present, imperfect
        {"buscar", true,
         "..."
         "x.xx.x"
         "......"
         "......"
         "x....."
         "......"
         "......"
         "xxxxxx"
         "......"},
        {"buscar", false,
         "..."
         "xxxxxx"
         "......"
         "......"
         "x....."
         "......"
         "......"
         "xxxxxx"
         "......"},
        {"actuar", true,
         "..."
         "xxx..x"
         "xxx..x"
         "......"
         "......"
         "......"
         "......"
         "xxx..x"
         "......"},
    };
    for (const Case& c : cases) {
        const TEndingModel& m = *EndingModelOf(c.infinitive);
        std::string marks;
        for (const TSlot& s : AllSlots()) {
            // The flag is set for second persons in each mood, yet the present subjunctive keeps
            // its x there: it must matter in the imperative alone.
            const bool endsInA = c.affirmative && s.Person == TPerson::Second;
            marks += ChangesStem(m, s, endsInA) ? 'x' : '.';
        }
        EXPECT_EQ(marks, c.marks) << c.infinitive << " " << c.affirmative;
    }
}

TEST(SlotSections, EachSlotKnowsItsSectionAndKey) {
    for (const TSlot& s : AllSlots()) {
        EXPECT_EQ(s.Section, FindSlotSection(s.Mood, s.Tense)->Section);
        EXPECT_EQ(s.Key, s.Personal() ? PersonKeys[Index(s.Number)][Index(s.Person)] : NoPersonKey);
        // Compares addresses: FindSlot must return the entry of AllSlots() itself, not an equal
        // copy.
        EXPECT_EQ(FindSlot(s.Mood, s.Tense, s.Number, s.Person), &s);
    }
    // In a key the first digit is the number and the second the person: P11 is 1st singular, P23
    // 3rd plural.
    EXPECT_EQ(AllSlots()[3].Section, "imperative");
    EXPECT_EQ(AllSlots()[3].Key, "P11");
    EXPECT_EQ(AllSlots().back().Section, "subjunctive_imperfect");
    EXPECT_EQ(AllSlots().back().Key, "P23");
}

// The one table of terms read both ways: each value names itself and is found again by
// its term, and the marker of no number or person is no term.
TEST(GrammarTerms, EachValueAndItsTerm) {
    for (const TMood m : AllMoods) {
        EXPECT_EQ(MoodOfTerm(Term(m)), m) << Term(m);
        // Tenses count from 1 within a mood, which leaves 0 for TenseIndex to say that the mood
        // lacks the tense.
        for (int t = 1; t <= TenseCount(m); ++t) {
            const TTense tense = TenseOf(m, t);
            EXPECT_EQ(TenseOfTerm(Term(tense)), tense) << Term(tense);
            EXPECT_EQ(TenseIndex(m, tense), static_cast<std::size_t>(t)) << Term(tense);
        }
    }
    for (const TNumber n : AllNumbers) {
        EXPECT_EQ(NumberOfTerm(Term(n)), n);
    }
    for (const TPerson p : AllPersons) {
        EXPECT_EQ(PersonOfTerm(Term(p)), p);
    }
    for (const TGender g : AllGenders) {
        EXPECT_EQ(GenderOfTerm(Term(g)), g);
    }
    for (const TForm f : AllForms) {
        EXPECT_EQ(FormOfTerm(Term(f)), f);
    }
    EXPECT_EQ(NumberOfTerm(NoSlot), std::nullopt);
    EXPECT_EQ(PersonOfTerm(""), std::nullopt);
    EXPECT_EQ(MoodOfTerm("Indicative"), std::nullopt); // terms compare byte for byte
    EXPECT_EQ(TenseOfTerm("pluperfect"), std::nullopt);
    EXPECT_EQ(TenseIndex(TMood::Subjunctive, TTense::Preterite), 0u);
    EXPECT_EQ(Term(TTense::PastParticiple), "past participle");
}

TEST(GrammarTerms, WhichMoodsTakeAPronounAndWhich) {
    EXPECT_TRUE(TakesPronoun(TMood::Indicative, false));
    EXPECT_TRUE(TakesPronoun(TMood::Subjunctive, false));
    EXPECT_FALSE(TakesPronoun(TMood::Imperative, false));
    EXPECT_TRUE(TakesPronoun(TMood::Imperative, true));
    EXPECT_FALSE(TakesPronoun(TMood::Participle, true));
    using enum TGender;
    EXPECT_EQ(SubjectPronoun(Feminine, TNumber::Singular, TPerson::Third, TMood::Indicative),
              "ella");
    // In the imperative the third person is the one spoken to, so ella gives way to usted, the
    // same for both genders; vosotras still shows gender.
    EXPECT_EQ(SubjectPronoun(Feminine, TNumber::Singular, TPerson::Third, TMood::Imperative),
              "usted");
    EXPECT_EQ(SubjectPronoun(Masculine, TNumber::Plural, TPerson::Third, TMood::Imperative),
              "ustedes");
    EXPECT_EQ(SubjectPronoun(Feminine, TNumber::Plural, TPerson::Second, TMood::Imperative),
              "vosotras");
    // Yo, tú, usted and ustedes make four; él, nosotros, vosotros and ellos with their feminines
    // make eight more.
    int count = 0;
    ForEachPronoun([&](std::string_view) { ++count; });
    EXPECT_EQ(count, 12); // yo and tú once for both genders
}
