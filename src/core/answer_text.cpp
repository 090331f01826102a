/*
 * Compares a typed answer with the expected one character by character and puts the differences
 * into words. Everything rests on NextChar, which cuts UTF-8 text into views of one code point:
 * SplitMark then parts a letter from its mark for folding, comparing and reporting, and Words
 * finds the runs between blanks. No state is kept between calls. The views made by Chars and Words
 * point into the text they were given, so that text must outlive them.
 */
#include "answer_text.h"

#include "grammar.h"
#include "utf8.h"

#include <array>

namespace quil {
namespace {

// The code point at byte i, moving i behind it.
std::string_view NextChar(std::string_view s, std::size_t& i) {
    // i must be below s.size(). The first byte is taken whatever it is, so a loop over the text
    // moves on even at a stray continuation byte.
    std::size_t start = i++;
    while (i < s.size() && utf8::IsContinuation(static_cast<unsigned char>(s[i]))) {
        ++i;
    }
    return s.substr(start, i - start);
}

std::vector<std::string_view> Chars(std::string_view s) {
    std::vector<std::string_view> chars;
    for (std::size_t i = 0; i < s.size();) {
        chars.push_back(NextChar(s, i));
    }
    return chars;
}

using utf8::IsBlank;

// Accent covers grave, acute and circumflex alike: è and é are different letters of one kind.
enum class Mark { None, Accent, Diaeresis, Tilde };

// Base 0 means that the letter is not split, as for ç or ø.
struct MarkedLetter {
    char Base;
    Mark Kind;
};

// The Latin-1 letters with a mark, lower case, by the second byte of their UTF-8 form
// (C3 A0 to C3 BF); upper case letters are 0x20 lower.
MarkedLetter LatinLetter(unsigned char second) {
    static constexpr std::array<MarkedLetter, 32> table = {{
        {'a', Mark::Accent},    {'a', Mark::Accent}, {'a', Mark::Accent},    {'a', Mark::Tilde},
        {'a', Mark::Diaeresis}, {0, Mark::None},     {0, Mark::None},        {0, Mark::None},
        {'e', Mark::Accent},    {'e', Mark::Accent}, {'e', Mark::Accent},    {'e', Mark::Diaeresis},
        {'i', Mark::Accent},    {'i', Mark::Accent}, {'i', Mark::Accent},    {'i', Mark::Diaeresis},
        {0, Mark::None},        {'n', Mark::Tilde},  {'o', Mark::Accent},    {'o', Mark::Accent},
        {'o', Mark::Accent},    {'o', Mark::Tilde},  {'o', Mark::Diaeresis}, {0, Mark::None},
        {0, Mark::None},        {'u', Mark::Accent}, {'u', Mark::Accent},    {'u', Mark::Accent},
        {'u', Mark::Diaeresis}, {'y', Mark::Accent}, {0, Mark::None},        {'y', Mark::Diaeresis},
    }};
    if (second >= 0xA0 && second <= 0xBF) {
        return table[second - 0xA0];
    }
    // Leaves out 0x97, the multiplication sign, and 0x9F, the ß, whose places 0x20 higher hold the
    // division sign and ÿ. É is C3 89: 0x89 + 0x20 - 0xA0 = 9 finds 'e' with Accent, and the base
    // then becomes 'E'.
    if (second >= 0x80 && second <= 0x9E && second != 0x97) {
        MarkedLetter lower = table[second + 0x20 - 0xA0];
        if (lower.Base != 0) {
            lower.Base = static_cast<char>(lower.Base - 'a' + 'A');
        }
        return lower;
    }
    return {0, Mark::None};
}

// The letter without its mark, and the mark; a letter without one comes back as it is.
std::pair<std::string, Mark> SplitMark(std::string_view ch) {
    // Only precomposed letters are split. An e followed by a combining accent is two characters
    // here, and both come back unchanged.
    if (ch.size() == 2 && static_cast<unsigned char>(ch[0]) == 0xC3) {
        MarkedLetter letter = LatinLetter(static_cast<unsigned char>(ch[1]));
        if (letter.Base != 0) {
            return {std::string(1, letter.Base), letter.Kind};
        }
    }
    return {std::string(ch), Mark::None};
}

std::string_view MarkName(Mark m) {
    switch (m) {
    case Mark::Diaeresis:
        return "diaeresis";
    case Mark::Tilde:
        return "tilde";
    default:
        return "accent";
    }
}

bool IsVowel(std::string_view ch) {
    // Lower case only, so a capital vowel counts as a consonant.
    static constexpr std::string_view vowels[] = {"a", "e", "i", "o", "u", "á",
                                                  "é", "í", "ó", "ú", "ü"};
    for (std::string_view v : vowels) {
        if (ch == v) {
            return true;
        }
    }
    return false;
}

std::string Join(const std::vector<std::string_view>& parts, std::size_t from, std::size_t to) {
    std::string s;
    for (std::size_t i = from; i < to; ++i) {
        s += parts[i];
    }
    return s;
}

std::string CountedBlanks(std::size_t n, std::string_view where) {
    return (n == 1 ? "a blank " : "blanks ") + std::string(where);
}

bool IsPronoun(std::string_view word) {
    const std::string bare = FoldMarks(FoldCase(word));
    bool found = false;
    // The callback runs on after a match, so found is or-ed and a later pronoun cannot clear it.
    ForEachPronoun([&](std::string_view p) { found = found || bare == FoldMarks(p); });
    return found;
}

} // namespace

std::string FoldCase(std::string_view s) {
    std::string out(s);
    for (std::size_t i = 0; i < out.size(); ++i) {
        auto c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z') {
            out[i] = static_cast<char>(c - 'A' + 'a');
        } else if (c == 0xC3 && i + 1 < out.size()) {
            auto d = static_cast<unsigned char>(out[i + 1]);
            // Both cases take two bytes and differ by 0x20 in the second (Ñ C3 91, ñ C3 B1), so
            // the text keeps its length and can be changed in place.
            if (d >= 0x80 && d <= 0x9E && d != 0x97) {
                out[i + 1] = static_cast<char>(d + 0x20);
            }
            ++i;
        }
    }
    return out;
}

