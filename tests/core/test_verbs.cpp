/*
 * Checks reading a verb catalogue from fixed-column text, looking a verb up by its infinitive,
 * building its meaning text and mapping class letters to classes. Tests on whole texts go through
 * Read, which hands a string to ReadVerbsText, while the tests of ReadVerbs work on a verbs.txt in
 * a temporary folder. A catalogue is a table of entries plus a count, and both are checked:
 * entries behind the count must be blank and must not be found. Expected entries are written as
 * infinitive, meaning, class letter.
 */
#include "fixture.h"
#include "verbs.h"

#include <gtest/gtest.h>

using namespace quil;

namespace {

// Count starts at -1, a value no reading gives, so a reader that leaves it alone fails even on
// empty text, where 0 is expected.
struct Catalogue {
    TVerbs Verbs;
    int Count = -1;
};

Catalogue Read(const std::string& text) {
    Catalogue c;
    ReadVerbsText(text, c.Verbs, c.Count);
    return c;
}

} // namespace

// Characters 1 to 15 hold the infinitive, character 16 the class letter, and the rest is the
// meaning; both texts are trimmed. "amar" and 11 blanks fill the 15 columns, so T is the 16th. In
// the last case the tab and the no-break space each take one column (1 + 4 + 1 + 9 = 15) and are
// trimmed away, as is the carriage return at the end.
TEST(ParseVerbLine, FixedColumnsCountCharacters) {
    struct Case {
        std::string line;
        std::string infinitive;
        char verbClass;
        std::string info;
    };
    const Case cases[] = {
        {"amar           T", "amar", 'T', ""},
        {"hablar         R to speak", "hablar", 'R', "to speak"},
        {"   hablar      R   to speak  ", "hablar", 'R', "to speak"},
        // "ñ" is one character though two bytes: the class letter stays in column 16.
        {"soñar          I to dream", "soñar", 'I', "to dream"},
        {"enseñar        R to teach", "enseñar", 'R', "to teach"},
        // A 16-character infinitive is cut at 15 and its last letter taken as the class.
        {"abcdefghijklmnopar x", "abcdefghijklmno", 'p', "ar x"},
        // Shorter than 16 characters: no class letter, never derived.
        {"amar", "amar", '\0', ""},
        {"amar   ", "amar", '\0', ""},
        // A non-ASCII class letter gives its first byte.
        {"amar           ñ x", "amar", '\xC3', "x"},
        {"\tamar\xC2\xA0         s info\r", "amar", 's', "info"},
    };
    for (const Case& c : cases) {
        TVerb v = ParseVerbLine(c.line);
        EXPECT_EQ(v.Infinitive, c.infinitive) << c.line;
        EXPECT_EQ(v.VerbClass, c.verbClass) << c.line;
        EXPECT_EQ(v.Info, c.info) << c.line;
    }
}

TEST(ReadVerbs, EmptyFileGivesAnEmptyCatalogue) {
    Catalogue c = Read("");
    EXPECT_EQ(c.Count, 0);
    // The loop runs over the whole table, not just up to Count, which is 0 here.
    for (const TVerb& v : c.Verbs) {
        EXPECT_EQ(v, (TVerb{"", "", '\0'}));
    }
}

TEST(ReadVerbs, EmptyLinesOccupyAnEntryAndCount) {
    Catalogue c = Read("amar           T\r\nhablar         R\n\npensar         I to think");
    EXPECT_EQ(c.Count, 4);
    EXPECT_EQ(c.Verbs[1].Infinitive, "hablar");
    EXPECT_EQ(c.Verbs[2], (TVerb{"", "", '\0'}));
    EXPECT_EQ(c.Verbs[3], (TVerb{"pensar", "to think", 'I'})); // last line without line end
}

