/*
 * Feeds texts to the data checks and compares what they report with what they should say. The
 * conjugation tests start from a clean text, change one spot and look for the matching message;
 * the catalogue and help tests hand over short literal texts. CheckData runs on a temporary
 * directory filled file by file, and once on the shipped data. The issue lists pass through
 * Messages, so a clean input shows as an empty string and a fault as a part of the joined text.
 * The last test looks at how a byte-order mark selects the encoding of a help text.
 */
#include "datacheck.h"
#include "fixture.h"
#include "help_text.h"

#include <gtest/gtest.h>

using namespace quil;

namespace {

// Joins the formatted issues in the order given, one to a line. No issues give "", which is why
// the clean cases can compare with the empty string and show the whole report when they fail.
std::string Messages(const std::vector<TDataIssue>& issues) {
    std::string all;
    for (const TDataIssue& i : issues) {
        all += FormatIssue(i) + "\n";
    }
    return all;
}

// Changes the first occurrence only, so a pattern that stands in several sections must be written
// long enough to hit the right one. The ASSERT returns from this helper alone: the caller goes on
// with the text unchanged, though the test is already marked as failed.
void Replace(std::string& s, const std::string& from, const std::string& to) {
    std::size_t at = s.find(from);
    ASSERT_NE(at, std::string::npos) << from;
    s.replace(at, from.size(), to);
}

// A model file of -car that obeys every rule.
std::string ExplicarText() {
    // The regular text has explic in every slot, but a verb in -car writes qu before e. So the
    // slots whose ending begins with e get the stem expliqu and the mark +, while those before a
    // or o stay as they are.
    std::string t = RegularConjText("explic");
    Replace(t, "P12=explic--a,explic--es", "P12=explic--a,expliqu+--es");
    Replace(t, "P13=explic--e,explic--e", "P13=expliqu+--e,expliqu+--e");
    Replace(t, "P21=explic--emos,explic--emos", "P21=expliqu+--emos,expliqu+--emos");
    Replace(t, "P22=explic--ad,explic--éis", "P22=explic--ad,expliqu+--éis");
    Replace(t, "P23=explic--en,explic--en", "P23=expliqu+--en,expliqu+--en");
    Replace(t, "P11=explic--é", "P11=expliqu+--é");
    // In the present subjunctive every ending begins with e, so the section is cut out and changed
    // as a whole. This needs [subjunctive_imperfect] to come after it; if either heading were
    // absent, substr would throw on npos.
    std::size_t subj = t.find("[subjunctive_present]");
    std::string head = t.substr(0, subj);
    std::string rest = t.substr(subj);
    std::size_t next = rest.find("[subjunctive_imperfect]");
    std::string block = rest.substr(0, next);
    // Eight is the length of "explic--". The loop ends because the new text "expliqu+--" does not
    // contain the pattern searched for, so each pass leaves one match fewer.
    for (std::size_t at; (at = block.find("explic--")) != std::string::npos;) {
        block.replace(at, 8, "expliqu+--");
    }
    return head + block + rest.substr(next);
}

} // namespace

// The third file writes its stem as p-ens: one hyphen between root and rest of stem is allowed and
// does not stop the stem from matching pensar.
TEST(CheckConjText, CleanFilesPass) {
    EXPECT_EQ(Messages(CheckConjText("verbs/amar.ini", RegularConjText("am"), "amar")), "");
    EXPECT_EQ(Messages(CheckConjText("verbs/explicar.ini", ExplicarText(), "explicar")), "");
    EXPECT_EQ(Messages(CheckConjText("verbs/pensar.ini", RegularConjText("p-ens"), "pensar")), "");
}