std::string FoldMarks(std::string_view s) {
    std::string out;
    out.reserve(s.size());
    for (std::size_t i = 0; i < s.size();) {
        out += SplitMark(NextChar(s, i)).first;
    }
    return out;
}

// Case counts, marks do not. With "año" and "ano" the a's match as ASCII; ñ against n then takes
// the slower path, where i moves two bytes and j one, and both bases are "n".
bool SameLetters(std::string_view a, std::string_view b) {
    std::size_t i = 0, j = 0;
    while (i < a.size() && j < b.size()) {
        // ASCII letters stand for themselves; only the rest needs its mark split off.
        if (static_cast<unsigned char>(a[i]) < 0x80 && static_cast<unsigned char>(b[j]) < 0x80) {
            if (a[i++] != b[j++]) {
                return false;
            }
            continue;
        }
        if (SplitMark(NextChar(a, i)).first != SplitMark(NextChar(b, j)).first) {
            return false;
        }
    }
    // Both texts must be used up, or a mere beginning of the other would pass.
    return i == a.size() && j == b.size();
}

std::vector<std::string_view> Words(std::string_view s) {
    std::vector<std::string_view> words;
    // npos means that no word is open; otherwise the byte where the current word began.
    std::size_t start = std::string_view::npos;
    for (std::size_t i = 0; i < s.size();) {
        std::size_t at = i;
        if (IsBlank(NextChar(s, i))) {
            // Only the first blank after a word closes it, so runs of blanks and blanks at the
            // start give no empty words.
            if (start != std::string_view::npos) {
                words.push_back(s.substr(start, at - start));
                start = std::string_view::npos;
            }
        } else if (start == std::string_view::npos) {
            start = at;
        }
    }
    if (start != std::string_view::npos) {
        words.push_back(s.substr(start));
    }
    return words;
}

std::string TidyBlanks(std::string_view s) {
    std::string out;
    for (std::string_view w : Words(s)) {
        if (!out.empty()) {
            out += ' ';
        }
        out += w;
    }
    return out;
}

std::string WithoutBlanks(std::string_view s) {
    std::string out;
    for (std::string_view w : Words(s)) {
        out += w;
    }
    return out;
}

std::string BlankDetail(std::string_view Typed, std::string_view Expected) {
    std::vector<std::string_view> chars = Chars(Typed);
    std::size_t lead = 0;
    while (lead < chars.size() && IsBlank(chars[lead])) {
        ++lead;
    }
    std::size_t trail = 0;
    // Stops short of the blanks already counted in lead: a text of three blanks gives lead 3 and
    // trail 0, not three at each end.
    while (trail < chars.size() - lead && IsBlank(chars[chars.size() - 1 - trail])) {
        ++trail;
    }
    std::vector<std::string> items;
    if (lead > 0) {
        items.push_back(CountedBlanks(lead, "at the start"));
    }
    std::vector<std::string_view> typedWords = Words(Typed);
    std::vector<std::string_view> expectedWords = Words(Expected);
    // The letters agree, so the number of words tells the mistake: "nohablo" for "no hablo" has
    // one word where two are expected. With equal numbers but different words, as in "noh ablo",
    // the blank has moved.
    if (typedWords.size() < expectedWords.size()) {
        items.push_back("a blank missing");
    } else if (typedWords.size() > expectedWords.size()) {
        items.push_back("a blank too many");
    } else if (typedWords != expectedWords) {
        items.push_back("a blank in the wrong place");
    } else {
        bool doubled = false;
        bool otherKind = false;
        std::size_t run = 0;
        std::string_view runChar;
        // Reached only when the words are the same, so just the blanks between them can differ.
        // The range ends on a character that is not blank, which closes the last run.
        for (std::size_t i = lead; i < chars.size() - trail; ++i) {
            if (IsBlank(chars[i])) {
                ++run;
                runChar = chars[i];
                continue;
            }
            doubled = doubled || run > 1;
            // A single tab between words is of another kind; a run of two or more is reported as
            // doubled only, whatever it consists of.
            otherKind = otherKind || (run == 1 && runChar != " ");
            run = 0;
        }
        if (doubled) {
            items.push_back("a double blank");
        }
        if (otherKind) {
            items.push_back("a blank of another kind");
        }
    }
    if (trail > 0) {
        items.push_back(CountedBlanks(trail, "at the end"));
    }
    std::string detail;
    for (const std::string& item : items) {
        detail += (detail.empty() ? "" : ", ") + item;
    }
    return detail;
}

