#include "help_text.h"

#include <gtest/gtest.h>

#include <string>

using namespace quil;

// The text the help window shows, whatever the file's encoding: UTF-8 behind the mark, a
// faulty UTF-16 unit as U+FFFD on the line it stands on.
TEST(DecodeHelp, GivesUtf8BehindTheMark) {
    const std::string bad = "\xEF\xBF\xBD"; // U+FFFD
    struct Case {
        const char* Name;
        std::string Bytes;
        std::string Text;
        int FaultLine; // 0: none
    };
    const Case cases[] = {
        {"no mark", "a\xC3\xB1o\n", "a\xC3\xB1o\n", 0},
        {"UTF-8 mark", "\xEF\xBB\xBF" "a\xC3\xB1o", "a\xC3\xB1o", 0},
        {"UTF-8 kept byte for byte", "a\xFFz", "a\xFFz", 0},
        {"LE", std::string("\xFF\xFE\xF1\x00o\x00", 6), "\xC3\xB1o", 0},
        {"BE", std::string("\xFE\xFF\x00\xF1\x00o", 6), "\xC3\xB1o", 0},
        {"LE pair", std::string("\xFF\xFE\x3D\xD8\x00\xDE", 6), "\xF0\x9F\x98\x80", 0},
        {"lone high, line 3", std::string("\xFF\xFEz\x00\r\x00\n\x00y\x00\r\x00\x00\xD8", 14),
         "z\r\ny\r" + bad, 3},
        {"lone low", std::string("\xFE\xFF\xDC\x00", 4), bad, 1},
        {"odd byte", std::string("\xFF\xFEz\x00x", 5), "z" + bad, 1},
    };
    for (const Case& c : cases) {
        const THelpDecoded decoded = DecodeHelp(c.Bytes);
        EXPECT_EQ(decoded.Text, c.Text) << c.Name;
        if (c.FaultLine == 0) {
            EXPECT_TRUE(decoded.Faults.empty()) << c.Name;
        } else {
            ASSERT_EQ(decoded.Faults.size(), 1u) << c.Name;
            EXPECT_EQ(decoded.Faults[0].Line, c.FaultLine) << c.Name;
        }
    }
}
