// What a screen reader is given to say when a question is asked and when it is answered.
#include "spoken.h"

#include <gtest/gtest.h>

using namespace quil;

TEST(Spoken, QuestionNumber) {
    EXPECT_EQ(QuestionNumberText(3, 20), "Question 3 / 20");
    EXPECT_EQ(QuestionNumberText(10, 10), "Question 10 / 10");
}

TEST(Spoken, Question) {
    const struct {
        const char* Number;
        const char* Question;
        const char* Before;
        const char* Heard;
    } cases[] = {
        {"Question 3 / 20", "pensar, conditional, 1st pers sg", "",
         "Question 3 / 20: pensar, conditional, 1st pers sg"},
        // What the finding line still says of the skipped question comes first.
        {"Question 4 / 20", "amar, gerund", "Skipped: yo hablé",
         "Skipped: yo hablé. Question 4 / 20: amar, gerund"},
        {"Question 4 / 20", "amar, gerund", "Skipped: yo hablé.",
         "Skipped: yo hablé. Question 4 / 20: amar, gerund"},
        // No question text: the number alone, never a dangling colon.
        {"Question 1 / 10", "", "", "Question 1 / 10"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenQuestion(c.Number, c.Question, c.Before), c.Heard) << c.Heard;
    }
}

TEST(Spoken, Verdict) {
    const struct {
        const char* Verdict;
        const char* Finding;
        const char* Heard;
    } cases[] = {
        {"Correct answer!", "", "Correct answer!"},
        {"False! Correct answer is: yo pienso", "pensar changes its stem here: e > ie",
         "False! Correct answer is: yo pienso. pensar changes its stem here: e > ie"},
        // A wrong answer that no rule explains: the verdict alone, no trailing mark.
        {"False! Correct answer is: yo pienso", "", "False! Correct answer is: yo pienso"},
        // An empty verdict (a new exercise) says nothing.
        {"", "", ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SpokenVerdict(c.Verdict, c.Finding), c.Heard) << c.Heard;
    }
}

TEST(Spoken, ResultMarksAsWords) {
    TAskedQuestion q;
    q.Verdict = TVerdict::Correct;
    EXPECT_EQ(SpokenResult(q), "correct");
    q.Verdict = TVerdict::False;
    EXPECT_EQ(SpokenResult(q), "wrong");
    q.Verdict = TVerdict::Skipped;
    EXPECT_EQ(SpokenResult(q), "skipped");
    q.Verdict = TVerdict::Pending;
    EXPECT_EQ(SpokenResult(q), "waiting");
}

TEST(Spoken, MistakeCounts) {
    EXPECT_EQ(MistakeCountText({"indicative imperfect", 1}), "indicative imperfect: 1 mistake");
    EXPECT_EQ(MistakeCountText({"stem change", 2}), "stem change: 2 mistakes");
    EXPECT_EQ(MistakeCountText({"skipped", 12}), "skipped: 12 mistakes");
}