TEST(ReadVerbs, LineEndsOfEveryKind) {
    // A lone CR, a CR LF pair and a lone LF each end one line. Were the pair taken as two ends, an
    // empty entry would follow "hablar" and the count would be 4; the final LF opens no further
    // entry.
    Catalogue c = Read("amar           T\rhablar         R\r\npensar         I\n");
    ASSERT_EQ(c.Count, 3);
    EXPECT_EQ(c.Verbs[0].Infinitive, "amar");
    EXPECT_EQ(c.Verbs[1].Infinitive, "hablar");
    EXPECT_EQ(c.Verbs[2].Infinitive, "pensar");
}

TEST(ReadVerbs, AtMost101LinesAreRead) {
    std::string text;
    for (int i = 1; i <= 150; ++i) {
        // The padding brings each name to 15 characters so that R lands in column 16: "v7" gets 13
        // blanks, "v101" gets 11.
        text +=
            "v" + std::to_string(i) + std::string(15 - 1 - std::to_string(i).size(), ' ') + "R\n";
    }
    Catalogue c = Read(text);
    EXPECT_EQ(c.Count, 101);
    EXPECT_EQ(c.Verbs[100].Infinitive, "v101");
}

TEST(ReadVerbs, ByteOrderMarkCountsAsFirstCharacter) {
    // The literal is split because a hex escape takes in every hex digit after it, and the "a" of
    // "amar" is one.
    Catalogue c = Read("\xEF\xBB\xBF"
                       "amar           T x");
    // The mark shifts the columns by one: the class letter is then the blank before "T".
    EXPECT_EQ(c.Verbs[0].Infinitive, "amar");
    // The mark, "amar" and 11 blanks make 16 characters, so the 16th is the last blank.
    EXPECT_EQ(c.Verbs[0].VerbClass, ' ');
}

TEST(ReadVerbs, RereadingEmptiesEntriesOfAnEarlierCatalogue) {
    Catalogue c = Read("amar           T\nhablar         R\n");
    // The second text has one line, so entry 1 must be cleared of the "hablar" that the first
    // reading left there.
    ReadVerbsText("pensar         I\n", c.Verbs, c.Count);
    EXPECT_EQ(c.Count, 1);
    EXPECT_EQ(c.Verbs[1].Infinitive, "");
}

TEST(ReadVerbs, ReadsVerbsTxtOfTheFolderGiven) {
    TempDataDir dir;
    dir.Write("verbs.txt", "amar           T to love\n");
    dir.Write("other/verbs.txt", "hablar         R to speak\n");
    TVerbs verbs;
    int count = 0;
    ReadVerbs(dir.Path(), verbs, count);
    EXPECT_EQ(count, 1);
    EXPECT_EQ(verbs[0], (TVerb{"amar", "to love", 'T'}));
    ReadVerbs(dir.Path() / "other", verbs, count);
    EXPECT_EQ(verbs[0], (TVerb{"hablar", "to speak", 'R'}));
}

TEST(ReadVerbs, MissingFileRaisesFileNotFound) {
    TempDataDir dir;
    TVerbs verbs;
    // The old entry and the count of 7 make it visible whether the failed reading resets them.
    verbs[0] = TVerb{"old", "", 'R'};
    int count = 7;
    try {
        ReadVerbs(dir.Path(), verbs, count);
        // Without this, a ReadVerbs that emptied its results and returned normally would pass.
        FAIL() << "no error raised";
    } catch (const InOutError& e) {
        EXPECT_STREQ(e.what(), "File not found");
    }
    // The results are emptied even though the call throws, so a caller that catches the error
    // holds no stale verbs.
    EXPECT_EQ(count, 0);
    EXPECT_EQ(verbs[0].Infinitive, "");
}

