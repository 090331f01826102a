/*
 * Checks the text helpers where bytes and characters part ways: lengths and positions in code
 * points, trimming, line splitting, replacement and the search for malformed UTF-8. Character
 * positions count from 1, while fault offsets count bytes from 0. NextLine is held to the lines
 * that SplitLines gives, and FindTextFault and ValidPrefix meet many of the same malformed
 * sequences, one naming the fault and its place, the other the length before it.
 */
#include "utf8.h"

#include <gtest/gtest.h>

using namespace quil;

// A stray continuation byte joins the one before it, so two of them count as one character and the
// "a" as the second. Literals are split after some hex escapes because a following "a" would be
// read as one more hex digit.
TEST(Utf8, LengthCountsCodePoints) {
    EXPECT_EQ(utf8::Length(""), 0u);
    EXPECT_EQ(utf8::Length("amar"), 4u);
    EXPECT_EQ(utf8::Length("soñar"), 5u);
    EXPECT_EQ(utf8::Length("tú"), 2u);
    // ú takes two bytes. This also proves that the literals here are compiled as UTF-8; in a
    // one-byte encoding the size would be 2.
    EXPECT_EQ(std::string("tú").size(), 3u);
    // Malformed bytes are counted, never skipped past the end.
    EXPECT_EQ(utf8::Length("\x80\x80"
                           "a"),
              2u);
    EXPECT_EQ(utf8::Length("a\xC3"), 2u);
}

TEST(Utf8, CopyAndDeleteByCodePoint) {
    struct Case {
        std::string s;
        std::size_t start, count;
        std::string copy, afterDelete;
    };
    // A count past the end stops at the end, and a start past it, such as 6 in the five letters of
    // soñar, copies and deletes nothing. Deleting ñ must take both its bytes.
    const Case cases[] = {
        {"soñar", 1, 3, "soñ", "ar"}, {"soñar", 3, 1, "ñ", "soar"}, {"soñar", 4, 99, "ar", "soñ"},
        {"soñar", 6, 1, "", "soñar"}, {"", 1, 1, "", ""},           {"ñññ", 2, 1, "ñ", "ññ"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Copy(c.s, c.start, c.count), c.copy) << c.s << " " << c.start;
        std::string d = c.s;
        utf8::Delete(d, c.start, c.count);
        EXPECT_EQ(d, c.afterDelete) << c.s << " " << c.start;
    }
}

TEST(Utf8, PosCountsCodePoints) {
    // The "ar" begins at the fifth byte but is the fourth character; 0 is kept for not found.
    EXPECT_EQ(utf8::Pos("ar", "soñar"), 4u);
    EXPECT_EQ(utf8::Pos("x", "soñar"), 0u);
    EXPECT_EQ(utf8::Pos("s", "soñar"), 1u);
}

TEST(Utf8, TrimRemovesBlanksControlsNoBreakSpacesAndBom) {
    struct Case {
        std::string in, out;
    };
    // á ends in byte A1, right after the A0 that ends a no-break space, so Trim has to compare
    // whole characters and not single bytes.
    const Case cases[] = {
        {"  amar  ", "amar"},
        {"\t\r\namar\x01", "amar"},
        {"\xC2\xA0"
         "amar"
         "\xC2\xA0",
         "amar"}, // no-break space
        {"\xE2\x80\xAF"
         "amar"
         "\xE2\x80\x87",
         "amar"}, // narrow and figure spaces
        {"\xEF\xBB\xBF"
         "amar",
         "amar"}, // byte-order mark
        {"\xC2\x85"
         "amar",
         "amar"},       // C1 control
        {"a m", "a m"}, // inner blanks stay
        {"   ", ""},
        {"ñ ", "ñ"},
        {"\xC3\xA1", "á"}, // a letter whose second byte is not a blank
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::Trim(c.in), c.out) << c.in;
    }
}

TEST(Utf8, SplitLinesAtEveryLineEnd) {
    using V = std::vector<std::string_view>;
    EXPECT_EQ(SplitLines(""), V{});
    EXPECT_EQ(SplitLines("a"), V{"a"});
    EXPECT_EQ(SplitLines("a\n"), V{"a"});
    // The pair \r\n ends one line, but \n\r ends two, as the last case shows. The outer
    // parentheses keep the macro from splitting its arguments at the commas in the braces.
    EXPECT_EQ(SplitLines("a\r\nb\rc\nd"), (V{"a", "b", "c", "d"}));
    EXPECT_EQ(SplitLines("a\n\nb\n"), (V{"a", "", "b"}));
    EXPECT_EQ(SplitLines("\n"), V{""});
    EXPECT_EQ(SplitLines("a\n\r"), (V{"a", ""}));
}

TEST(Utf8, ReplaceFirstAndRemoveAll) {
    std::string s = "am--o--";
    ReplaceFirst(s, "--", "-");
    EXPECT_EQ(s, "am-o--");
    ReplaceFirst(s, "x", "y");
    EXPECT_EQ(s, "am-o--");
    RemoveAll(s, '-');
    EXPECT_EQ(s, "amo");
}

