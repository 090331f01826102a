// The item key of a form, the outcome and grade of an answer, and the state of an item
// after its answers.
#include "conjugate.h"
#include "exercise.h"
#include "fixture.h"
#include "recall.h"
#include "rules.h"
#include "se_form.h"
#include "table.h"

#include <gtest/gtest.h>

#include <set>

using namespace quil;

namespace {

// The dash stands for the number and person of a form that has neither. The gender can be left out
// because it never reaches the key: the feminine rows below read like the masculine ones.
TQuestionSlot Slot(const char* mood, const char* tense, const char* form, const char* number,
                   const char* person, const char* gender = "masculine") {
    return QuestionSlotOf(mood, tense, form, number, person, gender);
}

} // namespace

// The texts are a file format: these rows must never change.
TEST(ItemKey, TheTextOfTheKeys) {
    // A key is mood_tense, a slash, then P with a digit for the number (1 singular, 2 plural) and
    // one for the person, so plural 3rd person gives P23. The participle forms drop the mood and
    // use P00. A negative form leaves no trace except in the imperative, where the form is a third
    // part.
    struct TCase {
        TQuestionSlot Slot;
        const char* Key;
    } cases[] = {
        {Slot("indicative", "preterite", "affirmative", "plural", "3rd person"),
         "indicative_preterite/P23"},
        {Slot("indicative", "present", "negative", "singular", "1st person", "feminine"),
         "indicative_present/P11"},
        {Slot("subjunctive", "imperfect", "affirmative", "plural", "2nd person"),
         "subjunctive_imperfect/P22"},
        {Slot("participle", "gerund", "negative", "-", "-", "feminine"), "gerund/P00"},
        {Slot("participle", "past participle", "affirmative", "-", "-"), "past_participle/P00"},
        {Slot("imperative", "imperative", "affirmative", "singular", "2nd person"),
         "imperative/P12/affirmative"},
        {Slot("imperative", "imperative", "negative", "plural", "3rd person", "feminine"),
         "imperative/P23/negative"},
    };
    for (const TCase& c : cases) {
        EXPECT_EQ(ItemSlotKey(c.Slot), c.Key) << c.Slot.Section << " " << c.Slot.Key;
    }
}

// Goes through each stored slot in both forms and genders. The set holds the distinct keys, while
// the counter holds the combinations that led to them.
TEST(ItemKey, EverySlotComesBackFromItsKeyAndGenderMakesNoOtherItem) {
    std::set<std::string> keys;
    int slots = 0;
    for (const TSlot& s : AllSlots()) {
        for (const TForm f : AllForms) {
            for (const TGender g : AllGenders) {
                const TQuestionSlot slot{s, f, g};
                const std::string key = ItemSlotKey(slot);
                // This slot has no key, so it has to leave the loop before the parse below and
                // before either count.
                if (s.Mood == TMood::Imperative && s.Key == "P11") {
                    EXPECT_EQ(key, "") << "the imperative has no 1st person singular";
                    continue;
                }
                ASSERT_FALSE(key.empty()) << s.Section << " " << s.Key;
                const std::optional<TQuestionSlot> back = SlotOfItemKey(key);
                // The result is dereferenced next, so an empty one must end the test here.
                ASSERT_TRUE(back) << key;
                EXPECT_EQ(std::tie(back->Mood, back->Tense, back->Number, back->Person),
                          std::tie(slot.Mood, slot.Tense, slot.Number, slot.Person))
                    << key;
                // Outside the imperative the key does not hold the form, so a negative slot comes
                // back as affirmative.
                EXPECT_EQ(back->Form, s.Mood == TMood::Imperative ? slot.Form : TForm::Affirmative)
                    << key;
                keys.insert(key);
                ++slots;
            }
        }
    }
    // 51 stored slots less the imperative's "n/a"; its five persons count twice, as both
    // form kinds.
    EXPECT_EQ(keys.size(), 51u - 1u + 5u);
    // Fifty slots have a key, each met in two forms and two genders. The 45 outside the imperative
    // give one key for their four combinations and the five imperative persons give two, hence 200
    // visits but 55 keys.
    EXPECT_EQ(slots, 50 * 4);
}

TEST(ItemKey, TextsThatAreNoKey) {
    // Near misses, each wrong in one respect: a part left out, a person out of range, a form where
    // none belongs or missing where it is needed, an unknown tense, a shortened word, another
    // letter case. Parsing is exact and repairs nothing.
    for (const char* text :
         {"", "indicative_preterite", "indicative_preterite/", "indicative_preterite/P14",
          "indicative_preterite/P13/negative", "indicative_pluperfect/P13", "gerund/P11",
          "imperative/P11/affirmative", "imperative/P12", "imperative/P12/neg",
          "Indicative_preterite/P13", "indicative_preterite/p13"}) {
        EXPECT_FALSE(SlotOfItemKey(text)) << text;
    }
}

