#include "fixture.h"
#include "ini_file.h"

#include <gtest/gtest.h>

using namespace quil;

TEST(IniFile, SyntaxAsTheConjugationFilesUseIt) {
    IniFile ini = IniFile::FromText("orphan=before any section\n"
                                    "; a comment\n"
                                    "  [Indicative_Present]  \r\n"
                                    "  P11 =  am--o  \n"
                                    "p11=second occurrence\n"
                                    "P12=a=b\n"
                                    "P13=\"am--a\"\n"
                                    "P21='x'\n"
                                    "P22=\"\n"
                                    "P23='mixed\"\n"
                                    "noequals\n"
                                    "[indicative_present]\n"
                                    "P11=second section\n"
                                    "[other]\n"
                                    "key=\xC2\xA0value\xC2\xA0\n");
    struct Case {
        std::string section, key, value;
    };
    const Case cases[] = {
        {"indicative_present", "P11", "am--o"},
        {"INDICATIVE_PRESENT", "p11", "am--o"}, // ASCII case does not matter
        {"indicative_present", "P12", "a=b"},   // split at the first "="
        {"indicative_present", "P13", "am--a"}, // quotes stripped
        {"indicative_present", "P21", "x"},
        {"indicative_present", "P22", "\""},       // a lone quote stays
        {"indicative_present", "P23", "'mixed\""}, // different quotes stay
        {"indicative_present", "noequals", ""},
        {"other", "key", "value"},
        {"other", "missing", "default"},
        {"missing", "key", "default"},
        {"", "orphan", "default"}, // key lines before the first section are ignored
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ini.ReadString(c.section, c.key, "default"), c.value)
            << c.section << "/" << c.key;
    }
    // What the reader passes over is kept for the data checks.
    EXPECT_EQ(ini.OrphanLines(), std::vector<int>{1});
    EXPECT_EQ(ini.LinesWithoutEquals(), std::vector<int>{11});
}

TEST(IniFile, NonAsciiNamesAreMatchedExactly) {
    IniFile ini = IniFile::FromText("[Ñ]\nÁ=1\n");
    EXPECT_EQ(ini.ReadString("Ñ", "Á", ""), "1");
    EXPECT_EQ(ini.ReadString("ñ", "Á", "none"), "none");
}

// Letters differ from their capitals in bit 0x20, and so do pairs of other bytes that
// must stay apart.
TEST(EqualsIgnoreAsciiCase, FoldsTheLettersAlone) {
    struct Case {
        std::string_view a, b;
        bool equal;
    };
    const Case cases[] = {
        {"P11", "p11", true},
        {"Indicative_PRESENT", "indicative_present", true},
        {"az", "AZ", true},
        {"@", "`", false},
        {"[x]", "{x}", false},
        {"^", "~", false},
        {"\xC3\x91", "\xC3\xB1", false},
        {"p11", "p12", false},
        {"p1", "p11", false},
        {"", "", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(EqualsIgnoreAsciiCase(c.a, c.b), c.equal) << c.a << " / " << c.b;
    }
}

TEST(IniFile, ByteOrderMarkBeforeTheFirstSectionIsAccepted) {
    IniFile ini = IniFile::FromText("\xEF\xBB\xBF[infinitive]\nP00=am--ar\n");
    EXPECT_EQ(ini.ReadString("infinitive", "P00", ""), "am--ar");
}

TEST(IniFile, MissingFileReadsAsEmpty) {
    TempDataDir dir;
    IniFile ini = IniFile::FromFile("verbs/none.ini");
    EXPECT_FALSE(ini.Loaded());
    EXPECT_EQ(ini.ReadString("infinitive", "P00", ""), "");
    dir.Write("verbs/x.ini", "[a]\nb=c\n");
    IniFile found = IniFile::FromFile("verbs/x.ini");
    EXPECT_TRUE(found.Loaded());
    EXPECT_EQ(found.ReadString("A", "B", ""), "c");
}

TEST(IniFile, LinesThatAreNotUtf8ReadAsAbsent) {
    using namespace std::string_literals;
    IniFile ini = IniFile::FromText("[indicative_present]\n"
                                    "P11=am--\0o\n"
                                    "P12=am--as\xFF\n"
                                    "P13=am--a\n"
                                    "[indicative_pre\xC0terite]\n"
                                    "P21=under the bad section\n"
                                    "[subjunctive_present]\n"
                                    "P11=am--e\n"s);
    EXPECT_EQ(ini.ReadString("indicative_present", "P11", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("indicative_present", "P12", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("indicative_present", "P13", ""), "am--a");
    // The keys under a bad section line fall into no other section.
    EXPECT_EQ(ini.ReadString("indicative_present", "P21", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("subjunctive_present", "P11", ""), "am--e");
    EXPECT_EQ(ini.BadTextLines(), (std::vector<int>{2, 3, 5}));
    EXPECT_TRUE(ini.OrphanLines().empty());
}

TEST(IniFile, TheFirstOccurrenceWinsAmongManySections) {
    // Enough sections and keys that a lookup must go through the index, with the
    // repeats scattered so that only a stable order keeps the first in front.
    std::string text;
    for (int i = 0; i < 3000; ++i) {
        text += "[S" + std::to_string(i % 1000) + "]\n";
        for (int k = 0; k < 5; ++k) {
            text += "K" + std::to_string((i + k) % 7) + "=" + std::to_string(i) + "." +
                    std::to_string(k) + "\n";
        }
    }
    IniFile ini = IniFile::FromText(text);
    for (int s : {0, 1, 499, 998, 999}) {
        for (int k = 0; k < 5; ++k) {
            // Section s first occurs as i = s; there key K((s + k) % 7) holds "s.k".
            EXPECT_EQ(
                ini.ReadString("s" + std::to_string(s), "k" + std::to_string((s + k) % 7), ""),
                std::to_string(s) + "." + std::to_string(k));
        }
    }
    // A key only a later occurrence holds is not read: the first section decides.
    EXPECT_EQ(ini.ReadString("S0", "K5", "absent"), "absent");
    EXPECT_EQ(ini.ReadString("S1000", "K0", "absent"), "absent");
    EXPECT_EQ(ini.Sections().size(), 3000u);
}
