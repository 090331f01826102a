// The record of an exercise, its score, the counts of its mistakes, its CSV text and the
// practice exercise made of its mistakes.
#include "conj_file.h"
#include "fixture.h"
#include "question.h"
#include "review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <set>

using namespace quil;

namespace {

TQuestionSlot Slot(const char* mood, const char* tense, const char* number = "singular",
                   const char* person = "1st person", const char* form = "affirmative",
                   const char* gender = "masculine") {
    return {mood, tense, form, number, person, gender};
}

const TVerb hablar{"hablar", "to speak", 'R'};
const TVerb pensar{"pensar", "to think", 'I'};

// A record built the way the exercise feeds it. Each row: the question asked, then what
// became of it: 'c' right, 'w' wrong with the finding, 's' skipped (Question pressed
// again, or the exercise ended while it was pending).
struct Row {
    TVerb verb;
    TQuestionSlot slot;
    char what;
    TFindingKind kind = TFindingKind::None;
};

TExerciseRecord Record(const std::vector<Row>& rows) {
    TExerciseRecord r;
    r.NewExercise();
    int n = 0;
    for (const Row& row : rows) {
        const std::string id = std::to_string(++n);
        r.Asked(row.verb, row.slot, "question " + id, "expected " + id);
        if (row.what == 'c') {
            r.Answered("expected " + id, true, {});
        } else if (row.what == 'w') {
            r.Answered("typed " + id, false,
                       {row.kind, row.kind == TFindingKind::None ? "" : "finding " + id});
        }
    }
    return r;
}

} // namespace

TEST(ExerciseRecord, KeepsEachQuestionAndWhatBecameOfIt) {
    TExerciseRecord r =
        Record({{hablar, Slot("indicative", "present"), 'c'},
                {pensar, Slot("indicative", "preterite"), 'w', TFindingKind::StemChange},
                {hablar, Slot("subjunctive", "present"), 's'},
                {pensar, Slot("participle", "gerund", "-", "-"), 's'}});
    const auto& q = r.Questions();
    ASSERT_EQ(q.size(), 4u);
    EXPECT_EQ(q[0].Text, "question 1");
    EXPECT_TRUE(q[0].Answered && q[0].Correct);
    EXPECT_EQ(q[1].Verb, pensar);
    EXPECT_EQ(q[1].Slot, Slot("indicative", "preterite"));
    EXPECT_EQ(q[1].Typed, "typed 2");
    EXPECT_EQ(q[1].Expected, "expected 2");
    EXPECT_EQ(q[1].Finding, (TFinding{TFindingKind::StemChange, "finding 2"}));
    EXPECT_EQ(ResultText(q[1]), "false");
    // Skipped in the middle, and pending when the exercise ended, alike.
    for (int i : {2, 3}) {
        EXPECT_FALSE(q[i].Answered);
        EXPECT_EQ(q[i].Typed, "");
        EXPECT_EQ(ResultText(q[i]), "skipped");
    }
    EXPECT_EQ(ResultText(q[0]), "correct");
}

TEST(ExerciseRecord, SurvivesTheResetUntilTheNextFirstQuestion) {
    TExerciseRecord r = Record({{hablar, Slot("indicative", "present"), 'w'},
                                {hablar, Slot("indicative", "future"), 'c'}});
    r.NewExercise(); // the activation after the end message
    r.NewExercise(); // and another, before anything was asked
    ASSERT_EQ(r.Questions().size(), 2u);
    // An answer without a question of the new exercise changes nothing.
    r.Answered("x", false, {});
    EXPECT_EQ(r.Questions()[1].Typed, "expected 2");
    r.Asked(pensar, Slot("subjunctive", "imperfect"), "new", "pensara");
    ASSERT_EQ(r.Questions().size(), 1u);
    EXPECT_EQ(r.Questions()[0].Text, "new");
    // A question is answered once: the second check is not recorded.
    r.Answered("pensara", true, {});
    r.Answered("other", false, {});
    EXPECT_TRUE(r.Questions()[0].Correct);
    EXPECT_EQ(r.Questions()[0].Typed, "pensara");
}