// Each row makes one change to a clean text. The expected message is searched for as a part of the
// report, so further issues that follow from the same change do not fail the row.
TEST(CheckConjText, EachKindOfBreachIsReportedWithItsLine) {
    struct Case {
        std::string what;
        std::string from, to; // the change to a clean amar file
        std::string expect;   // part of the report
    };
    const Case cases[] = {
        {"missing section", "[gerund]\nP00=am--ando\n", "", "section [gerund] missing"},
        {"extra section", "[infinitive]", "[extra]\nP00=x\n[infinitive]",
         "unknown section [extra]"},
        {"second section", "[gerund]", "[Infinitive]\nP00=am--ar\n[gerund]",
         ":3: section [Infinitive] occurs again"},
        {"missing key", "P13=am--a\n", "", "key P13 missing in [indicative_present]"},
        {"extra key", "[gerund]\nP00=am--ando\n", "[gerund]\nP00=am--ando\nP11=x\n",
         "unknown key P11 in [gerund]"},
        {"second key", "P00=am--ar\n", "P00=am--ar\np00=am--ar\n", ":3: key p00 occurs again"},
        {"second mark", "P11=am--o\n", "P11=am--o$$\n", "second mark '$'"},
        {"second separator", "P12=am--as\n", "P12=a-m-a--s\n",
         "second root/rest-of-stem separator"},
        {"second suffix separator", "P12=am--as\n", "P12=am--a--s\n",
         "second root/suffix separator"},
        {"no suffix separator", "P21=am--amos\n", "P21=amamos\n", "no root/suffix separator"},
        {"triple hyphen", "P21=am--amos\n", "P21=am---amos\n", "'-' directly beside '--'"},
        {"imperative with blank", "P12=am--a,am--es", "P12=am--a, am--es",
         "blank beside the comma"},
        {"imperative missing part", "P13=am--e,am--e", "P13=am--e,",
         "a part of the imperative pair is missing"},
        {"imperative without comma", "P13=am--e,am--e", "P13=am--e", "needs exactly one comma"},
        {"imperative P11", "[imperative]\nP11=n/a", "[imperative]\nP11=am--o",
         "the imperative P11 must be 'n/a'"},
        {"empty value", "P23=am--aran", "P23=", "empty value of P23 in [subjunctive_imperfect]"},
        {"key line before any section", "[infinitive]", "P00=x\n[infinitive]",
         ":1: key line before the first section"},
        {"line without =", "[gerund]\n", "[gerund]\nP00\n", "line without '='"},
        {"blank in form", "P11=am--o\n", "P11=am --o\n", "blank inside a form"},
    };
    for (const Case& c : cases) {
        std::string text = RegularConjText("am");
        Replace(text, c.from, c.to);
        std::string report = Messages(CheckConjText("verbs/amar.ini", text, "amar"));
        EXPECT_NE(report.find(c.expect), std::string::npos)
            << c.what << ": expected '" << c.expect << "' in:\n"
            << report;
    }
}

// These rules depend on the infinitive passed in: for explicar the unchanged stem is explic and
// the changed one expliqu, and the slot decides which of the two is due.
TEST(CheckConjText, RulesOfTheModelFiles) {
    struct Case {
        std::string what;
        std::string from, to; // the change to a clean explicar file
        std::string expect;
    };
    // The patterns are long enough to reach the slot meant: "P12=explic--a," with its comma finds
    // the imperative pair, not the present "P12=explic--as". In "explico--" the stem itself
    // matches, but an o stands where '--' or '+--' must follow, so that row gets a message of its
    // own.
    const Case cases[] = {
        {"stem broken", "P12=explic--as", "P12=exp-lic--as",
         "does not begin with the stem 'explic'"},
        {"prefix before stem", "P12=explic--as", "P12=reexplic--as",
         "does not begin with the stem"},
        {"changed stem missing", "P11=expliqu+--é", "P11=explic+--é",
         "does not begin with the changed stem 'expliqu'"},
        {"changed stem in unchanged slot", "P13=explic--ó", "P13=expliqu--ó",
         "does not begin with the stem 'explic'"},
        {"marker inside the stem", "P00=explic--ar", "P00=expli$c--ar",
         "does not begin with the stem"},
        {"changed without +", "P11=expliqu+--é", "P11=expliqu--é", "changed stem without '+'"},
        {"+ on unchanged", "P13=explic--ó", "P13=explic+--ó",
         "'+' on a form with the unchanged stem"},
        {"other mark", "P13=explic--ó", "P13=explic--ó#", "mark '#' in a model file"},
        {"mark after imperative a", "P12=explic--a,", "P12=explic--a*,", "must end in 'a' or 'ad'"},
        {"stem not followed by --", "P13=explic--ó", "P13=explico--",
         "must be followed by '--' or '+--'"},
    };
    for (const Case& c : cases) {
        std::string text = ExplicarText();
        Replace(text, c.from, c.to);
        std::string report = Messages(CheckConjText("verbs/explicar.ini", text, "explicar"));
        EXPECT_NE(report.find(c.expect), std::string::npos)
            << c.what << ": expected '" << c.expect << "' in:\n"
            << report;
    }
}

