/*
 * Checks the conjugation table from the order of its slots through titles and cells to the refusal
 * of verbs it can't show. The cell test leans on the slot order, since a cell's index is its
 * slot's index, less one after the imperative slot that is left out. Cells come from a conjugation
 * text built in memory and refusals from a list of two verbs, so the shipped data plays no part.
 */
#include "table.h"

#include "fixture.h"

#include <gtest/gtest.h>

#include <set>

using namespace quil;

TEST(AllSlots, FiftyOneSlotsInTableOrder) {
    const auto& slots = AllSlots();
    // An assertion that stops the test, as the fixed indices below would run past a shorter table.
    // The layout is 3 impersonal slots, 6 imperative, 5 × 6 indicative and 2 × 6 subjunctive.
    ASSERT_EQ(slots.size(), 51u);
    EXPECT_EQ(slots[0].TenseTerm(), "infinitive");
    EXPECT_EQ(slots[1].TenseTerm(), "gerund");
    EXPECT_EQ(slots[2].TenseTerm(), "past participle");
    EXPECT_EQ(slots[2].NumberTerm(), "-");
    EXPECT_EQ(slots[3].MoodTerm(), "imperative");
    EXPECT_TRUE(IsImperativeFirstSingular(slots[3]));
    EXPECT_EQ(slots[9].MoodTerm(), "indicative");
    EXPECT_EQ(slots[9].TenseTerm(), "present");
    EXPECT_EQ(slots[12].NumberTerm(), "plural");
    EXPECT_EQ(slots[12].PersonTerm(), "1st person");
    EXPECT_EQ(slots[50].MoodTerm(), "subjunctive");
    EXPECT_EQ(slots[50].TenseTerm(), "imperfect");
    EXPECT_EQ(slots[50].PersonTerm(), "3rd person");
    std::set<std::tuple<TMood, TTense, TNumber, TPerson>> distinct;
    for (const TSlot& s : slots) {
        distinct.insert({s.Mood, s.Tense, s.Number, s.Person});
    }
    // Equal slots would collapse in the set, so a full count means that none is listed twice.
    EXPECT_EQ(distinct.size(), 51u);
}

TEST(ConjTableTitle, FourTitles) {
    EXPECT_EQ(ConjTableTitle("amar", TForm::Affirmative, TGender::Masculine),
              "Conjugation of the verb \"amar\".");
    EXPECT_EQ(ConjTableTitle("amar", TForm::Affirmative, TGender::Feminine),
              "Conjugation of the verb \"amar\" (feminine).");
    EXPECT_EQ(ConjTableTitle("amar", TForm::Negative, TGender::Masculine),
              "Conjugation of the verb \"amar\" (negative form).");
    EXPECT_EQ(ConjTableTitle("amar", TForm::Negative, TGender::Feminine),
              "Conjugation of the verb \"amar\" (negative form; feminine).");
}

TEST(ConjTableCells, EveryCellButTheImperativeFirstSingular) {
    IniFile ini = IniFile::FromText(RegularConjText("am"));
    TVerb hablar{"hablar", "", 'R'};
    TTableOptions options;
    // With Sep2 off, the double hyphen of the raw text is shown as a single one.
    options.Sep2 = false;
    auto cells = ConjTableCells(hablar, {"amar", "", 'T'}, TForm::Negative, TGender::Feminine, options, ini);
    ASSERT_EQ(cells.size(), 50u);
    for (const TConjCell& c : cells) {
        EXPECT_FALSE(IsImperativeFirstSingular(c.Slot));
        EXPECT_EQ(c.Color, clDefault);
    }
    EXPECT_EQ(cells[0].Raw, "no habl--ar");
    EXPECT_EQ(cells[0].Shown, "no habl-ar");
    EXPECT_EQ(cells[3].Raw, "no habl--es"); // imperative tú
    // Cells 0 to 2 are impersonal and 3 to 7 imperative, so the present indicative starts at 8,
    // and 5 further is the 3rd plural.
    EXPECT_EQ(cells[8 + 5].Shown, "ellas no habl-an");
}

TEST(CheckTableVerb, TheCommandsThreeRefusalsAndWhatTheyLeave) {
    TVerbs verbs;
    verbs[0] = {"amar", "to love", 'T'};
    verbs[1] = {"hablar", "to speak", 's'}; // no ending model
    struct Case {
        std::string name;
        std::string caption, text; // empty: shown
        std::string verb, model;   // what Verb and Model hold afterwards
    };
    // The refusals come in stages. A wrong ending leaves both verbs untouched; "amar " fails here
    // because its blank isn't trimmed. An unknown name has already replaced Verb; "Amar" gets this
    // far because just its ending fits. A listed verb without a model has also emptied Model.
    const Case cases[] = {
        {"comer", "Invalid verb", "This application can only conjugate verbs in -ar!", "old",
         "old"},
        {"r", "Invalid verb", "This application can only conjugate verbs in -ar!", "old", "old"},
        {"amar ", "Invalid verb", "This application can only conjugate verbs in -ar!", "old",
         "old"},
        {"Amar", "Unknown verb", "This application can only conjugate the 101 verbs in the list!",
         "Amar", "old"},
        {"ar", "Unknown verb", "This application can only conjugate the 101 verbs in the list!",
         "ar", "old"},
        {"hablar", "Unknown verb", "Could not determine conjugation type for hablar", "hablar", ""},
        {"amar", "", "", "amar", "amar"},
    };
    for (const Case& c : cases) {
        // Set anew for each case, so that "old" afterwards proves the call wrote nothing.
        TVerb verb{"old", "", 'R'};
        TVerb model{"old", "", 'R'};
        auto refusal = CheckTableVerb(c.name, verbs, 2, verb, model);
        EXPECT_EQ(refusal ? refusal->Caption : "", c.caption) << c.name;
        EXPECT_EQ(refusal ? refusal->Text : "", c.text) << c.name;
        EXPECT_EQ(verb.Infinitive, c.verb) << c.name;
        EXPECT_EQ(model.Infinitive, c.model) << c.name;
    }
}
