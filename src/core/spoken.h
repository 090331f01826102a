// What a screen reader is given to say as an exercise moves on. The windows show these
// texts in separate boxes; a learner who cannot see them hears them put together, in the
// order that matters: what changed first.
#pragma once

#include "exercise.h"
#include "review.h"

#include <string>
#include <string_view>

namespace quil {

// The line above the question: "Question 3 / 20".
std::string QuestionNumberText(int Number, int Total);

// Heard when a question is asked: what the finding line still says of the question
// before (it may tell a skipped question's answer), then the number and the question:
// "Question 3 / 20: pensar, conditional, 1st pers sg".
std::string SpokenQuestion(std::string_view NumberText, std::string_view Question,
                           std::string_view Before);

// Heard after an answer: the verdict, then the finding when there is one:
// "False! Correct answer is: yo pienso. pensar changes its stem here: e > ie".
std::string SpokenVerdict(std::string_view Verdict, std::string_view Finding);

// The review's mark of a question as a word: "correct", "wrong" or "skipped".
std::string SpokenResult(const TAskedQuestion& q);

// A bar of the review's charts as words: "indicative imperfect: 1 mistake".
std::string MistakeCountText(const TCount& Count);

} // namespace quil