// The text is regular throughout, so the stressed slots lack the ú and must be reported. The forms
// in -amos and -ad are stressed on the ending; there continu is right, and a report that named
// them would be asking for too many accents.
TEST(CheckConjText, ContinuarTakesTheAccentedStemInTheStressedSlots) {
    std::string text = RegularConjText("continu");
    std::string report = Messages(CheckConjText("verbs/continuar.ini", text, "continuar"));
    EXPECT_NE(report.find("'continu--o': does not begin with the changed stem 'continú'"),
              std::string::npos)
        << report;
    EXPECT_EQ(report.find("continu--amos"), std::string::npos) << report;
    EXPECT_EQ(report.find("continu--ad"), std::string::npos) << report;
}

TEST(CheckCatalogueText, LinesAndClassLetters) {
    struct Case {
        std::string line;
        std::string expect;
    };
    // The class letter stands in column 16: amar and 11 blanks, or hablar and 9, make 15
    // characters before it. "hablar         R" is just long enough to have a class and so fails
    // for its missing meaning instead. Capital S and small s are different classes, each with its
    // own message.
    const Case cases[] = {
        {"amar", "shorter than 16 characters"},
        {"comer          R to eat", "does not end in -ar"},
        {"hablar         X to speak", "class letter 'X'"},
        {"hablar         T to speak", "class T is for \"amar\" alone"},
        {"buscar         S to look", "class S is for the ending models alone"},
        {"hablar         s to speak", "ends in none of -car, -gar, -zar, -uar"},
        {" hablar        R to speak", "does not start in column 1"},
        {"hablar         R", "no meaning"},
        {"", "empty line"},
    };
    for (const Case& c : cases) {
        // A good line comes first, so the line under test is number 2 and the report must say so,
        // even for the empty line.
        std::string report =
            Messages(CheckCatalogueText("verbs.txt", "amar           T to love\n" + c.line + "\n"));
        EXPECT_NE(report.find("verbs.txt:2: "), std::string::npos) << c.line << "\n" << report;
        EXPECT_NE(report.find(c.expect), std::string::npos) << c.line << "\n" << report;
    }
    std::string dup = Messages(
        CheckCatalogueText("verbs.txt", "amar           T to love\namar           T to love\n"));
    EXPECT_NE(dup.find("verbs.txt:2: 'amar' is listed again"), std::string::npos) << dup;
    // The literal is split after the mark because a is a hexadecimal digit: written together, \xBF
    // would swallow the letters that follow it.
    std::string bom = Messages(CheckCatalogueText("verbs.txt", "\xEF\xBB\xBF"
                                                               "amar           T x\n"));
    EXPECT_NE(bom.find("byte-order mark"), std::string::npos) << bom;
    EXPECT_NE(dup.find("holds 2 lines, not 101"), std::string::npos) << dup;
}

TEST(CheckCatalogueText, LineLongerThanTheTextsAllow) {
    // The part before the x's is 17 characters long, 6 for hablar, 9 blanks, the class letter and
    // one more blank; with 83 x's that makes 100, one above the limit. Cut to 99 below, the same
    // line must pass.
    const std::string line = "hablar         R " + std::string(83, 'x'); // 100 characters
    std::string report = Messages(CheckCatalogueText("verbs.txt", line + "\n"));
    EXPECT_NE(report.find("verbs.txt:1: 100 characters; at most 99"), std::string::npos) << report;
    report = Messages(CheckCatalogueText("verbs.txt", line.substr(0, 99) + "\n"));
    EXPECT_EQ(report.find("characters; at most"), std::string::npos) << report;
}