TEST(ReviewScore, CountsAndRateCutAsTheSuccessBox) {
    struct Case {
        int correct, total;
        const char* text;
    };
    const Case cases[] = {
        {14, 20, "14 of 20 correct, 70%"}, {2, 3, "2 of 3 correct, 66.66%"},
        {1, 3, "1 of 3 correct, 33.33%"},  {5, 8, "5 of 8 correct, 62.5%"},
        {0, 4, "0 of 4 correct, 0%"},      {29, 100, "29 of 100 correct, 28.99%"},
        {1, 1, "1 of 1 correct, 100%"},
    };
    for (const Case& c : cases) {
        std::vector<Row> rows;
        for (int i = 0; i < c.total; ++i) {
            rows.push_back({hablar, Slot("indicative", "present"), i < c.correct ? 'c' : 's'});
        }
        EXPECT_EQ(ScoreText(Record(rows).Questions()), c.text);
    }
    EXPECT_EQ(ScoreText({}), "No question was asked.");
}

TEST(ReviewCounts, MistakesByTenseKeepTheTwoPresentsApart) {
    const TExerciseRecord r = Record({
        {hablar, Slot("subjunctive", "present"), 'w'},
        {hablar, Slot("indicative", "present"), 'w'},
        {pensar, Slot("indicative", "present"), 's'},
        {pensar, Slot("indicative", "present"), 'c'},
        {hablar, Slot("subjunctive", "imperfect"), 'c'},
        {hablar, Slot("indicative", "imperfect"), 'w'},
        {hablar, Slot("imperative", "imperative", "plural"), 'w'},
        {hablar, Slot("participle", "past participle", "-", "-"), 'w'},
    });
    const std::vector<TCount> counts = MistakesByTense(r.Questions());
    std::vector<std::pair<std::string, int>> got;
    for (const TCount& c : counts) {
        got.emplace_back(c.Label, c.Count);
    }
    const std::vector<std::pair<std::string, int>> want = {{"past participle", 1},
                                                           {"imperative", 1},
                                                           {"indicative present", 2},
                                                           {"indicative imperfect", 1},
                                                           {"subjunctive present", 1}};
    EXPECT_EQ(got, want);
}

