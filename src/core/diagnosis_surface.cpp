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

} // namespace

// SurfaceFinding, with From after "differ": " from the -se form ...".
std::optional<TFinding> Surface(std::string_view Typed, std::string_view Expected,
                                std::string_view From) {
    std::string typed = FoldCase(Typed);
    std::string expected = FoldCase(Expected);
    std::string typedLetters = WithoutBlanks(typed);
    std::string expectedLetters = WithoutBlanks(expected);
    // The letters line up one to one, so the blanks stand elsewhere when the words differ
    // in number or length.
    auto wordLengths = [](std::string_view s) {
        std::vector<std::size_t> lengths;
        for (std::string_view w : Words(s)) {
            lengths.push_back(utf8::Length(w));
        }
        return lengths;
    };
    bool blanks = TidyBlanks(typed) != typed || wordLengths(typed) != wordLengths(expected);
    std::vector<std::string> subjects;
    std::string detail;
    TFindingKind kind = TFindingKind::Capitals;
    bool plural = true;
    std::optional<TMarkDifference> marks;
    if (typedLetters != expectedLetters) {
        // The typed letters laid out in the expected words, so that the marks are compared
        // word by word (an accent moved within a word reads "é, not í").
        std::string laidOut;
        std::size_t at = 1;
        for (std::string_view w : Words(expected)) {
            const std::size_t n = utf8::Length(w);
            laidOut += (laidOut.empty() ? "" : " ") + utf8::Copy(typedLetters, at, n);
            at += n;
        }
        marks = utf8::Length(typedLetters) == utf8::Length(expectedLetters)
                    ? MarkDifference(laidOut, TidyBlanks(expected))
                    : std::nullopt;
        if (!marks) {
            return std::nullopt;
        }
    }
    bool capitals = FoldMarks(WithoutBlanks(Typed)) != FoldMarks(WithoutBlanks(Expected));
    if (capitals) {
        subjects.push_back("the capital letters");
    }
    if (blanks) {
        subjects.push_back("the blanks");
        kind = TFindingKind::Blanks;
        detail = BlankDetail(typed, expected);
    }
    if (marks) {
        subjects.push_back(marks->Subject);
        kind = TFindingKind::Accent;
        detail = marks->Letters;
        plural = subjects.size() > 1 || marks->Plural;
    }
    if (subjects.empty()) {
        return std::nullopt;
    }
    std::string text =
        "only " + Subjects(subjects) + (plural ? " differ" : " differs") + std::string(From);
    if (!detail.empty()) {
        text += ": " + detail;
    }
    return Found(kind, text);
}

} // namespace quil::diagnosis

namespace quil {

std::optional<TFinding> SurfaceFinding(std::string_view Typed, std::string_view Expected) {
    return diagnosis::Surface(Typed, Expected, "");
}

} // namespace quil