TEST(CheckHelpText, LineLengthAndEncoding) {
    // 99 characters, of them four of two bytes: the limit counts characters.
    const std::string longest = "ñ áé ü" + std::string(93, 'x');
    struct Case {
        std::string what;
        std::string text;
        std::string expect; // empty: clean
    };
    // The tab row counts characters from 1, so the tab after "yo" is character 3, while the UTF-8
    // rows name the last good character before the fault. The NUL row gives its length, since a
    // string made from the bare literal would end at the NUL. The C1 row is split because b would
    // be read as part of the hexadecimal escape.
    const Case cases[] = {
        {"clean, LF", "HELP\n\n  a table   with   spaces\n", ""},
        {"clean, CR LF and CR", "one\r\ntwo\rthree", ""},
        {"UTF-8 byte-order mark", "\xEF\xBB\xBF" + longest + "\n", ""},
        {"longest line", "title\n" + longest + "\n", ""},
        {"a line too long", "title\n" + longest + "y\n", "help.txt:2: 100 characters; at most 99"},
        {"a tab", "title\nyo\thablo\n", "help.txt:2: control character U+0009 at character 3"},
        {"a C1 control",
         "a\xC2\x85"
         "b",
         "help.txt:1: control character U+0085 at character 2"},
        {"a NUL", std::string("ab\0c", 4), "control character U+0000 at character 3"},
        {"Latin-1", "title\nespa\xF1ol\n", "help.txt:2: not UTF-8 after character 4"},
        {"cut short", "x\xC3", "help.txt:1: not UTF-8 after character 1"},
        // UTF-16 with its byte-order mark is what the help window reads as UTF-16.
        {"UTF-16", std::string("\xFF\xFEh\0", 4), ""},
        {"UTF-16 cut short", "\xFF\xFEh", "help.txt:1: invalid UTF-16 (an odd number of bytes)"},
        {"empty", "", "help.txt: empty text"},
    };
    for (const Case& c : cases) {
        std::string report = Messages(CheckHelpText("help.txt", c.text));
        // For a clean text the whole report must be empty; merely finding "" in it would succeed
        // for every report.
        if (c.expect.empty()) {
            EXPECT_EQ(report, "") << c.what;
        } else {
            EXPECT_NE(report.find(c.expect), std::string::npos)
                << c.what << ": expected '" << c.expect << "' in:\n"
                << report;
        }
    }
}

// The directory is filled in steps, and each step moves the report on: without a catalogue that
// file is named, then the absent files around a catalogue, then the content of conj.txt.
TEST(CheckData, MissingFilesAreReported) {
    TempDataDir dir;
    EXPECT_NE(Messages(CheckData(dir.Path().string())).find("verbs.txt: File not found"),
              std::string::npos);
    dir.Write("verbs.txt", "amar           T to love\npensar         I to think\n");
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    std::string report = Messages(CheckData(dir.Path().string()));
    EXPECT_NE(report.find("verbs.txt:2: no conjugation file verbs/pensar.ini for 'pensar'"),
              std::string::npos)
        << report;
    // The file that exists and is clean must not be mentioned, although the report has other
    // issues to tell.
    EXPECT_EQ(report.find("verbs/amar.ini"), std::string::npos) << report;
    EXPECT_NE(report.find("help.txt: File not found"), std::string::npos) << report;
    EXPECT_NE(report.find("conj.txt: File not found"), std::string::npos) << report;
    dir.Write("conj.txt", "GRAMMAR\n\tindented with a tab\n");
    report = Messages(CheckData(dir.Path().string()));
    EXPECT_NE(report.find("conj.txt:2: control character U+0009"), std::string::npos) << report;
}

TEST(CheckData, ShippedDataIsClean) {
    EXPECT_EQ(Messages(CheckData(QUIL_DATA_DIR)), "");
}

