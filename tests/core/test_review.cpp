// The record of an exercise, its score, the counts of its mistakes, its CSV text and the
// practice exercise made of its mistakes.
#include "conj_file.h"
#include "exercise.h"
#include "fixture.h"
#include "question.h"
#include "review.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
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

// A record as the exercise keeps it. Each row: the question asked, then what became of
// it: 'c' right, 'w' wrong with the finding, 's' skipped (Question pressed again, or the
// exercise ended while it was pending).
struct Row {
    TVerb verb;
    TQuestionSlot slot;
    char what;
    TFindingKind kind = TFindingKind::None;
};

std::vector<TAskedQuestion> Record(const std::vector<Row>& rows) {
    std::vector<TAskedQuestion> r;
    int n = 0;
    for (const Row& row : rows) {
        TAskedQuestion& q = r.emplace_back();
        const std::string id = std::to_string(++n);
        q.Number = n;
        q.Verb = row.verb;
        q.Slot = row.slot;
        q.Text = "question " + id;
        q.Expected = "expected " + id;
        if (row.what == 'c') {
            q.Typed = q.Expected;
            q.Verdict = TVerdict::Correct;
        } else if (row.what == 'w') {
            q.Typed = "typed " + id;
            q.Verdict = TVerdict::False;
            q.Finding = {row.kind, row.kind == TFindingKind::None ? "" : "finding " + id};
        }
    }
    return r;
}

// A line of verbs.txt: the infinitive in characters 1-15, the class letter in 16.
std::string Line(const std::string& infinitive, char cls) {
    return infinitive + std::string(15 - infinitive.size(), ' ') + cls + "\n";
}

// An exercise of 10 questions on amar and pensar, both with regular files.
class RecordTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("verbs.txt", Line("amar", 'T') + Line("pensar", 'I'));
        dir.Write("verbs/amar.ini", RegularConjText("am"));
        dir.Write("verbs/pensar.ini", RegularConjText("pens"));
        ex.ReadCatalogue();
        ex.SetDefaults();
        ex.SetNQuestions(10);
        ex.NewExercise();
        TExercise::Seed(99);
    }
    void Ask() {
        const TAsk ask = ex.AskQuestion();
        ASSERT_EQ(ask.Outcome, TAskOutcome::Asked) << ask.Why;
    }
    TempDataDir dir;
    TExercise ex;
};

} // namespace

// The exercise records each question's slot, the typed answer or the skip, and the finding
// of a false answer; a question pending at the end stays skipped.
TEST_F(RecordTest, KeepsSlotAnswerVerdictAndFinding) {
    Ask();
    ex.Answer(ex.ExpectedAnswer);
    Ask(); // skipped by the next Question
    Ask();
    // Only the capital letters differ: a finding the rules always give.
    std::string shouted = ex.ExpectedAnswer;
    for (char& c : shouted) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ex.Answer(shouted);
    Ask(); // pending when the record is read
    ASSERT_EQ(ex.Asked.size(), 4u);
    const TAskedQuestion& wrong = ex.Asked[2];
    EXPECT_EQ(wrong.Verdict, TVerdict::False);
    EXPECT_EQ(wrong.Typed, shouted);
    EXPECT_EQ(wrong.Finding.Kind, TFindingKind::Capitals);
    EXPECT_EQ(wrong.Finding.Text, "only the capital letters differ");
    EXPECT_EQ(ex.Asked[0].Finding.Kind, TFindingKind::None);
    for (const TAskedQuestion& q : ex.Asked) {
        // The slot is the one the text names.
        EXPECT_EQ(q.Verb.Infinitive + ", " +
                      SlotText(q.Slot.Mood, q.Slot.Tense, q.Slot.Form, q.Slot.Number, q.Slot.Person,
                               q.Slot.Gender, true, true),
                  q.Text);
    }
    EXPECT_EQ(ResultText(ex.Asked[1]), "skipped");
    EXPECT_EQ(ResultText(ex.Asked[3]), "skipped");
    EXPECT_EQ(ScoreText(ex.Asked), "1 of 4 correct, 25%");
}