TEST(ReviewCounts, MistakesByKindOfFinding) {
    using K = TFindingKind;
    const TExerciseRecord r = Record({
        {hablar, Slot("indicative", "present"), 'w', K::Accent},
        {hablar, Slot("indicative", "present"), 'w', K::StemChange},
        {hablar, Slot("indicative", "present"), 'w', K::Accent},
        {hablar, Slot("indicative", "present"), 'w', K::None},
        {hablar, Slot("indicative", "present"), 's'},
        {hablar, Slot("indicative", "present"), 'c'},
        {hablar, Slot("indicative", "present"), 'w', K::SeForm},
    });
    std::vector<std::pair<std::string, int>> got;
    for (const TCount& c : MistakesByKind(r.Questions())) {
        got.emplace_back(c.Label, c.Count);
    }
    const std::vector<std::pair<std::string, int>> want = {
        {"accents", 2}, {"stem change", 1}, {"-se form", 1}, {"no finding", 1}, {"skipped", 1}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(
        MistakesByKind(Record({{hablar, Slot("indicative", "present"), 'c'}}).Questions()).empty());
}

TEST(ReviewCsv, FieldsQuotedAsRfc4180) {
    struct Case {
        const char* field;
        const char* written;
    };
    const Case cases[] = {
        {"hablo", "hablo"},
        {"", ""},
        {"hablar, present, 1st pers sg", "\"hablar, present, 1st pers sg\""},
        {"\"no\" is missing", "\"\"\"no\"\" is missing\""},
        {"two\r\nlines", "\"two\r\nlines\""},
        {"yo hablo ", "\"yo hablo \""},
        {" yo hablo", "\" yo hablo\""},
        {"yo  hablo", "yo  hablo"},
        {"pensé", "pensé"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
    }
}

TEST(ReviewCsv, HeaderAndOneRowAQuestion) {
    TExerciseRecord r;
    r.Asked(pensar, Slot("indicative", "present", "singular", "3rd person"),
            "pensar, present, 3rd pers sg", "él piensa");
    r.Answered("él pensa", false,
               {TFindingKind::StemChange, "pensar changes its stem here: e > ie"});
    r.Asked(hablar, Slot("participle", "gerund", "-", "-", "negative", "feminine"),
            "hablar, gerund, fem (negative)", "no hablando");
    EXPECT_EQ(ReviewCsv(r.Questions()),
              "No.,Question,Verb,Mood,Tense,Form,Number,Person,Gender,Answer,Expected "
              "answer,Result,Finding\r\n"
              "1,\"pensar, present, 3rd pers sg\",pensar,indicative,present,affirmative,"
              "singular,3rd person,masculine,él pensa,él piensa,false,pensar changes its stem "
              "here: e > ie\r\n"
              "2,\"hablar, gerund, fem (negative)\",hablar,participle,gerund,negative,-,-,"
              "feminine,,no hablando,skipped,\r\n");
    EXPECT_EQ(ReviewCsv({}), "No.,Question,Verb,Mood,Tense,Form,Number,Person,Gender,Answer,"
                             "Expected answer,Result,Finding\r\n");
}

TEST(Practice, ExactlyTheMistakesOnceEachInANewOrder) {
    std::vector<Row> rows;
    const char* tenses[] = {"present", "imperfect", "preterite", "future", "conditional"};
    for (int i = 0; i < 10; ++i) {
        rows.push_back(
            {i % 2 ? pensar : hablar,
             Slot("indicative", tenses[i % 5], i < 5 ? "singular" : "plural", "2nd person",
                  i % 3 ? "affirmative" : "negative", i % 4 ? "masculine" : "feminine"),
             i % 3 == 0 ? 'c' : (i % 3 == 1 ? 'w' : 's')});
    }
    const TExerciseRecord r = Record(rows);
    std::multiset<std::string> mistakes;
    auto key = [](const TAskedQuestion& q) {
        return q.Verb.Infinitive + "|" + q.Slot.Mood + "|" + q.Slot.Tense + "|" + q.Slot.Form +
               "|" + q.Slot.Number + "|" + q.Slot.Person + "|" + q.Slot.Gender;
    };
    std::vector<std::string> inRecordOrder;
    for (const TAskedQuestion& q : r.Questions()) {
        if (!q.Correct) {
            mistakes.insert(key(q));
            inRecordOrder.push_back(key(q));
        }
    }
    ASSERT_EQ(mistakes.size(), 6u);
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Randomize(seed);
        const std::vector<TAskedQuestion> practice = PracticeQuestions(r.Questions());
        std::multiset<std::string> got;
        std::vector<std::string> order;
        for (const TAskedQuestion& p : practice) {
            got.insert(key(p));
            order.push_back(key(p));
            // A question still to be asked: nothing of the old answer comes along.
            EXPECT_FALSE(p.Answered);
            EXPECT_EQ(p.Typed, "");
        }
        EXPECT_EQ(got, mistakes) << seed;
        orders.insert(order);
    }
    // The order is drawn anew: 20 seeds give more than the record's own order.
    EXPECT_GT(orders.size(), 5u);
    // No mistakes, no practice; a single one is practised alone, whatever the length.
    EXPECT_TRUE(
        PracticeQuestions(Record({{hablar, Slot("indicative", "present"), 'c'}}).Questions())
            .empty());
    EXPECT_EQ(PracticeQuestions(Record({{hablar, Slot("indicative", "present"), 's'}}).Questions())
                  .size(),
              1u);
}

// A missed question asked again by its slot reads and expects what the draw gave.
TEST(Practice, SlotQuestionRepeatsTheDrawnQuestion) {
    TempDataDir dir;
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    ConjFileName.clear();
    const TVerb amar{"amar", "", 'T'};
    OpenConjFile(amar);
    TQuestionOptions o;
    o.Imp = o.Part = o.Neg = o.Fem = true;
    Randomize(7);
    for (int i = 0; i < 200; ++i) {
        std::string text, expected, again, againExpected;
        TQuestionSlot slot;
        MakeQuestion(amar, amar, o, text, expected, &slot);
        SlotQuestion(amar, amar, slot, o, again, againExpected);
        EXPECT_EQ(again, text);
        EXPECT_EQ(againExpected, expected);
        EXPECT_EQ("amar, " + SlotText(slot.Mood, slot.Tense, slot.Form, slot.Number, slot.Person,
                                      slot.Gender, o.NoInd, o.NoAff),
                  text);
    }
}