TEST(CheckData, EveryBadByteIsFlaggedWithFileAndLine) {
    using namespace std::string_literals;
    struct Case {
        std::string file;  // where the bad line goes
        std::string line;  // the bad line itself
        std::string issue; // what the check must say
    };
    // The s suffix keeps what follows a NUL in the literal. "hablar         R to speak" is 25
    // bytes long, so what is appended starts at byte 26. The rows cover bytes that cannot begin a
    // character, a sequence cut short, an encoded surrogate and a value beyond the last Unicode
    // character.
    const Case cases[] = {
        {"verbs.txt", "\xFF\xFEhablar       R to speak",
         "verbs.txt:2: invalid UTF-8 at byte 1 of the line: the entry stays empty"},
        {"verbs.txt",
         "habl\xC0"
         "ar        R to speak",
         "verbs.txt:2: invalid UTF-8 at byte 5 of the line: the entry stays empty"},
        {"verbs.txt", "am\0ar          T to love"s,
         "verbs.txt:2: NUL byte at byte 3 of the line: the entry stays empty"},
        {"verbs.txt", "hablar         R to speak\xED\xA0\x80",
         "verbs.txt:2: invalid UTF-8 at byte 26 of the line"},
        {"verbs.txt", "hablar         R to speak\xC3",
         "verbs.txt:2: invalid UTF-8 at byte 26 of the line"},
        {"verbs/amar.ini", "P11=am--\0o"s,
         "verbs/amar.ini:2: NUL byte at byte 9 of the line: the line is not read"},
        {"verbs/amar.ini", "P11=am--\xF4\x90\x80\x80o",
         "verbs/amar.ini:2: invalid UTF-8 at byte 9 of the line: the line is not read"},
        {"verbs/amar.ini", "; a comment \xFF",
         "verbs/amar.ini:2: invalid UTF-8 at byte 13 of the line"},
        // The help texts say it as their other checks do, by character.
        {"help.txt", "text \xC0\xAF", "help.txt:2: not UTF-8 after character 5"},
        {"conj.txt", "\0"s, "conj.txt:2: control character U+0000 at character 1"},
    };
    for (const Case& c : cases) {
        TempDataDir dir;
        // When another file has the bad line, the catalogue gets a regular verb in its place,
        // which draws its forms from amar and needs no file of its own.
        dir.Write("verbs.txt", "amar           T to love\n" +
                                   (c.file == "verbs.txt" ? c.line : "ayudar         R to help") +
                                   "\n");
        std::string amar = RegularConjText("am");
        if (c.file == "verbs/amar.ini") {
            // Put the bad line second, under the first section: it must count as line 2.
            amar.insert(amar.find('\n') + 1, c.line + "\n");
        }
        dir.Write("verbs/amar.ini", amar);
        dir.Write("help.txt", "help\n" + (c.file == "help.txt" ? c.line : "") + "\n");
        dir.Write("conj.txt", "grammar\n" + (c.file == "conj.txt" ? c.line : "") + "\n");
        std::string report = Messages(CheckData(dir.Path().string()));
        EXPECT_NE(report.find(c.issue), std::string::npos) << c.issue << "\n" << report;
        // Only the bad line is flagged for its bytes.
        std::size_t first = report.find("at byte");
        // The help and grammar rows report by character, so "at byte" is not found there and first
        // is npos. Adding 1 wraps round to 0, and the second search covers the whole report and
        // again finds nothing.
        EXPECT_EQ(report.find("at byte", first + 1), std::string::npos) << report;
    }
}

TEST(CheckHelpText, UtfSixteenIsCheckedAfterDecoding) {
    // Writes the byte-order mark and then each 16-bit unit in the order asked for. The text must
    // be a u16string_view, so that units with the value zero and lone surrogates go through
    // unchanged.
    auto utf16 = [](std::u16string_view text, bool bigEndian) {
        std::string bytes = bigEndian ? "\xFE\xFF" : "\xFF\xFE";
        for (char16_t u : text) {
            char hi = static_cast<char>(u >> 8), lo = static_cast<char>(u & 0xFF);
            // The braces make a string of exactly two bytes, so a zero byte, which every ASCII
            // letter has in UTF-16, is kept.
            bytes += bigEndian ? std::string{hi, lo} : std::string{lo, hi};
        }
        return bytes;
    };
    struct Case {
        std::u16string text;
        std::string issue; // "" for a clean file
    };
    const Case cases[] = {
        {u"Conjugación\r\nde verbos 😀\n", ""},
        {std::u16string(u"one\ntw\0o\n", 9), "help.txt:2: control character U+0000 at character 3"},
        {u"one\rtwo\r\n\xD800three\n", "help.txt:3: invalid UTF-16 (a lone surrogate)"},
        {u"\xDC00", "help.txt:1: invalid UTF-16 (a lone surrogate)"},
    };
    for (bool bigEndian : {false, true}) {
        for (const Case& c : cases) {
            std::string report = Messages(CheckHelpText("help.txt", utf16(c.text, bigEndian)));
            if (c.issue.empty()) {
                EXPECT_EQ(report, "") << bigEndian;
            } else {
                EXPECT_NE(report.find(c.issue), std::string::npos) << report;
            }
        }
    }
    // The mark, two letters and the x make 7 bytes, so the last unit is only half there.
    std::string odd = Messages(CheckHelpText("help.txt", utf16(u"ab", false) + "x"));
    EXPECT_NE(odd.find("help.txt:1: invalid UTF-16 (an odd number of bytes)"), std::string::npos)
        << odd;
    // A UTF-8 byte-order mark is no fault.
    EXPECT_EQ(Messages(CheckHelpText("help.txt", "\xEF\xBB\xBFhelp\n")), "");
}

