// The draw of due forms: the items the settings allow, their order by memory, and the
// questions they make.
#include "conjugate.h"
#include "due.h"
#include "fixture.h"
#include "question.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <regex>
#include <set>

using namespace quil;

namespace {

// The settings with the irregular verbs alone.
TExerciseSettings OnlyIrregular(TExerciseSettings s) {
    s.Regular = s.SemiIrregular = false;
    return s;
}

std::string Line(const std::string& infinitive, char cls) {
    return infinitive + std::string(15 - infinitive.size(), ' ') + cls + " meaning\n";
}

// amar (T), hablar (R) twice, buscar (s), and estar (I) whose every form is "n/a".
class DueTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("verbs.txt", Line("amar", 'T') + Line("hablar", 'R') + Line("buscar", 's') +
                                   Line("estar", 'I') + Line("hablar", 'R'));
        dir.Write("verbs/amar.ini", RegularConjText("am"));
        dir.Write("verbs/explicar.ini", RegularConjText("explic"));
        dir.Write("verbs/estar.ini",
                  std::regex_replace(RegularConjText("est"), std::regex("=.*"), "=n/a"));
        ReadVerbs(dir.Path(), verbs, count);
    }
    TempDataDir dir;
    TVerbs verbs;
    int count = 0;
    TEngine engine;
    const TMillis now = 1'767'225'600'000;
};

int CountOf(const std::vector<TItemKey>& items, const std::string& verb) {
    return static_cast<int>(std::count_if(items.begin(), items.end(),
                                          [&](const TItemKey& i) { return i.Verb == verb; }));
}

} // namespace

TEST_F(DueTest, TheItemsTheSettingsAllow) {
    struct TCase {
        const char* Name;
        void (*Set)(TExerciseSettings&);
        int PerVerb;
    } cases[] = {
        {"defaults: indicative and subjunctive", [](TExerciseSettings&) {}, 5 * 6 + 2 * 6},
        {"without vosotros", [](TExerciseSettings& o) { o.NoVosotros = true; }, 5 * 5 + 2 * 5},
        {"imperative, both form kinds, and participles",
         [](TExerciseSettings& o) {
             o.ExInd = o.ExSubj = false;
             o.ExImp = o.ExPart = o.ExNeg = true;
         },
         5 * 2 + 2},
        {"negative imperative only",
         [](TExerciseSettings& o) {
             o.ExInd = o.ExSubj = o.ExAff = false;
             o.ExImp = o.ExNeg = true;
         },
         5},
        {"one tense: the preterite",
         [](TExerciseSettings& o) {
             o.ExTenses = {};
             o.ExTenses.Set(TMood::Indicative, TTense::Preterite, true);
         },
         6},
        // Gender makes no other item.
        {"both genders", [](TExerciseSettings& o) { o.ExFem = true; }, 5 * 6 + 2 * 6},
    };
    for (const TCase& c : cases) {
        TExerciseSettings o;
        c.Set(o);
        const std::vector<TItemKey> items = SelectionItems(count, verbs, o);
        EXPECT_EQ(items.size(), static_cast<std::size_t>(4 * c.PerVerb)) << c.Name;
        EXPECT_EQ(CountOf(items, "hablar"), c.PerVerb) << c.Name << ": a verb twice is one";
        std::set<TItemKey> unique(items.begin(), items.end());
        EXPECT_EQ(unique.size(), items.size()) << c.Name;
        for (const TItemKey& i : items) {
            EXPECT_TRUE(SlotOfItemKey(i.Slot)) << i.Slot;
            EXPECT_EQ(i.Slot.find("imperative/P11"), std::string::npos);
        }
    }
    // The verb classes: the irregular estar alone.
    const std::vector<TItemKey> irregular =
        SelectionItems(count, verbs, OnlyIrregular(TExerciseSettings()));
    EXPECT_EQ(CountOf(irregular, "estar"), 42);
    EXPECT_EQ(irregular.size(), 42u);
}