TEST(ItemKey, TheTextTheLearnerReads) {
    // The indicative is not named, the subjunctive is. In the imperative only the negative is
    // pointed out.
    EXPECT_EQ(ItemText({"hablar", "indicative_preterite/P23"}), "hablar, preterite, 3rd pers pl");
    EXPECT_EQ(ItemText({"pensar", "subjunctive_present/P11"}),
              "pensar, subjunctive present, 1st pers sg");
    EXPECT_EQ(ItemText({"dar", "imperative/P12/negative"}),
              "dar, imperative, 2nd pers sg (negative)");
    EXPECT_EQ(ItemText({"dar", "imperative/P12/affirmative"}), "dar, imperative, 2nd pers sg");
    EXPECT_EQ(ItemText({"amar", "gerund/P00"}), "amar, gerund");
    // A key that cannot be parsed is shown as it stands, so the learner still gets a text.
    EXPECT_EQ(ItemText({"amar", "nonsense"}), "amar, nonsense");
}

TEST(Outcome, NamesAndGrades) {
    struct TCase {
        TOutcome Outcome;
        const char* Name;
        TGrade Grade;
    } cases[] = {
        {TOutcome::Exact, "exact", TGrade::Good},
        {TOutcome::Accepted, "accepted", TGrade::Hard},
        {TOutcome::Wrong, "wrong", TGrade::Again},
        {TOutcome::Skipped, "skipped", TGrade::Again},
        {TOutcome::Revealed, "revealed", TGrade::Again},
        {TOutcome::LookedUp, "looked up", TGrade::Again},
    };
    // The names are checked in both directions, since a stored name has to lead back to the same
    // outcome.
    for (const TCase& c : cases) {
        EXPECT_EQ(OutcomeName(c.Outcome), c.Name);
        EXPECT_EQ(OutcomeFromName(c.Name), c.Outcome);
        EXPECT_EQ(GradeOf(c.Outcome), c.Grade) << c.Name;
    }
    // Names match by exact letter case, and an unknown or empty one gives no outcome instead of a
    // default.
    EXPECT_FALSE(OutcomeFromName("Exact"));
    EXPECT_FALSE(OutcomeFromName(""));
}

// The outcomes as an exercise gives them: exact, the -se form accepted by option, a wrong
// answer with its finding, a skipped question.
TEST(Outcome, OfTheQuestionsOfAnExercise) {
    TempDataDir dir;
    dir.Write("verbs.txt", "amar           T to love\n");
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    TExercise ex;
    ex.ReadCatalogue(dir.Path());
    // The second answer below counts as accepted because of this option.
    ex.SetFlag(&TExerciseSettings::AcceptSe, true);
    const TQuestionSlot imperfect =
        Slot("subjunctive", "imperfect", "affirmative", "singular", "1st person");
    // Four copies of one question, so the expected answer is the same whatever order the practice
    // takes them in.
    std::vector<TAskedQuestion> list(4);
    for (TAskedQuestion& q : list) {
        q.Verb = ex.Verbs()[0];
        q.Slot = imperfect;
    }
    ex.StartPractice(list);
    ASSERT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Asked);
    // The answers below are written against this text; with another one their outcomes would mean
    // nothing.
    ASSERT_EQ(ex.ExpectedAnswer(), "yo amara");
    ex.Answer("yo amara");
    ex.AskQuestion();
    ex.Answer(SeImperfectForm("yo amara"));
    ex.AskQuestion();
    // Differs from the expected answer in the accent alone, which gives the "accents" finding
    // checked below.
    ex.Answer("yo amára");
    ex.AskQuestion();
    ex.AskQuestion(); // the fourth skipped; the exercise ends
    ASSERT_EQ(ex.Asked().size(), 4u);
    const TOutcome expected[] = {TOutcome::Exact, TOutcome::Accepted, TOutcome::Wrong,
                                 TOutcome::Skipped};
    for (std::size_t i = 0; i < 4; ++i) {
        EXPECT_EQ(OutcomeOf(ex.Asked()[i]), expected[i]) << i;
    }

    // The time is handed in and not read from a clock, so it can be compared exactly. The slot is
    // stored as its item key.
    const TAnswerRecord wrong = AnswerRecord(ex.Asked()[2], 1234);
    EXPECT_EQ(wrong.Time, 1234);
    EXPECT_EQ(wrong.Verb, "amar");
    EXPECT_EQ(wrong.Slot, "subjunctive_imperfect/P11");
    EXPECT_EQ(wrong.Expected, "yo amara");
    EXPECT_EQ(wrong.Typed, "yo amára");
    EXPECT_EQ(wrong.Outcome, TOutcome::Wrong);
    EXPECT_EQ(wrong.Finding, "accents");
    EXPECT_FALSE(wrong.FindingText.empty());
    const TAnswerRecord skipped = AnswerRecord(ex.Asked()[3], 1234);
    EXPECT_EQ(skipped.Outcome, TOutcome::Skipped);
    EXPECT_EQ(skipped.Typed, "");
    EXPECT_EQ(skipped.Finding, "");
}