TEST_F(RecordTest, SurvivesTheResetUntilTheNextFirstQuestion) {
    for (int i = 0; i < 3; ++i) {
        Ask();
    }
    ex.Answer("wrong");
    ex.NewExercise(); // the activation after a box
    ex.NewExercise(); // and another before anything was asked
    ASSERT_EQ(ex.Asked.size(), 3u);
    EXPECT_EQ(ex.Asked[2].Typed, "wrong");
    // Nothing of the new exercise is pending: an answer now changes nothing.
    EXPECT_EQ(ex.Answer("x"), TVerdict::Pending);
    EXPECT_EQ(ex.Asked[2].Typed, "wrong");
    Ask();
    ASSERT_EQ(ex.Asked.size(), 1u);
    EXPECT_EQ(ex.Asked[0].Number, 1);
}

// The practice asks exactly the missed questions, each once, whatever the number of
// questions, with the usual counts; the exercise after it is drawn again.
TEST_F(RecordTest, PracticeAsksTheMistakesOnceEach) {
    for (int i = 0; i < 10; ++i) {
        Ask();
        if (i % 3 == 0) {
            ex.Answer(ex.ExpectedAnswer);
        } else if (i % 3 == 1) {
            ex.Answer("wrong");
        }
    }
    ASSERT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    std::multiset<std::string> missed;
    for (const TAskedQuestion& q : ex.Asked) {
        if (IsMistake(q)) {
            missed.insert(q.Text + "|" + q.Expected);
        }
    }
    ASSERT_EQ(missed.size(), 6u);
    ex.NewExercise(); // the end message closed
    ex.StartPractice(PracticeQuestions(ex.Asked));
    EXPECT_EQ(ex.ExTotal, 6);
    EXPECT_EQ(ex.NQuestions, 10);
    std::multiset<std::string> asked;
    for (int i = 0; i < 6; ++i) {
        Ask();
        asked.insert(ex.QuestionText + "|" + ex.ExpectedAnswer);
        EXPECT_EQ(ex.Asked.back().Verb, ex.CurVerb);
        if (i < 2) {
            ex.Answer(ex.ExpectedAnswer);
        }
    }
    EXPECT_EQ(asked, missed);
    EXPECT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    EXPECT_EQ(ex.ExCorrect, 2);
    EXPECT_EQ(ex.ExFalse, 4);
    // Its review shows the practice.
    EXPECT_EQ(ScoreText(ex.Asked), "2 of 6 correct, 33.33%");
    // Then exercises are drawn as before, of the set number of questions.
    ex.NewExercise();
    EXPECT_EQ(ex.ExTotal, 10);
    EXPECT_TRUE(ex.Practice.empty());
    for (int i = 0; i < 10; ++i) {
        Ask();
    }
    EXPECT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    // Nothing to practise starts nothing.
    ex.NewExercise();
    ex.StartPractice({});
    EXPECT_EQ(ex.ExTotal, 10);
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
        EXPECT_EQ(ScoreText(Record(rows)), c.text);
    }
    EXPECT_EQ(ScoreText({}), "No question was asked.");
}

