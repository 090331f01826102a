// What the review makes of the record of an exercise (TExercise::Asked): the score, the
// mistakes counted by tense and by kind of finding, the CSV text, and the questions of the
// practice of the mistakes.
#pragma once

#include "exercise.h"

#include <string>
#include <vector>

namespace quil {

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

// The questions to practise (verb and slot): those answered wrongly or skipped, one each,
// in a new random order drawn from the exercise's random source.
std::vector<TAskedQuestion> PracticeQuestions(const std::vector<TAskedQuestion>& Questions);

} // namespace quil
