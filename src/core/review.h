// The record of an exercise and what the review makes of it: the score, the mistakes
// counted by tense and by kind of finding, the CSV text, and the practice of the mistakes.
#pragma once

#include "diagnosis.h"
#include "question.h"
#include "verbs.h"

#include <string>
#include <vector>

namespace quil {

// One question as it was asked and what became of it.
struct TAskedQuestion {
    TVerb Verb;
    TQuestionSlot Slot;
    std::string Text;      // the question text as the learner read it
    std::string Expected;  // markers removed
    std::string Typed;     // "" when skipped
    bool Answered = false; // false: skipped, or still pending when the exercise ended
    bool Correct = false;
    TFinding Finding;
};

// The questions of the running exercise, or of the last one until the next exercise asks
// its first question: the reset of a new exercise only marks the record as done.
class TExerciseRecord {
public:
    // A new exercise has started; its first question replaces the record.
    void NewExercise() { done_ = true; }
    // A question was asked; it counts as skipped until it is answered.
    void Asked(const TVerb& Verb, const TQuestionSlot& Slot, std::string Text,
               std::string Expected);
    // The last question asked was answered.
    void Answered(std::string Typed, bool Correct, TFinding Finding);

    const std::vector<TAskedQuestion>& Questions() const { return questions_; }
    bool Empty() const { return questions_.empty(); }

private:
    std::vector<TAskedQuestion> questions_;
    bool done_ = false;
};

// Wrong or skipped.
bool IsMistake(const TAskedQuestion& q);

// "14 of 20 correct, 70%", the rate cut to two decimals as the Success box shows it
// ('.' as decimal point). An empty record gives "No question was asked.".
std::string ScoreText(const std::vector<TAskedQuestion>& Questions);

// The rate in the general format of at most 15 significant digits: "66.66", "50".
std::string RateText(double Rate);

// A label and its count, for the bar chart of the review.
struct TCount {
    std::string Label;
    int Count = 0;
};

// "indicative present", "subjunctive imperfect", "gerund", "imperative", ...: mood and
// tense together, since two moods have a present and an imperfect.
std::string TenseLabel(const TQuestionSlot& Slot);

// The mistakes by tense, in the order of the grammar tables; tenses without one are left
// out.
std::vector<TCount> MistakesByTense(const std::vector<TAskedQuestion>& Questions);

// The mistakes by kind of finding, in the order of the kinds, then "no finding" for wrong
// answers none of the rules explains and "skipped"; kinds without one are left out.
std::vector<TCount> MistakesByKind(const std::vector<TAskedQuestion>& Questions);

// What the review calls a question's result: "correct", "false" or "skipped".
std::string ResultText(const TAskedQuestion& q);

// A field quoted as RFC 4180 says when it holds a comma, a quote, a line end, or blanks
// at either end (which a spreadsheet would otherwise trim).
std::string CsvField(std::string_view Field);

// The record as CSV: a header row, then one row a question; lines end in CR LF.
std::string ReviewCsv(const std::vector<TAskedQuestion>& Questions);

// The questions to practise: those answered wrongly or skipped, one each, in a new random
// order drawn from the exercise's random source.
std::vector<TAskedQuestion> PracticeQuestions(const std::vector<TAskedQuestion>& Questions);

} // namespace quil
