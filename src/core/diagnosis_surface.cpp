// Findings on the letters alone: the answer differs only in capitals, blanks or written marks.
#include "diagnosis_parts.h"

#include "utf8.h"

namespace quil::diagnosis {
namespace {

std::string Subjects(const std::vector<std::string>& subjects) {
    std::string s;
    for (std::size_t i = 0; i < subjects.size(); ++i) {
        if (i > 0) {
            s += i + 1 == subjects.size() ? " and " : ", ";
        }
        s += subjects[i];
    }
    return s;
}

std::vector<std::size_t> WordLengths(std::string_view s) {
    std::vector<std::size_t> lengths;
    for (std::string_view w : Words(s)) {
        lengths.push_back(utf8::Length(w));
    }
    return lengths;
}

// The marks by which the typed letters differ from the expected answer's, or none where
// more than marks differ. The typed letters are laid out in the expected words, so that the
// marks are compared word by word (an accent moved within a word reads "é, not í").
std::optional<TMarkDifference> LaidOutMarks(const std::string& typedLetters,
                                            const std::string& expected) {
    if (utf8::Length(typedLetters) != utf8::Length(WithoutBlanks(expected))) {
        return std::nullopt;
    }
    std::string laidOut;
    std::size_t at = 1;
    for (std::string_view w : Words(expected)) {
        const std::size_t n = utf8::Length(w);
        laidOut += (laidOut.empty() ? "" : " ") + utf8::Copy(typedLetters, at, n);
        at += n;
    }
    return MarkDifference(laidOut, TidyBlanks(expected));
}

} // namespace

std::optional<TSurface> SurfaceDifference(std::string_view Typed, std::string_view Expected) {
    std::string typed = FoldCase(Typed);
    std::string expected = FoldCase(Expected);
    std::string typedLetters = WithoutBlanks(typed);
    std::optional<TMarkDifference> marks;
    if (typedLetters != WithoutBlanks(expected)) {
        marks = LaidOutMarks(typedLetters, expected);
        if (!marks) {
            return std::nullopt;
        }
    }
    // The letters line up one to one, so the blanks stand elsewhere when the words differ
    // in number or length.
    bool blanks = TidyBlanks(typed) != typed || WordLengths(typed) != WordLengths(expected);
    bool capitals = FoldMarks(WithoutBlanks(Typed)) != FoldMarks(WithoutBlanks(Expected));
    std::vector<std::string> subjects;
    TSurface s;
    if (capitals) {
        subjects.push_back("the capital letters");
    }
    if (blanks) {
        subjects.push_back("the blanks");
        s.Kind = TFindingKind::Blanks;
        s.Detail = BlankDetail(typed, expected);
    }
    if (marks) {
        subjects.push_back(marks->Subject);
        s.Kind = TFindingKind::Accent;
        s.Detail = marks->Letters;
        s.Plural = subjects.size() > 1 || marks->Plural;
    }
    if (subjects.empty()) {
        return std::nullopt;
    }
    s.Subjects = Subjects(subjects);
    return s;
}

TFinding Worded(const TSurface& s, std::string_view From) {
    std::string text =
        "only " + s.Subjects + (s.Plural ? " differ" : " differs") + std::string(From);
    if (!s.Detail.empty()) {
        text += ": " + s.Detail;
    }
    return Found(s.Kind, text);
}

} // namespace quil::diagnosis

namespace quil {

std::optional<TFinding> SurfaceFinding(std::string_view Typed, std::string_view Expected) {
    std::optional<diagnosis::TSurface> s = diagnosis::SurfaceDifference(Typed, Expected);
    if (!s) {
        return std::nullopt;
    }
    return Worded(*s, "");
}

} // namespace quil