TEST(Utf8, DropLastCountsCodePoints) {
    EXPECT_EQ(utf8::DropLast("amar", 2), "am");
    EXPECT_EQ(utf8::DropLast("soñar", 2), "soñ");
    EXPECT_EQ(utf8::DropLast("continú", 1), "contin");
    EXPECT_EQ(utf8::DropLast("añ", 1), "a");
    // Dropping more characters than there are empties the string and goes no further.
    EXPECT_EQ(utf8::DropLast("a", 2), "");
    EXPECT_EQ(utf8::DropLast("", 2), "");
    EXPECT_EQ(utf8::DropLast("\x80\x80", 1), ""); // stray continuation bytes
}

TEST(Utf8, FindTextFaultByteByByte) {
    struct Case {
        std::string text;
        utf8::TextFault fault;
        std::size_t offset;
    };
    using F = utf8::TextFault;
    // The offset is where the bad sequence starts, not the byte that breaks it: "ok" and three
    // bytes of a four-byte character give 2. A NUL is valid UTF-8 but has a fault of its own; that
    // case passes its length, as the constructor would otherwise stop at the NUL.
    const Case cases[] = {
        {"", F::None, 0},
        {"soñar €  😀 \xEF\xBB\xBF", F::None, 0}, // two, three and four bytes, the BOM
        {"\xF4\x8F\xBF\xBF", F::None, 0},        // U+10FFFF, the last code point
        {std::string("am\0ar", 5), F::Nul, 2},
        {"\xFF\xFEhablar", F::InvalidUtf8, 0},
        {"habl\xC0\xA0r", F::InvalidUtf8, 4},    // overlong
        {"a\xE0\x80\xAF", F::InvalidUtf8, 1},    // overlong, three bytes
        {"\xED\xA0\x80", F::InvalidUtf8, 0},     // a surrogate
        {"\xF4\x90\x80\x80", F::InvalidUtf8, 0}, // above U+10FFFF
        {"\xF5\x80\x80\x80", F::InvalidUtf8, 0},
        {"ab\x80", F::InvalidUtf8, 2},    // a stray continuation byte
        {"amar\xC3", F::InvalidUtf8, 4},  // cut short at the end
        {"\xE2\x82x", F::InvalidUtf8, 0}, // cut short by an ASCII byte
        {"ok\xF0\x9F\x98", F::InvalidUtf8, 2},
    };
    for (const Case& c : cases) {
        utf8::TTextFault f = utf8::FindTextFault(c.text);
        EXPECT_EQ(f.Fault, c.fault) << c.text;
        // Without a fault the offset is left unchecked, so callers can't count on its value.
        if (c.fault != F::None) {
            EXPECT_EQ(f.Offset, c.offset) << c.text;
        }
    }
}

TEST(Utf8, NextLineGivesTheLinesOfSplitLines) {
    for (std::string_view text : {"", "a", "a\n", "a\r\nb\rc\nd", "a\n\nb\n", "\n", "a\n\r"}) {
        std::vector<std::string_view> lines;
        std::string_view rest = text, line;
        // Each call must take the line it gives off rest and return false once nothing is left, or
        // this loop would not end.
        while (NextLine(rest, line)) {
            lines.push_back(line);
        }
        EXPECT_EQ(lines, SplitLines(text)) << text;
    }
}

TEST(Utf8, ValidPrefixStopsAtTheFirstMalformedSequence) {
    struct Case {
        std::string s;
        std::size_t valid;
    };
    // The result is a length in bytes that stops before the whole bad sequence: x and a surrogate
    // give 1, although the surrogate's first byte alone could start a valid character.
    const Case cases[] = {
        {"", 0},
        {"soñar averigüé", std::string("soñar averigüé").size()},
        {"\xF0\x9F\x98\x80", 4}, // U+1F600, four bytes
        {"a\xC3", 1},            // cut short
        {"a\xC3"
         "a",
         1},                     // continuation missing
        {"ab\x80", 2},           // stray continuation byte
        {"\xC0\xAF", 0},         // overlong "/"
        {"\xE0\x80\xAF", 0},     // overlong, three bytes
        {"x\xED\xA0\x80", 1},    // a surrogate
        {"\xF4\x90\x80\x80", 0}, // above U+10FFFF
        {"\xFF\xFE"
         "a",
         0}, // a UTF-16 byte-order mark
        {"\xEF\xBB\xBF"
         "amar",
         7}, // the UTF-8 one is UTF-8
    };
    for (const Case& c : cases) {
        EXPECT_EQ(utf8::ValidPrefix(c.s), c.valid) << testing::PrintToString(c.s);
    }
}

// One definition of a blank; Trim takes off the control characters and a byte-order mark
// as well.
TEST(Utf8, BlanksAndWhatTrimTakesOff) {
    for (std::string_view ch : {" ", "\t", "\r", "\n", "\v", "\f", "\u00A0", "\u2007", "\u202F"}) {
        EXPECT_TRUE(utf8::IsBlank(ch)) << ch;
        EXPECT_EQ(utf8::Trim(std::string(ch) + "a" + std::string(ch)), "a") << ch;
    }
    for (std::string_view ch : {"\x01", "\x7F", "\u0085", "\uFEFF"}) {
        EXPECT_FALSE(utf8::IsBlank(ch)) << ch;
        EXPECT_EQ(utf8::Trim(std::string(ch) + "a" + std::string(ch)), "a") << ch;
    }
    // U+00A1 and U+2008 come right after the blanks U+00A0 and U+2007, so a range drawn one too
    // wide fails here.
    for (std::string_view ch : {"a", "\u00A1", "\u2008", "-"}) {
        EXPECT_FALSE(utf8::IsBlank(ch)) << ch;
    }
}