// Of the catalogue's seven lines only amar and ayudar lead to forms, both through amar.ini. The
// others fail for their ending, a line without class, an unknown letter, a small r, and a verb
// that needs a file which was not written.
TEST(CheckData, EntriesThatGiveNoFormAreFlagged) {
    TempDataDir dir;
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    dir.Write("verbs.txt", "amar           T to love\n"
                           "comer          R to eat\n"
                           "hablar\n"
                           "hablar         ? to speak\n"
                           "tomar          r to take\n"
                           "estar          I to be\n"
                           "ayudar         R to help\n");
    std::string report = Messages(CheckData(dir.Path().string()));
    for (const char* line :
         {"verbs.txt:2: 'comer' gives no form", "verbs.txt:3: 'hablar' gives no form",
          "verbs.txt:4: 'hablar' gives no form", "verbs.txt:5: 'tomar' gives no form",
          "verbs.txt:6: 'estar' gives no form"}) {
        EXPECT_NE(report.find(line), std::string::npos) << line << "\n" << report;
    }
    EXPECT_EQ(report.find("'amar' gives no form"), std::string::npos) << report;
    EXPECT_EQ(report.find("'ayudar' gives no form"), std::string::npos) << report;
}

// The value is am--, then 100000 times o, then a blank and x: 4 + 100000 + 2 gives the 100006
// characters the message must state, while the value itself is shortened.
TEST(CheckConjText, AHugeValueIsCutShortInItsMessages) {
    std::string t = RegularConjText("am");
    Replace(t, "P11=am--o\n", "P11=am--" + std::string(100000, 'o') + " x\n");
    std::vector<TDataIssue> issues = CheckConjText("verbs/amar.ini", t, "amar");
    // Without an issue the loop below would check nothing and still pass.
    ASSERT_FALSE(issues.empty());
    for (const TDataIssue& i : issues) {
        EXPECT_LT(i.Message.size(), 200u) << i.Message.substr(0, 200);
    }
    EXPECT_NE(Messages(issues).find("(100006 characters): blank inside a form"), std::string::npos);
}

TEST(HelpBody, TheByteOrderMarkChoosesTheEncoding) {
    using namespace std::literals;
    // The body is what follows the mark, and a text without a whole mark is UTF-8 from its first
    // byte. The sv suffix keeps the zero bytes of the UTF-16 rows, which a plain literal would
    // lose at the first NUL.
    const struct {
        std::string_view bytes;
        THelpEncoding encoding;
        std::string_view body;
    } cases[] = {
        {"\xEF\xBB\xBFhola", THelpEncoding::Utf8, "hola"},
        {"\xFF\xFEh\0"sv, THelpEncoding::Utf16LE, "h\0"sv},
        {"\xFE\xFF\0h"sv, THelpEncoding::Utf16BE, "\0h"sv},
        {"hola", THelpEncoding::Utf8, "hola"},
        {"\xEF\xBB", THelpEncoding::Utf8, "\xEF\xBB"}, // half a mark is text
        {"", THelpEncoding::Utf8, ""},
    };
    for (const auto& c : cases) {
        const THelpBody body = HelpBody(c.bytes);
        EXPECT_EQ(body.Encoding, c.encoding) << c.bytes;
        EXPECT_EQ(body.Bytes, c.body) << c.bytes;
    }
}