TEST_F(DueTest, DueFirstLeastRememberedFirstThenNewThenTheRest) {
    const std::vector<TItemKey> items = SelectionItems(count, verbs, TExerciseSettings());
    // Four items seen: two due (one long forgotten), one not yet due, one due but outside the
    // selection, which plays no part.
    const TItemKey overdue = {"hablar", "indicative_present/P11"};
    const TItemKey due = {"amar", "subjunctive_imperfect/P23"};
    const TItemKey later = {"buscar", "indicative_preterite/P11"};
    const TItemKey outside = {"amar", "imperative/P12/affirmative"};
    TItemStates states;
    states[overdue] = ReviewItem({}, TGrade::Again, now - 30 * MillisPerDay);
    states[due] = ReviewItem({}, TGrade::Good, now - 2 * MillisPerDay);
    states[later] = ReviewItem({}, TGrade::Good, now - MillisPerDay);
    states[outside] = ReviewItem({}, TGrade::Again, now - 60 * MillisPerDay);
    ASSERT_LE(states[due].Due, now);
    ASSERT_GT(states[later].Due, now);
    ASSERT_LT(ItemRetrievability(states[overdue], now), ItemRetrievability(states[due], now));

    engine.seed(7);
    const std::vector<TItemKey> order = DueOrder(engine, items, states, now);
    ASSERT_EQ(order.size(), items.size());
    EXPECT_EQ(order[0], overdue);
    EXPECT_EQ(order[1], due);
    EXPECT_EQ(order.back(), later);
    EXPECT_EQ(std::find(order.begin(), order.end(), outside), order.end());
    std::set<TItemKey> all(order.begin(), order.end());
    EXPECT_EQ(all.size(), items.size());
    // The new items come in an order of the random source: a seed gives it again.
    engine.seed(7);
    EXPECT_EQ(DueOrder(engine, items, states, now), order);
    engine.seed(8);
    EXPECT_NE(DueOrder(engine, items, states, now), order);
    // Nothing seen: only new items, and nothing due.
    engine.seed(7);
    const std::vector<TItemKey> fresh = DueOrder(engine, items, {}, now);
    EXPECT_EQ(std::set<TItemKey>(fresh.begin(), fresh.end()), all);
}

TEST(DueSlot, FormAndGenderWithinTheSettings) {
    TExerciseSettings neg;
    neg.ExAff = false;
    neg.ExNeg = true;
    neg.ExMasc = false;
    neg.ExFem = true;
    TEngine engine(1);
    for (int i = 0; i < 20; ++i) {
        const auto s = ItemQuestionSlot(engine, "indicative_present/P13", neg);
        ASSERT_TRUE(s);
        EXPECT_EQ(s->Form, TForm::Negative);
        EXPECT_EQ(s->Gender, TGender::Feminine);
        EXPECT_EQ(s->Person, TPerson::Third);
        // The imperative keeps the form kind of its key.
        EXPECT_EQ(ItemQuestionSlot(engine, "imperative/P12/affirmative", neg)->Form,
                  TForm::Affirmative);
    }
    TExerciseSettings both;
    both.ExNeg = both.ExFem = true;
    std::set<std::string> seen;
    for (int i = 0; i < 50; ++i) {
        const auto s = ItemQuestionSlot(engine, "gerund/P00", both);
        seen.insert(std::string(Term(s->Form)) + " " + std::string(Term(*s->Gender)));
    }
    EXPECT_EQ(seen.size(), 4u);
    EXPECT_FALSE(ItemQuestionSlot(engine, "gerund/P11", both));
}

TEST_F(DueTest, QuestionsOfADueDrill) {
    const TItemKey due = {"buscar", "indicative_present/P11"};
    const TItemKey blank = {"estar", "indicative_present/P11"};
    TItemStates states;
    states[due] = ReviewItem({}, TGrade::Again, now - 10 * MillisPerDay);
    states[blank] = ReviewItem({}, TGrade::Again, now - 20 * MillisPerDay);
    engine.seed(3);
    const std::vector<TAskedQuestion> qs =
        DueQuestions(engine, dir.Path(), count, verbs, TExerciseSettings(), states, now, 12);
    ASSERT_EQ(qs.size(), 12u);
    // estar gives no form: its due item is left out, the next one comes first.
    EXPECT_EQ(qs[0].Verb.Infinitive, "buscar");
    EXPECT_EQ(ItemSlotKey(qs[0].Slot), due.Slot);
    std::set<TItemKey> keys;
    for (const TAskedQuestion& q : qs) {
        EXPECT_NE(q.Verb.Infinitive, "estar");
        keys.insert({q.Verb.Infinitive, ItemSlotKey(q.Slot)});
    }
    EXPECT_EQ(keys.size(), qs.size()) << "each form once";
    EXPECT_TRUE(DueQuestions(engine, dir.Path(), count, verbs, TExerciseSettings(), states, now, 0)
                    .empty());

    // Asked as a practice, the question is the form due, with its answer from the file.
    TExercise ex;
    ex.ReadCatalogue(dir.Path());
    ex.StartPractice(qs);
    ASSERT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Asked);
    EXPECT_EQ(ex.QuestionText(), "buscar, present, 1st pers sg");
    EXPECT_EQ(ex.ExpectedAnswer(), "yo busco");
    EXPECT_EQ(ex.ExTotal(), 12);
}

