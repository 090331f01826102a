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
    return QuestionSlotOf(mood, tense, form, number, person, gender);
}

const TVerb hablar{"hablar", "to speak", 'R'};
const TVerb pensar{"pensar", "to think", 'I'};

// A record as the exercise keeps it. Each row: the question asked, then what became of
// it: 'c' right, 'w' wrong with the finding, 's' skipped (Question pressed again, or the
// exercise ended while it was pending), 'p' still waiting for its answer.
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
        } else if (row.what == 's') {
            q.Verdict = TVerdict::Skipped;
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
        ex.ReadCatalogue(dir.Path());
        ex.SetDefaults();
        ex.SetNQuestions(10);
        ex.NewExercise();
        ex.Seed(99);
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
// of a false answer; the question pending when the record is read is waiting.
TEST_F(RecordTest, KeepsSlotAnswerVerdictAndFinding) {
    Ask();
    ex.Answer(ex.ExpectedAnswer());
    Ask(); // skipped by the next Question
    Ask();
    // Only the capital letters differ: a finding the rules always give.
    std::string shouted = ex.ExpectedAnswer();
    for (char& c : shouted) {
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    ex.Answer(shouted);
    Ask(); // pending when the record is read
    ASSERT_EQ(ex.Asked().size(), 4u);
    const TAskedQuestion& wrong = ex.Asked()[2];
    EXPECT_EQ(wrong.Verdict, TVerdict::False);
    EXPECT_EQ(wrong.Typed, shouted);
    EXPECT_EQ(wrong.Finding.Kind, TFindingKind::Capitals);
    EXPECT_EQ(wrong.Finding.Text, "only the capital letters differ");
    EXPECT_EQ(ex.Asked()[0].Finding.Kind, TFindingKind::None);
    for (const TAskedQuestion& q : ex.Asked()) {
        // The slot is the one the text names.
        EXPECT_EQ(q.Verb.Infinitive + ", " + SlotText(q.Slot, true, true), q.Text);
    }
    EXPECT_EQ(ResultText(ex.Asked()[1]), "skipped");
    EXPECT_EQ(ResultText(ex.Asked()[3]), "waiting");
    EXPECT_EQ(ScoreText(ex.Asked()), "1 of 3 correct, 33.33%");
}

// At question 4, with an answer half typed, the review must neither give the expected
// answer away nor count the question; it is skipped only once the next one replaces it.
TEST_F(RecordTest, AWaitingQuestionGivesNothingAwayAndIsNotCounted) {
    Ask();
    ex.Answer(ex.ExpectedAnswer());
    Ask();
    ex.Answer(ex.ExpectedAnswer());
    Ask();
    ex.Answer("wrong");
    const TAsk fourth = ex.AskQuestion();
    ASSERT_EQ(fourth.Outcome, TAskOutcome::Asked);
    EXPECT_EQ(fourth.Skipped, ""); // question 3 had its answer
    ASSERT_EQ(ex.Asked().size(), 4u);
    const TAskedQuestion& waiting = ex.Asked()[3];
    EXPECT_EQ(waiting.Verdict, TVerdict::Pending);
    EXPECT_EQ(ResultText(waiting), "waiting");
    EXPECT_EQ(ShownExpected(waiting), "");
    EXPECT_FALSE(IsMistake(waiting));
    EXPECT_FALSE(IsCounted(waiting));
    // The score is the main window's counters: 3 asked, 2 correct.
    EXPECT_EQ(std::pair(fourth.Questions, fourth.Correct), std::pair(3, 2));
    EXPECT_EQ(ScoreText(ex.Asked()), "2 of 3 correct, 66.66%");
    EXPECT_EQ(ScoreText(ex.Asked(), ","), "2 of 3 correct, 66,66%");
    // Nothing of it in the charts, the practice or the file.
    int charted = 0;
    for (const TCount& c : MistakesByTense(ex.Asked())) {
        charted += c.Count;
    }
    EXPECT_EQ(charted, 1);
    EXPECT_EQ(PracticeQuestions(ex.Engine(), ex.Asked()).size(), 1u);
    const std::string csv = ReviewCsv(ex.Asked());
    EXPECT_EQ(csv.find(waiting.Expected), std::string::npos) << csv;
    EXPECT_NE(csv.find(",waiting,"), std::string::npos) << csv;

    // Answered after a look at the review, it counts as any answer.
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Correct);
    EXPECT_EQ(ShownExpected(ex.Asked()[3]), ex.Asked()[3].Expected);
    EXPECT_EQ(ScoreText(ex.Asked()), "3 of 4 correct, 75%");

    // Passed over, it is skipped, and the finding line is given its answer.
    Ask();
    const std::string fifth = ex.ExpectedAnswer();
    const TAsk sixth = ex.AskQuestion();
    EXPECT_EQ(sixth.Skipped, "Skipped: " + fifth);
    EXPECT_EQ(ex.Asked()[4].Verdict, TVerdict::Skipped);
    EXPECT_EQ(ShownExpected(ex.Asked()[4]), fifth);
    EXPECT_TRUE(IsMistake(ex.Asked()[4]));
    EXPECT_EQ(ScoreText(ex.Asked()), "3 of 5 correct, 60%");
    EXPECT_EQ(std::pair(sixth.Questions, sixth.Correct), std::pair(5, 3));

    // A new exercise ends the last one: its waiting question is then skipped.
    ex.NewExercise();
    EXPECT_EQ(ex.Asked()[5].Verdict, TVerdict::Skipped);
    EXPECT_EQ(ResultText(ex.Asked()[5]), "skipped");
    EXPECT_EQ(ex.AskQuestion().Skipped, "");
}

// Skipping the last question ends the exercise and still names its answer.
TEST_F(RecordTest, SkippingTheLastQuestionNamesItsAnswer) {
    for (int i = 0; i < 10; ++i) {
        Ask();
    }
    const std::string last = ex.ExpectedAnswer();
    const TAsk end = ex.AskQuestion();
    EXPECT_EQ(end.Outcome, TAskOutcome::Ended);
    EXPECT_EQ(end.Skipped, "Skipped: " + last);
    EXPECT_EQ(ex.Asked().back().Verdict, TVerdict::Skipped);
    EXPECT_EQ(ScoreText(ex.Asked()), "0 of 10 correct, 0%");
}

TEST_F(RecordTest, SurvivesTheResetUntilTheNextFirstQuestion) {
    for (int i = 0; i < 3; ++i) {
        Ask();
    }
    ex.Answer("wrong");
    ex.NewExercise(); // the activation after a box
    ex.NewExercise(); // and another before anything was asked
    ASSERT_EQ(ex.Asked().size(), 3u);
    EXPECT_EQ(ex.Asked()[2].Typed, "wrong");
    // Nothing of the new exercise is pending: an answer now changes nothing.
    EXPECT_EQ(ex.Answer("x"), TVerdict::Pending);
    EXPECT_EQ(ex.Asked()[2].Typed, "wrong");
    Ask();
    ASSERT_EQ(ex.Asked().size(), 1u);
    EXPECT_EQ(ex.Asked()[0].Number, 1);
}

// The practice asks exactly the missed questions, each once, whatever the number of
// questions, with the usual counts; the exercise after it is drawn again.
TEST_F(RecordTest, PracticeAsksTheMistakesOnceEach) {
    for (int i = 0; i < 10; ++i) {
        Ask();
        if (i % 3 == 0) {
            ex.Answer(ex.ExpectedAnswer());
        } else if (i % 3 == 1) {
            ex.Answer("wrong");
        }
    }
    ASSERT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    std::multiset<std::string> missed;
    for (const TAskedQuestion& q : ex.Asked()) {
        if (IsMistake(q)) {
            missed.insert(q.Text + "|" + q.Expected);
        }
    }
    ASSERT_EQ(missed.size(), 6u);
    ex.NewExercise(); // the end message closed
    ex.StartPractice(PracticeQuestions(ex.Engine(), ex.Asked()));
    EXPECT_EQ(ex.ExTotal(), 6);
    EXPECT_EQ(ex.Settings().NQuestions, 10);
    std::multiset<std::string> asked;
    for (int i = 0; i < 6; ++i) {
        Ask();
        asked.insert(ex.QuestionText() + "|" + ex.ExpectedAnswer());
        EXPECT_EQ(ex.Asked().back().Verb, ex.CurVerb());
        if (i < 2) {
            ex.Answer(ex.ExpectedAnswer());
        }
    }
    EXPECT_EQ(asked, missed);
    EXPECT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    EXPECT_EQ(ex.ExCorrect(), 2);
    EXPECT_EQ(ex.ExFalse(), 4);
    // Its review shows the practice.
    EXPECT_EQ(ScoreText(ex.Asked()), "2 of 6 correct, 33.33%");
    // Then exercises are drawn as before, of the set number of questions.
    ex.NewExercise();
    EXPECT_EQ(ex.ExTotal(), 10);
    EXPECT_TRUE(ex.Practice().empty());
    for (int i = 0; i < 10; ++i) {
        Ask();
    }
    EXPECT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    // Nothing to practise starts nothing.
    ex.NewExercise();
    ex.StartPractice({});
    EXPECT_EQ(ex.ExTotal(), 10);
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
    EXPECT_EQ(ScoreText(Record({{hablar, Slot("indicative", "present"), 'p'}})),
              "No question counted yet.");
    EXPECT_EQ(ScoreText(Record({{hablar, Slot("indicative", "present"), 'c'},
                                {hablar, Slot("indicative", "present"), 'p'}})),
              "1 of 1 correct, 100%");
}

// The one rule of the Success box and the review: the general format of at most 15
// digits, the decimal point given, whatever the C locale says.
TEST(ReviewScore, RateTextTakesTheGivenDecimalPoint) {
    struct Case {
        double rate;
        const char* point;
        const char* text;
    };
    const Case cases[] = {
        {66.66, ".", "66.66"}, {66.66, ",", "66,66"}, {50, ",", "50"},
        {0, ".", "0"},         {100, ",", "100"},     {28.99, "\u066B", "28\u066B99"},
        {0.01, ",", "0,01"},   {62.5, ".", "62.5"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(RateText(c.rate, c.point), c.text) << c.rate;
    }
    EXPECT_EQ(RateText(SuccessRate(3, 2)), "66.66");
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
        // What a spreadsheet would run as a formula gets an apostrophe in front, inside the
        // quotes when the field needs them.
        {"=1+1", "'=1+1"},
        {"+34", "'+34"},
        {"-car", "'-car"},
        {"@x", "'@x"},
        {"=SUM(A1,A2)", "\"'=SUM(A1,A2)\""},
        {"\t=1", "'\t=1"},
        {"\r=1", "\"'\r=1\""},
        {"-", "'-"},
        {"yo =1", "yo =1"},
        {"'quoted", "'quoted"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(CsvField(c.field), c.written) << c.field;
    }
}

// No field of the file begins with what a spreadsheet runs, typed answers above all;
// an ordinary answer is written unchanged.
TEST(ReviewCsv, NoFieldBeginsAsAFormula) {
    struct Case {
        const char* typed;
        const char* written;
    };
    const Case cases[] = {
        {"=1+1", "'=1+1"},        {"+34", "'+34"},
        {"-car", "'-car"},        {"@x", "'@x"},
        {"yo hablo", "yo hablo"}, {"=HYPERLINK(\"x\")", "\"'=HYPERLINK(\"\"x\"\")\""},
    };
    for (const Case& c : cases) {
        std::vector<TAskedQuestion> r(1);
        r[0].Verb = hablar;
        r[0].Slot = Slot("participle", "gerund", "-", "-");
        r[0].Text = "hablar, gerund";
        r[0].Expected = "hablando";
        r[0].Typed = c.typed;
        r[0].Verdict = TVerdict::False;
        r[0].Finding = {TFindingKind::OtherSlot, "-car verbs write qu before e"};
        const std::string csv = ReviewCsv(r);
        const std::string row = csv.substr(csv.find("\r\n") + 2);
        EXPECT_EQ(row, "1,\"hablar, gerund\",hablar,participle,gerund,affirmative,,,masculine," +
                           std::string(c.written) +
                           ",hablando,false,'-car verbs write qu before e\r\n")
            << c.typed;
        // Every field of the row, split as a reader of RFC 4180 would.
        std::vector<std::string> fields(1);
        bool quoted = false;
        for (std::size_t i = 0; i + 2 < row.size(); ++i) {
            const char ch = row[i];
            if (ch == '"') {
                quoted = !quoted;
            } else if (ch == ',' && !quoted) {
                fields.emplace_back();
            } else {
                fields.back() += ch;
            }
        }
        ASSERT_EQ(fields.size(), 13u) << row;
        for (const std::string& f : fields) {
            EXPECT_TRUE(f.empty() ||
                        std::string_view("=+-@\t\r").find(f.front()) == std::string_view::npos)
                << f;
        }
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
    r[1].Verdict = TVerdict::Skipped;
    EXPECT_EQ(ReviewCsv(r),
              "No.,Question,Verb,Mood,Tense,Form,Number,Person,Gender,Answer,Expected "
              "answer,Result,Finding\r\n"
              "1,\"pensar, present, 3rd pers sg\",pensar,indicative,present,affirmative,"
              "singular,3rd person,masculine,él pensa,él piensa,false,pensar changes its stem "
              "here: e > ie\r\n"
              "2,\"hablar, gerund, fem (negative)\",hablar,participle,gerund,negative,,,"
              "feminine,,no hablando,skipped,\r\n");
    // The question that waits for its answer: no expected answer in the file either.
    r[1].Verdict = TVerdict::Pending;
    EXPECT_EQ(ReviewCsv(r).substr(ReviewCsv(r).rfind("2,")),
              "2,\"hablar, gerund, fem (negative)\",hablar,participle,gerund,negative,,,"
              "feminine,,,waiting,\r\n");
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
        return q.Verb.Infinitive + "|" + std::string(q.Slot.Section) + "|" +
               std::string(q.Slot.Key) + "|" + std::string(Term(q.Slot.Form)) + "|" +
               std::string(Term(*q.Slot.Gender));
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
        TEngine engine(seed);
        const std::vector<TAskedQuestion> practice = PracticeQuestions(engine, r);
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
    TEngine engine;
    EXPECT_TRUE(
        PracticeQuestions(engine, Record({{hablar, Slot("indicative", "present"), 'c'}})).empty());
    EXPECT_EQ(
        PracticeQuestions(engine, Record({{hablar, Slot("indicative", "present"), 's'}})).size(),
        1u);
}

// A missed question asked again by its slot reads and expects what the draw gave.
TEST(Practice, SlotQuestionRepeatsTheDrawnQuestion) {
    TempDataDir dir;
    dir.Write("verbs/amar.ini", RegularConjText("am"));
    const TVerb amar{"amar", "", 'T'};
    const ConjReader conj = LoadConjFile(dir.Path(), "amar");
    TExerciseSettings o;
    o.ExImp = o.ExPart = o.ExNeg = o.ExFem = true;
    TEngine engine(7);
    for (int i = 0; i < 200; ++i) {
        const TQuestion drawn = MakeQuestion(engine, amar, amar, o, *conj);
        const TQuestion again = SlotQuestion(amar, amar, drawn.Slot, o, *conj);
        EXPECT_EQ(again.Text, drawn.Text);
        EXPECT_EQ(again.Expected, drawn.Expected);
        EXPECT_EQ("amar, " + SlotText(drawn.Slot, o.NoInd, o.NoAff), drawn.Text);
    }
}
