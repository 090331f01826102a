// What the review makes of the record of an exercise (TExercise::Asked): the score, the
// mistakes counted by tense and by kind of finding, the CSV text, and the questions of the
// practice of the mistakes.
#pragma once

#include "exercise.h"

#include <string>
#include <vector>

namespace quil {

// Wrong or skipped. A question that waits for its answer is neither.
bool IsMistake(const TAskedQuestion& q);

// Answered or skipped: counted as the main window's counters count it. A question that
// waits for its answer is not.
bool IsCounted(const TAskedQuestion& q);

// "14 of 20 correct, 70%" over the counted questions, the rate as the Success box writes
// it (RateText) with DecimalPoint. An empty record gives "No question was asked.", one whose
// only question still waits "No question counted yet.".
std::string ScoreText(const std::vector<TAskedQuestion>& Questions,
                      std::string_view DecimalPoint = ".");

// The rate in the general format of at most 15 significant digits, whatever the C
// locale, with DecimalPoint for the point: "66.66", "50", "66,66".
std::string RateText(double Rate, std::string_view DecimalPoint = ".");

// A label and its count, for the bar chart of the review.
struct TCount {
    std::string Label;
    int Count = 0;
};

// "indicative present", "subjunctive imperfect", "gerund", "imperative", ...: mood and
// tense together, since two moods have a present and an imperfect.
std::string TenseLabel(TMood Mood, TTense Tense);

// The mistakes by tense, in the order of the grammar tables; tenses without one are left
// out.
std::vector<TCount> MistakesByTense(const std::vector<TAskedQuestion>& Questions);

// The mistakes by kind of finding, in the order of the kinds, then "no finding" for wrong
// answers none of the rules explains and "skipped"; kinds without one are left out.
std::vector<TCount> MistakesByKind(const std::vector<TAskedQuestion>& Questions);

// What the review calls a question's result: "correct", "false", "skipped" or "waiting";
// followed by ", looked up" when it waited during a look-up ("correct, looked up").
std::string ResultText(const TAskedQuestion& q);

// The expected answer as the review shows it: none while the question waits for its
// answer, which it would give away.
std::string ShownExpected(const TAskedQuestion& q);

// A field as the CSV holds it. One that a spreadsheet would run as a formula (beginning
// with =, +, -, @, a tab or a carriage return) gets an apostrophe in front, as is common
// practice against CSV injection; then it is quoted as RFC 4180 says when it holds a comma,
// a quote, a line end, or blanks at either end (which a spreadsheet would otherwise trim).
std::string CsvField(std::string_view Field);

// The record as CSV: a header row, then one row per question; lines end in CR LF. A slot
// without number and person (infinitive, gerund, participle) leaves both fields empty.
std::string ReviewCsv(const std::vector<TAskedQuestion>& Questions);

// The questions to practise (verb and slot): those answered wrongly or skipped, one each,
// in a new random order drawn from the exercise's random source.
std::vector<TAskedQuestion> PracticeQuestions(TEngine& Engine,
                                              const std::vector<TAskedQuestion>& Questions);

} // namespace quil