namespace {

// One letter whose marks differ.
struct TMarkItem {
    // Index in characters, not bytes, valid in both the typed and the expected list.
    std::size_t At;
    // The expected mark, except for an extra one, where it is the typed mark.
    Mark Kind;
    bool Missing, Extra; // the mark is missing from Typed, or wanted on no letter there
    std::string Text;
};

// The letters of the same length whose marks differ, or nullopt when a base letter does.
std::optional<std::vector<TMarkItem>> MarkItems(const std::vector<std::string_view>& typed,
                                                const std::vector<std::string_view>& expected) {
    std::vector<TMarkItem> items;
    // Both lists must have the same length, as typed.size() bounds the access to both;
    // MarkDifference checks this first.
    for (std::size_t i = 0; i < typed.size(); ++i) {
        if (typed[i] == expected[i]) {
            continue;
        }
        auto [typedBase, typedMark] = SplitMark(typed[i]);
        auto [expectedBase, expectedMark] = SplitMark(expected[i]);
        // The bases keep their case, so É against é is more than a difference of marks.
        if (typedBase != expectedBase) {
            return std::nullopt;
        }
        // expectedMark cannot be None here: two unmarked letters with the same base are equal and
        // were skipped above.
        if (typedMark == Mark::None) {
            items.push_back({i, expectedMark, true, false, std::string(expected[i])});
        } else if (expectedMark == Mark::None) {
            items.push_back(
                {i, typedMark, false, true,
                 "no " + std::string(MarkName(typedMark)) + " on " + std::string(expected[i])});
        } else {
            items.push_back({i, expectedMark, false, false,
                             std::string(expected[i]) + ", not " + std::string(typed[i])});
        }
    }
    return items;
}

// An accent on the wrong vowel of a word reads as one mistake: "é, not í"; "" otherwise.
std::string MovedAccent(const std::vector<TMarkItem>& items,
                        const std::vector<std::string_view>& typed,
                        const std::vector<std::string_view>& expected) {
    // Needs exactly one missing and one extra accent. A replaced accent (è for é) is neither and
    // does not qualify. For "háble" instead of "hablé", á at 1 is extra and é at 4 is missing,
    // which gives "é, not á".
    if (items.size() != 2 || items[0].Kind != Mark::Accent || items[1].Kind != Mark::Accent ||
        items[0].Missing == items[1].Missing || items[0].Extra == items[1].Extra) {
        return {};
    }
    // A blank in between puts the two accents in different words, and they stay two mistakes.
    for (std::size_t i = items[0].At; i < items[1].At; ++i) {
        if (IsBlank(expected[i])) {
            return {};
        }
    }
    const TMarkItem& missing = items[0].Missing ? items[0] : items[1];
    const TMarkItem& extra = items[0].Missing ? items[1] : items[0];
    return std::string(expected[missing.At]) + ", not " + std::string(typed[extra.At]);
}

// "é and ó", "ú, ó and é"; "; " where an item has a comma of its own.
std::string JoinedItems(const std::vector<TMarkItem>& items) {
    bool commas = false;
    for (const TMarkItem& item : items) {
        commas = commas || item.Text.find(',') != std::string::npos;
    }
    std::string joined;
    for (std::size_t i = 0; i < items.size(); ++i) {
        if (i > 0) {
            // One item with a comma turns all the separators into "; ", even the last: "é, not è;
            // ú".
            joined += commas ? "; " : i + 1 == items.size() ? " and " : ", ";
        }
        joined += items[i].Text;
    }
    return joined;
}

} // namespace

