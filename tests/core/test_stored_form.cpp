/*
 * Checks which characters count as irregularity marks and how the first of each is removed from a
 * stored form.
 */
#include "stored_form.h"

#include <gtest/gtest.h>

#include <string>

using namespace quil;

TEST(StoredForm, RemoveFirstMarksTakesTheFirstOfEachMark) {
    struct Case {
        std::string in, out;
    };
    // Different marks go in one call: j-uegu#+--e loses both # and +, while its hyphens stay.
    const Case cases[] = {
        {"a$b$c", "ab$c"}, {"+*#$x$#*+", "x$#*+"}, {"j-uegu#+--e", "j-uegu--e"}, {"plain", "plain"},
        {"", ""},          {"$$$$", "$$$"},        {"#a+b#c+", "ab#c+"},
    };
    for (const Case& c : cases) {
        std::string s = c.in;
        RemoveFirstMarks(s);
        EXPECT_EQ(s, c.out) << c.in;
    }
}

TEST(StoredForm, TheMarksAndNoOtherCharacter) {
    for (char c : IrregularityMarks) {
        EXPECT_TRUE(IsMark(c)) << c;
    }
    for (char c : {'-', 'a', '\0', '~', '\xC3'}) {
        EXPECT_FALSE(IsMark(c)) << int(c);
    }
}