// The reference sequence again, as answers at times: the state follows the model day by day.
TEST(ItemState, FollowsTheModelThroughAnswersAtTimes) {
    const TFsrsParams p;
    const TMillis start = 1'767'225'600'000; // 2026-01-01 00:00 UTC
    const int grades[] = {1, 3, 3, 3, 3, 3};
    // Days before each answer. The second answer falls on the same day as the first.
    const int gaps[] = {0, 0, 1, 3, 8, 21};
    TItemState s;
    TMillis t = start;
    // With the odd steps adding an hour, the answers fall at 0h, 1h, 1d 1h, 4d 2h, 12d 2h and 33d
    // 3h. The whole days between them are still those of the gaps.
    for (int i = 0; i < 6; ++i) {
        // A few hours into the day: whole days count, not the hours.
        t += gaps[i] * MillisPerDay + (i % 2) * 3'600'000;
        s = ReviewItem(s, static_cast<TGrade>(grades[i]), t, p);
    }
    EXPECT_NEAR(s.Stability, 53.62691, 1e-4);
    EXPECT_NEAR(s.Difficulty, 6.3574867, 1e-4);
    EXPECT_EQ(s.Reviews, 6);
    EXPECT_EQ(s.Lapses, 0); // the first answer's Again is no lapse: nothing was known yet
    EXPECT_EQ(s.LastReview, t);
    EXPECT_EQ(s.Due, t + static_cast<TMillis>(NextInterval(p, s.Stability, 0.9)) * MillisPerDay);
    // Stability is the time after which recall has fallen to 0.9. The elapsed time is not cut to
    // whole days here, unlike in a review: 53 days in place of 53.63 would miss the tolerance.
    EXPECT_NEAR(
        ItemRetrievability(s, s.LastReview + static_cast<TMillis>(s.Stability * MillisPerDay), p),
        0.9, 1e-6);
}

TEST(ItemState, DaysAreWholeAndAClockSetBackIsTheSameDay) {
    const TMillis t = 1'767'225'600'000;
    const TItemState first = ReviewItem({}, TGrade::Good, t);
    EXPECT_EQ(first.Due, t + 2 * MillisPerDay); // S0(Good) = 2.3065, two days
    // An item never answered has a retrievability of zero, whatever the time.
    EXPECT_EQ(ItemRetrievability({}, t), 0.0);

    const TFsrsParams p;
    // The model is asked directly for 0 and 1 elapsed days, which gives the values ReviewItem must
    // reach from timestamps.
    const TMemory sameDay = NextMemory(p, {first.Stability, first.Difficulty}, TGrade::Again, 0);
    const TMemory nextDay = NextMemory(p, {first.Stability, first.Difficulty}, TGrade::Again, 1);
    // Were the two equal, the table below could not tell the same day from the next.
    ASSERT_NE(sameDay.Stability, nextDay.Stability);
    struct TCase {
        // Offset from the first answer. One millisecond short of a day is still day 0, a full day
        // is day 1, and five days back counts as 0, not as -5.
        TMillis Later;
        double Stability;
    } cases[] = {
        {MillisPerDay - 1, sameDay.Stability},
        {MillisPerDay, nextDay.Stability},
        {-5 * MillisPerDay, sameDay.Stability},
    };
    for (const TCase& c : cases) {
        // Each case starts again from the first state, so the counts below do not add up over the
        // cases.
        const TItemState s = ReviewItem(first, TGrade::Again, t + c.Later);
        EXPECT_DOUBLE_EQ(s.Stability, c.Stability) << c.Later;
        // The item was known after the Good, so this Again is a lapse, even on the same day.
        EXPECT_EQ(s.Lapses, 1);
        EXPECT_EQ(s.Reviews, 2);
        // Due counts from the time of this answer even when the clock went back: at -5 days it is
        // t - 4 days, before the first answer.
        EXPECT_EQ(s.Due, t + c.Later + MillisPerDay);
    }
}