// "Practise what is due": the due forms of the selection, least remembered first, then new
// ones; forms asked but not due are not asked; nothing due says when the next one is.
TEST_F(DueTest, PracticeOfWhatIsDue) {
    const TItemKey overdue = {"hablar", "indicative_present/P11"};
    const TItemKey due = {"amar", "subjunctive_imperfect/P23"};
    const TItemKey later = {"buscar", "indicative_preterite/P11"};
    const TItemKey outside = {"amar", "imperative/P12/affirmative"};
    TItemStates states;
    states[overdue] = ReviewItem({}, TGrade::Again, now - 30 * MillisPerDay);
    states[due] = ReviewItem({}, TGrade::Good, now - 2 * MillisPerDay);
    states[later] = ReviewItem({}, TGrade::Good, now - MillisPerDay);
    states[outside] = ReviewItem({}, TGrade::Again, now - 60 * MillisPerDay);
    const TExerciseSettings o;

    engine.seed(5);
    TDuePractice p = DuePractice(engine, dir.Path(), count, verbs, o, states, now, 20);
    EXPECT_EQ(p.DueNow, 2);
    EXPECT_FALSE(p.NextDue);
    ASSERT_EQ(p.Questions.size(), 20u);
    EXPECT_EQ((TItemKey{p.Questions[0].Verb.Infinitive, ItemSlotKey(p.Questions[0].Slot)}),
              overdue);
    EXPECT_EQ((TItemKey{p.Questions[1].Verb.Infinitive, ItemSlotKey(p.Questions[1].Slot)}), due);
    for (const TAskedQuestion& q : p.Questions) {
        const TItemKey key{q.Verb.Infinitive, ItemSlotKey(q.Slot)};
        EXPECT_NE(key, later) << "asked before and not due yet";
        EXPECT_NE(key, outside);
    }
    // The length is the number asked for, or all there is: 3 verbs with forms x 42 forms.
    p = DuePractice(engine, dir.Path(), count, verbs, o, states, now, 1000);
    EXPECT_EQ(p.Questions.size(), 3u * 42u - 1u);
    // Only the irregular estar, which has no form: its due form makes no question.
    TItemStates estar;
    estar[{"estar", "indicative_present/P11"}] =
        ReviewItem({}, TGrade::Again, now - 9 * MillisPerDay);
    p = DuePractice(engine, dir.Path(), count, verbs, OnlyIrregular(o), estar, now, 20);
    EXPECT_EQ(p.DueNow, 1);
    EXPECT_TRUE(p.Questions.empty());

    // Nothing due in the selection: the earliest of the forms not due yet.
    TItemStates notYet;
    notYet[later] = states[later];
    notYet[{"amar", "indicative_future/P21"}] = ReviewItem({}, TGrade::Good, now);
    notYet[outside] = states[outside]; // due, but the imperative is not chosen
    p = DuePractice(engine, dir.Path(), count, verbs, o, notYet, now, 20);
    EXPECT_EQ(p.DueNow, 0);
    EXPECT_TRUE(p.Questions.empty());
    ASSERT_TRUE(p.NextDue);
    EXPECT_EQ(*p.NextDue,
              std::min(notYet[later].Due, notYet[{"amar", "indicative_future/P21"}].Due));
    // Nothing asked at all.
    p = DuePractice(engine, dir.Path(), count, verbs, o, {}, now, 20);
    EXPECT_EQ(p.DueNow, 0);
    EXPECT_FALSE(p.NextDue);
    EXPECT_TRUE(p.Questions.empty());
}
