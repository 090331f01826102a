/*
 * Checks how a raw verb form, with hyphens and the marks $, #, * and +, is turned into display
 * text and a colour. Table-driven cases run DisplayForm, which edits a string in place, and
 * DisplayedForm, which returns the result, and require both to agree. FormColor is given the raw
 * form, since the marks it depends on can be gone from the displayed text.
 */
#include "display.h"

#include <gtest/gtest.h>

using namespace quil;

TEST(DisplayForm, SeparatorsByTheTwoOptions) {
    struct Case {
        std::string raw;
        bool sep, sep2;
        std::string shown;
    };
    // With sep and sep2, "ab-cd--ef" keeps its single hyphen; with sep alone that hyphen goes and
    // only the one from "--" stays. Without sep, sep2 has no effect. "n/a--x" shows that "n/a" is
    // special only as the whole string.
    const Case cases[] = {
        {"ab-cd--ef", true, true, "ab-cd-ef"},
        {"ab-cd--ef", true, false, "abcd-ef"},
        {"ab-cd--ef", false, false, "abcdef"},
        {"ab-cd--ef", false, true, "abcdef"},
        {"ab--ef", true, true, "ab-ef"},
        {"ab--ef", true, false, "ab-ef"},
        {"yo no p-iens#--o", true, false, "yo no piens-o"},
        // Only the first "--" becomes "-"; without separation every hyphen goes.
        {"a--b--c", true, true, "a-b--c"},
        {"a--b--c", false, true, "abc"},
        {"plain", true, true, "plain"},
        {"a---b", true, true, "a--b"},
        {"a---b", true, false, "a-b"},
        {"n/a--x", true, true, "n/a-x"},
        {"", true, false, ""},
    };
    for (const Case& c : cases) {
        // DisplayForm overwrites its argument, so it gets a copy and c.raw stays intact for
        // DisplayedForm and the failure message.
        std::string s = c.raw;
        DisplayForm(s, c.sep, c.sep2);
        EXPECT_EQ(s, c.shown) << c.raw << " " << c.sep << c.sep2;
        EXPECT_EQ(DisplayedForm(c.raw, c.sep, c.sep2), c.shown) << c.raw << " " << c.sep << c.sep2;
    }
}

TEST(DisplayForm, MissingFormAndMarks) {
    // The five hyphens must survive even with sep false, which strips hyphens from ordinary forms.
    for (bool sep : {false, true}) {
        for (bool sep2 : {false, true}) {
            std::string s = "n/a";
            DisplayForm(s, sep, sep2);
            EXPECT_EQ(s, "-----");
            EXPECT_EQ(DisplayedForm("n/a", sep, sep2), "-----");
        }
    }
    struct Case {
        std::string raw, shown;
    };
    // Only the first of each mark is dropped: "+-+--$" loses its leading "+" and the "$", leaving
    // "-+--", whose "--" then becomes "-".
    const Case cases[] = {
        {"a$b$c", "ab$c"},      {"j-uegu#+--e", "j-uegu-e"}, {"$#*+x$#*+", "x$#*+"},
        {"est$--oy", "est-oy"}, {"+-+--$", "-+-"},
    };
    for (const Case& c : cases) {
        std::string s = c.raw;
        DisplayForm(s, true, true);
        EXPECT_EQ(s, c.shown) << c.raw;
        EXPECT_EQ(DisplayedForm(c.raw, true, true), c.shown) << c.raw;
    }
}

TEST(FormColor, ByClassMarksAndOptions) {
    struct Case {
        char verbClass;
        std::string raw;
        bool colorIrreg, colorSame;
        TColor color;
    };
    // For class 'I', colorSame turns any marked form red, but colorIrreg must be on for any colour
    // at all.
    const Case cases[] = {
        {'I', "est$--oy", true, false, clRed},
        {'I', "p-iens#--o", true, false, clDeepPink},
        {'I', "env-í*--o", true, false, clOrange},
        {'I', "averig-ü+--é", true, false, clBlue},
        {'I', "j-uegu#+--e", true, false, clDeepPink}, // "#" wins over "+"
        {'I', "j-uegu#+--e", true, true, clRed},
        {'I', "+*#$", true, false, clRed}, // "$" wins wherever it stands
        {'I', "a*+", true, false, clOrange},
        {'I', "p-ens--amos", true, false, clDefault},
        {'I', "n/a", true, true, clDefault},
        {'s', "busqu+--é", true, false, clBlue},
        {'S', "expliqu+--é", true, false, clBlue},
        {'S', "expliqu+--é", true, true, clRed},
        {'s', "x$#*", true, false, clDefault}, // only "+" counts for these classes
        {'R', "a$#*+", true, false, clDefault},
        {'T', "a$#*+", true, true, clDefault},
        {'?', "a$", true, false, clDefault},
        {'i', "a$", true, false, clDefault}, // only an upper-case "I" is irregular
        {'I', "est$--oy", false, true, clDefault},
        {'s', "busqu+--é", false, false, clDefault},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FormColor({"x", "", c.verbClass}, c.raw, c.colorIrreg, c.colorSame), c.color)
            << c.verbClass << " " << c.raw << " " << c.colorIrreg << c.colorSame;
    }
}
