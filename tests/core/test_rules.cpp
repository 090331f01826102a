#include "rules.h"
#include "table.h"

#include <gtest/gtest.h>

using namespace quil;

TEST(EndingModels, ByTheLastThreeLetters) {
    struct Case {
        std::string_view infinitive, model;
    };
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
    const Case cases[] = {
        {"buscar", "busc", "busqu"}, {"pagar", "pag", "pagu"}, {"lanzar", "lanz", "lanc"},
        {"actuar", "actu", "actú"},  {"buscar", "", ""},       {"pagar", "", "u"},
    };
    for (const Case& c : cases) {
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
            const bool endsInA = c.affirmative && s.PersonIndex == 2;
            marks += ChangesStem(m, s.Mood, s.Tense, s.Number, s.Person, endsInA) ? 'x' : '.';
        }
        EXPECT_EQ(marks, c.marks) << c.infinitive << " " << c.affirmative;
    }
}

TEST(SlotSections, EachSlotKnowsItsSectionAndKey) {
    for (const TSlot& s : AllSlots()) {
        EXPECT_EQ(s.Section, SlotSection(s.Mood, s.Tense));
        EXPECT_EQ(s.Key, SlotKey(s.Mood, s.Number, s.Person));
    }
    EXPECT_EQ(AllSlots()[3].Section, "imperative");
    EXPECT_EQ(AllSlots()[3].Key, "P11");
    EXPECT_EQ(AllSlots().back().Section, "subjunctive_imperfect");
    EXPECT_EQ(AllSlots().back().Key, "P23");
}
