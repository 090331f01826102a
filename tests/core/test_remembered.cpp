// The settings file's entries for the exercise: where the file is, the entries written,
// and what is read back from entries that were changed by hand or are missing.
#include "remembered.h"

#include <gtest/gtest.h>

using namespace quil;

// The first directory is used only when it is an absolute path. Unset, empty or relative, it gives
// way to .config under the home directory, and without a home the result is an empty path.
TEST(Remembered, WhereTheSettingsFileIs) {
    const struct {
        const char* Xdg;
        const char* Home;
        const char* File;
    } cases[] = {
        {"/x/config", "/home/ana", "/x/config/quillora/quillora.conf"},
        {nullptr, "/home/ana", "/home/ana/.config/quillora/quillora.conf"},
        {"", "/home/ana", "/home/ana/.config/quillora/quillora.conf"},
        {"relative/config", "/home/ana", "/home/ana/.config/quillora/quillora.conf"},
        {nullptr, nullptr, ""},
        {nullptr, "", ""},
    };
    for (const auto& c : cases) {
        // The generic form has forward slashes on every platform. The null pointers are replaced
        // in the message because streaming a null char pointer is not allowed.
        EXPECT_EQ(SettingsFile(c.Xdg, c.Home).generic_string(), c.File)
            << (c.Xdg ? c.Xdg : "(unset)") << " " << (c.Home ? c.Home : "(unset)");
    }
}

TEST(Remembered, TheExerciseSettingsComeBackAsTheyWere) {
    TExerciseSettings s = DefaultSettings;
    s.NQuestions = 35;
    s.Irregular = false;
    s.ExImp = s.ExNeg = s.ExFem = true;
    s.ExTenses.Set(TMood::Indicative, TTense::Preterite, false);
    s.ExTenses.Set(TMood::Participle, TTense::PastParticiple, false);
    // The entries are texts, with booleans written as "true" and "false".
    const TSettingsEntries e = ExerciseEntries(s);
    EXPECT_EQ(e.at("Exercise/Questions"), "35");
    EXPECT_EQ(e.at("Exercise/Irregular"), "false");
    EXPECT_EQ(e.at("Exercise/Imperative"), "true");
    EXPECT_EQ(e.at("Tenses/indicative_preterite"), "false");
    EXPECT_EQ(e.at("Tenses/past_participle"), "false");
    // A tense left as it was is written too, not just the changed ones.
    EXPECT_EQ(e.at("Tenses/subjunctive_imperfect"), "true");
    EXPECT_EQ(e.count("Tenses/imperative"), 0u) << "the imperative has no box";
    // An exact total, so a setting added to or taken from the entries has to change this sum.
    EXPECT_EQ(e.size(), 1u + 11u + 9u);
    // Only the three are taken; the marks of the menu are the window's.
    TExerciseSettings base = DefaultSettings;
    // Turned on in the base after the entries were made; the last check expects it to be carried
    // over.
    base.UseImpPron = true;
    const TExerciseSettings back = ExerciseFromEntries(e, base);
    EXPECT_EQ(back.NQuestions, 35);
    EXPECT_EQ(back.Selection(), s.Selection());
    EXPECT_EQ(back.ExTenses, s.ExTenses);
    EXPECT_TRUE(back.UseImpPron);
}

// A file changed by hand: what cannot be read keeps the value before it.
TEST(Remembered, WhatCannotBeReadKeepsTheValueBefore) {
    const struct {
        const char* Name;
        TSettingsEntries Entries;
        // A readable number below 10 is raised to 10, so 3 and -40 both give 10. One that cannot
        // be read in full or does not fit is not clamped but leaves the 20.
        int Questions;
        bool Regular;
        bool Preterite;
    } cases[] = {
        {"nothing stored", {}, 20, true, true},
        {"a number", {{"Exercise/Questions", "12"}}, 12, true, true},
        {"raised to 10", {{"Exercise/Questions", "3"}}, 10, true, true},
        {"negative", {{"Exercise/Questions", "-40"}}, 10, true, true},
        {"not a number", {{"Exercise/Questions", "twelve"}}, 20, true, true},
        {"trailing text", {{"Exercise/Questions", "12 "}}, 20, true, true},
        {"too large", {{"Exercise/Questions", "99999999999"}}, 20, true, true},
        {"empty", {{"Exercise/Questions", ""}}, 20, true, true},
        {"a boolean", {{"Exercise/Regular", "false"}}, 20, false, true},
        {"not a boolean", {{"Exercise/Regular", "no"}}, 20, true, true},
        {"a tense", {{"Tenses/indicative_preterite", "false"}}, 20, true, false},
        {"an unknown key", {{"Tenses/imperative", "false"}}, 20, true, true},
    };
    // Each row has at most one entry, and all three values are checked, so a bad entry is also
    // seen to leave the others alone.
    for (const auto& c : cases) {
        const TExerciseSettings s = ExerciseFromEntries(c.Entries);
        EXPECT_EQ(s.NQuestions, c.Questions) << c.Name;
        EXPECT_EQ(s.Regular, c.Regular) << c.Name;
        EXPECT_EQ(s.ExTenses.Allowed(TMood::Indicative, TTense::Preterite), c.Preterite) << c.Name;
    }
}

// A selection the dialog's OK would refuse is not taken at all.
TEST(Remembered, ASelectionTheDialogWouldRefuseIsNotTaken) {
    // With the three verb classes off there is no verb left to ask.
    const TSettingsEntries noVerbs = {{"Exercise/Regular", "false"},
                                      {"Exercise/Irregular", "false"},
                                      {"Exercise/SemiIrregular", "false"},
                                      {"Exercise/Imperative", "true"},
                                      {"Exercise/Questions", "15"}};
    TExerciseSettings s = ExerciseFromEntries(noVerbs);
    // The selection is refused as a whole: the imperative, readable in itself, goes back to its
    // default along with the verb classes.
    EXPECT_EQ(s.Selection(), DefaultSettings.Selection());
    EXPECT_EQ(s.NQuestions, 15) << "the number stands on its own";
    TSettingsEntries noTense;
    // Turns off all five indicative tenses while the indicative itself stays on, a mood with
    // nothing to ask.
    for (const char* t : {"indicative_present", "indicative_imperfect", "indicative_preterite",
                          "indicative_future", "indicative_conditional"}) {
        noTense[std::string("Tenses/") + t] = "false";
    }
    s = ExerciseFromEntries(noTense);
    EXPECT_EQ(s.ExTenses, DefaultSettings.ExTenses);
    // The same tenses are accepted once their mood is off too, since nothing then needs them.
    noTense["Exercise/Indicative"] = "false";
    s = ExerciseFromEntries(noTense);
    EXPECT_FALSE(s.ExInd);
    // The cleared tenses are kept as stored, not reset to the defaults as in the refused case.
    EXPECT_FALSE(s.ExTenses.Allowed(TMood::Indicative, TTense::Present));
}
