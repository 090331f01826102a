/*
 * Builds the spoken texts from the strings and records handed in and keeps no state. Questions and
 * verdicts both pass through one helper, which sets the full stop and the blank between two
 * sentences.
 */
#include "spoken.h"

namespace quil {

namespace {

// Two texts as two sentences; a text that ends in a mark of its own keeps it.
std::string Sentences(std::string_view first, std::string_view second) {
    // An empty side adds neither full stop nor blank, so callers may pass a missing finding as it
    // is.
    if (first.empty()) {
        return std::string(second);
    }
    if (second.empty()) {
        return std::string(first);
    }
    std::string joined(first);
    const char last = joined.back();
    if (last != '.' && last != '!' && last != '?' && last != ':') {
        joined += '.';
    }
    joined += ' ';
    joined += second;
    return joined;
}

} // namespace

std::string QuestionNumberText(int Number, int Total) {
    return "Question " + std::to_string(Number) + " / " + std::to_string(Total);
}

std::string SpokenQuestion(std::string_view NumberText, std::string_view Question,
                           std::string_view Before) {
    std::string asked(NumberText);
    if (!Question.empty()) {
        // The colon only separates: without a number text the question stands alone.
        asked += asked.empty() ? "" : ": ";
        asked += Question;
    }
    return Sentences(Before, asked);
}

std::string SpokenVerdict(std::string_view Verdict, std::string_view Finding) {
    return Sentences(Verdict, Finding);
}

std::string SpokenResult(const TAskedQuestion& q) {
    switch (q.Verdict) {
    case TVerdict::Correct:
        return "correct";
    case TVerdict::False:
        return "wrong";
    case TVerdict::Pending:
        return "waiting";
    case TVerdict::Skipped:
        // Leaves the switch for the return below, which also ends the function for a value outside
        // the enumerators.
        break;
    }
    return "skipped";
}

std::string MistakeCountText(const TCount& Count) {
    // Only 1 takes the singular; 0 reads "0 mistakes".
    return Count.Label + ": " + std::to_string(Count.Count) +
           (Count.Count == 1 ? " mistake" : " mistakes");
}

} // namespace quil