// The whole name is compared, with case and blanks. When nothing matches, the result carries the
// name exactly as asked for, so a caller tells a miss by the class '?' and not by an empty
// infinitive.
TEST(FindVerb, ExactFirstMatchOrTheNameWithClassQuestionMark) {
    Catalogue c = Read("amar           T first\namar           R second\nhablar         R\n");
    EXPECT_EQ(FindVerb("amar", c.Verbs, c.Count), (TVerb{"amar", "first", 'T'}));
    EXPECT_EQ(FindVerb("Amar", c.Verbs, c.Count), (TVerb{"Amar", "", '?'}));
    EXPECT_EQ(FindVerb("amar ", c.Verbs, c.Count), (TVerb{"amar ", "", '?'}));
    EXPECT_EQ(FindVerb("amar", c.Verbs, 0), (TVerb{"amar", "", '?'}));
    // Entries behind Count are never looked at.
    EXPECT_EQ(FindVerb("hablar", c.Verbs, 2).VerbClass, '?');
    EXPECT_EQ(FindVerb("", c.Verbs, c.Count), (TVerb{"", "", '?'}));
}

TEST(ReadVerbsText, ALineThatIsNotUtf8KeepsItsPlaceButStaysEmpty) {
    // Stopping at the bad line would lose every verb after it.
    using namespace std::string_literals;
    Catalogue c = Read("amar           T to love\n"
                       "\xFF\xFEhablar       R to speak\n"
                       "habl\xC0"
                       "ar        R to speak\n"
                       "am\0ar          T to love\n"
                       "cantar         R to sing\xC3\n"
                       "pensar         I to think\n"s);
    EXPECT_EQ(c.Count, 6);
    EXPECT_EQ(c.Verbs[0].Infinitive, "amar");
    for (int k = 1; k <= 4; ++k) {
        EXPECT_EQ(c.Verbs[k], TVerb{}) << k; // the free text counts too: nothing is shown
    }
    EXPECT_EQ(c.Verbs[5].Infinitive, "pensar");
    EXPECT_EQ(c.Verbs[5].VerbClass, 'I');
    // Two of the spoiled lines contain the letters of "hablar", yet neither may be found under
    // that name.
    EXPECT_EQ(FindVerb("hablar", c.Verbs, c.Count).VerbClass, '?');
}

// Both parts are needed; if either is empty the text is empty, with no stray colon. A colon inside
// the meaning is kept, as the "acostarse" case shows.
TEST(MeaningText, InfinitiveAndMeaningOrNothing) {
    struct Case {
        TVerb verb;
        std::string text;
    };
    const Case cases[] = {
        {{"hablar", "to speak, to talk", 'R'}, "hablar: to speak, to talk"},
        {{"soñar", "to dream", 'I'}, "soñar: to dream"},
        {{"amar", "", 'T'}, ""},      // a line without meaning
        {{"hablar", "", '?'}, ""},    // not in the catalogue
        {{"", "to speak", '\0'}, ""}, // no infinitive
        {ParseVerbLine("acostar        I to put to bed; acostarse: to go to bed"),
         "acostar: to put to bed; acostarse: to go to bed"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(MeaningText(c.verb), c.text) << c.verb.Infinitive;
    }
}

// Letters compare case-sensitively: "r" and "i" are no class, and "S" and "s" two.
TEST(VerbClass, TheLettersOfTheClasses) {
    // '?', which FindVerb gives for a miss, has a class of its own, while '\0', the letter of a
    // line that is too short, falls under Other with the unknown letters.
    const struct {
        char letter;
        TVerbClass cls;
    } cases[] = {
        {'R', TVerbClass::Regular},     {'T', TVerbClass::ModelOfRegulars},
        {'S', TVerbClass::EndingModel}, {'s', TVerbClass::SpellingChange},
        {'I', TVerbClass::Irregular},   {'?', TVerbClass::Unknown},
        {'\0', TVerbClass::Other},      {'r', TVerbClass::Other},
        {'i', TVerbClass::Other},       {'X', TVerbClass::Other},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ClassOfLetter(c.letter), c.cls) << int(c.letter);
    }
    EXPECT_TRUE(IsRegularClass(TVerbClass::ModelOfRegulars));
    EXPECT_FALSE(IsRegularClass(TVerbClass::SpellingChange));
    EXPECT_TRUE(IsSemiIrregularClass(TVerbClass::EndingModel));
    EXPECT_FALSE(IsSemiIrregularClass(TVerbClass::Irregular));
}