std::optional<TMarkDifference> MarkDifference(std::string_view Typed, std::string_view Expected) {
    std::vector<std::string_view> typed = Chars(Typed);
    std::vector<std::string_view> expected = Chars(Expected);
    // Counted in characters: "hable" and "hablé" have 5 and 6 bytes but 5 characters each.
    if (typed.size() != expected.size()) {
        return std::nullopt;
    }
    std::optional<std::vector<TMarkItem>> found = MarkItems(typed, expected);
    // An empty list means that the texts are equal, which is no difference to report.
    if (!found || found->empty()) {
        return std::nullopt;
    }
    const std::vector<TMarkItem>& items = *found;
    bool mixed = false;
    for (const TMarkItem& item : items) {
        mixed = mixed || item.Kind != items.front().Kind;
    }
    const Mark kind = items.front().Kind;
    const std::size_t count = items.size();
    TMarkDifference diff;
    // MovedAccent has the first say, since its two items would otherwise be listed separately; ""
    // hands over to JoinedItems.
    diff.Letters = MovedAccent(items, typed, expected);
    if (diff.Letters.empty()) {
        diff.Letters = JoinedItems(items);
    }
    if (mixed) {
        diff.Subject = "the written marks";
    } else if (kind == Mark::Accent) {
        diff.Subject = count == 1 ? "the accent" : "the accents";
    } else {
        // Diaeresis and tilde stay singular however many letters are concerned, and Plural below
        // follows the same rule.
        diff.Subject = "the " + std::string(MarkName(kind));
    }
    diff.Plural = mixed || (kind == Mark::Accent && count > 1);
    return diff;
}

TAnswerParts SplitAnswer(std::string_view Answer) {
    std::vector<std::string_view> words = Words(Answer);
    TAnswerParts parts;
    std::size_t i = 0;
    // Three words are needed so that something is left for the form. "no yo hablo" sets both flags
    // and goes on at "yo", leaving "hablo" as Form.
    if (words.size() > 2 && words[0] == "no" && IsPronoun(words[1])) {
        parts.Negated = parts.NoFirst = true;
        i = 1;
    }
    if (i < words.size() && IsPronoun(words[i])) {
        parts.Pronoun = std::string(words[i]);
        ++i;
    }
    // A "no" that is the last word stays in Form, since nothing follows for it to negate. After a
    // leading "no" a second one is not taken off either: "no yo no hablo" has the form "no hablo".
    if (!parts.NoFirst && i + 1 < words.size() && words[i] == "no") {
        parts.Negated = true;
        ++i;
    }
    for (; i < words.size(); ++i) {
        parts.Form += (parts.Form.empty() ? "" : " ") + std::string(words[i]);
    }
    return parts;
}

std::string_view OtherGenderPronoun(std::string_view Pronoun) {
    const std::string bare = FoldMarks(FoldCase(Pronoun));
    for (std::size_t n = 1; n <= 2; ++n) {
        for (std::size_t p = 1; p <= 3; ++p) {
            const std::string_view masc = PronounsMasc[n][p];
            const std::string_view fem = PronounsFem[n][p];
            // A pronoun that is the same in both genders has no counterpart and ends in "".
            if (masc == fem) {
                continue;
            }
            if (bare == FoldMarks(masc)) {
                return fem;
            }
            // Compared without folding, so this relies on feminine pronouns having no marks; the
            // masculine side is folded because of él.
            if (bare == fem) {
                return masc;
            }
        }
    }
    return {};
}

std::string VowelChange(std::string_view RegularStem, std::string_view ChangedStem) {
    std::vector<std::string_view> regular = Chars(RegularStem);
    std::vector<std::string_view> changed = Chars(ChangedStem);
    std::size_t end = regular.size();
    // Looks for the last group of vowels, from start up to end; tail counts the consonants behind
    // it. For "pens" and "piens", end is 2, start 1 and tail 2, so "e" faces "ie" and the result
    // is "e > ie".
    while (end > 0 && !IsVowel(regular[end - 1])) {
        --end;
    }
    std::size_t start = end;
    while (start > 0 && IsVowel(regular[start - 1])) {
        --start;
    }
    std::size_t tail = regular.size() - end;
    // Without a vowel there is nothing to compare. The length check keeps beginning and tail from
    // overlapping in the changed stem, so the range joined below cannot run backwards.
    if (start == end || changed.size() < start + tail) {
        return std::string();
    }
    for (std::size_t i = 0; i < start; ++i) {
        if (changed[i] != regular[i]) {
            return std::string();
        }
    }
    // Compared from the end, because the changed vowel may be longer and shift the tail.
    for (std::size_t i = 0; i < tail; ++i) {
        if (changed[changed.size() - 1 - i] != regular[regular.size() - 1 - i]) {
            return std::string();
        }
    }
    std::string from = Join(regular, start, end);
    std::string to = Join(changed, start, changed.size() - tail);
    // Empty when the changed stem has lost the vowel, equal to from when nothing changed.
    if (to.empty() || to == from) {
        return std::string();
    }
    return from + " > " + to;
}

} // namespace quil