TEST(ReviewCounts, MistakesByTenseKeepTheTwoPresentsApart) {
    const std::vector<TAskedQuestion> r = Record({
        {hablar, Slot("subjunctive", "present"), 'w'},
        {hablar, Slot("indicative", "present"), 'w'},
        {pensar, Slot("indicative", "present"), 's'},
        {pensar, Slot("indicative", "present"), 'c'},
        {hablar, Slot("subjunctive", "imperfect"), 'c'},
        {hablar, Slot("indicative", "imperfect"), 'w'},
        {hablar, Slot("imperative", "imperative", "plural"), 'w'},
        {hablar, Slot("participle", "past participle", "-", "-"), 'w'},
    });
    const std::vector<TCount> counts = MistakesByTense(r);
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
    const std::vector<TAskedQuestion> r = Record({
        {hablar, Slot("indicative", "present"), 'w', K::Accent},
        {hablar, Slot("indicative", "present"), 'w', K::StemChange},
        {hablar, Slot("indicative", "present"), 'w', K::Accent},
        {hablar, Slot("indicative", "present"), 'w', K::None},
        {hablar, Slot("indicative", "present"), 's'},
        {hablar, Slot("indicative", "present"), 'c'},
        {hablar, Slot("indicative", "present"), 'w', K::SeForm},
    });
    std::vector<std::pair<std::string, int>> got;
    for (const TCount& c : MistakesByKind(r)) {
        got.emplace_back(c.Label, c.Count);
    }
    const std::vector<std::pair<std::string, int>> want = {
        {"accents", 2}, {"stem change", 1}, {"-se form", 1}, {"no finding", 1}, {"skipped", 1}};
    EXPECT_EQ(got, want);
    EXPECT_TRUE(MistakesByKind(Record({{hablar, Slot("indicative", "present"), 'c'}})).empty());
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
    std::vector<TAskedQuestion> r(2);
    r[0].Verb = pensar;
    r[0].Slot = Slot("indicative", "present", "singular", "3rd person");
    r[0].Text = "pensar, present, 3rd pers sg";
    r[0].Expected = "él piensa";
    r[0].Typed = "él pensa";
    r[0].Verdict = TVerdict::False;
    r[0].Finding = {TFindingKind::StemChange, "pensar changes its stem here: e > ie"};
    r[1].Verb = hablar;
    r[1].Slot = Slot("participle", "gerund", "-", "-", "negative", "feminine");
    r[1].Text = "hablar, gerund, fem (negative)";
    r[1].Expected = "no hablando";
    EXPECT_EQ(ReviewCsv(r),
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
    const std::vector<TAskedQuestion> r = Record(rows);
    std::multiset<std::string> mistakes;
    auto key = [](const TAskedQuestion& q) {
        return q.Verb.Infinitive + "|" + q.Slot.Mood + "|" + q.Slot.Tense + "|" + q.Slot.Form +
               "|" + q.Slot.Number + "|" + q.Slot.Person + "|" + q.Slot.Gender;
    };
    std::vector<std::string> inRecordOrder;
    for (const TAskedQuestion& q : r) {
        if (q.Verdict != TVerdict::Correct) {
            mistakes.insert(key(q));
            inRecordOrder.push_back(key(q));
        }
    }
    ASSERT_EQ(mistakes.size(), 6u);
    std::set<std::vector<std::string>> orders;
    for (std::uint64_t seed = 1; seed <= 20; ++seed) {
        Randomize(seed);
        const std::vector<TAskedQuestion> practice = PracticeQuestions(r);
        std::multiset<std::string> got;
        std::vector<std::string> order;
        for (const TAskedQuestion& p : practice) {
            got.insert(key(p));
            order.push_back(key(p));
            // A question still to be asked: nothing of the old answer comes along.
            EXPECT_EQ(p.Verdict, TVerdict::Pending);
            EXPECT_EQ(p.Typed, "");
        }
        EXPECT_EQ(got, mistakes) << seed;
        orders.insert(order);
    }
    // The order is drawn anew: 20 seeds give more than the record's own order.
    EXPECT_GT(orders.size(), 5u);
    // No mistakes, no practice; a single one is practised alone, whatever the length.
    EXPECT_TRUE(PracticeQuestions(Record({{hablar, Slot("indicative", "present"), 'c'}})).empty());
    EXPECT_EQ(PracticeQuestions(Record({{hablar, Slot("indicative", "present"), 's'}})).size(), 1u);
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
        SlotQuestion(amar, amar, slot, o, *ConjFile, again, againExpected);
        EXPECT_EQ(again, text);
        EXPECT_EQ(againExpected, expected);
        EXPECT_EQ("amar, " + SlotText(slot.Mood, slot.Tense, slot.Form, slot.Number, slot.Person,
                                      slot.Gender, o.NoInd, o.NoAff),
                  text);
    }
}
