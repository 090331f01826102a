// The exercise as a unit: the counters through a whole exercise, the reasons no question
// can be asked, the record of asked questions, and the settings it starts from.
#include "conjugate.h"
#include "exercise.h"
#include "fixture.h"
#include "recall.h"
#include "review.h"
#include "se_form.h"

#include <gtest/gtest.h>

#include <functional>

#include <regex>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

using namespace quil;

namespace {

// The exercise's settings, changed as Change says.
void Change(TExercise& ex, const std::function<void(TExerciseSettings&)>& change) {
    TExerciseSettings s = ex.Settings();
    change(s);
    ex.SetSettings(s);
}

// The regular and the semi-irregular verbs, and not the irregular ones.
void NoIrregulars(TExerciseSettings& s) {
    s.Irregular = false;
}

// A catalogue line: the infinitive in characters 1-15, the class letter in 16.
std::string Line(const std::string& infinitive, char cls, const std::string& meaning) {
    return infinitive + std::string(15 - infinitive.size(), ' ') + cls + " " + meaning + "\n";
}

// amar (T), hablar (R), buscar (s) with the files of amar and explicar, and estar (I)
// whose file is missing.
class ExerciseTest : public ::testing::Test {
protected:
    void SetUp() override {
        dir.Write("verbs.txt", Line("amar", 'T', "to love") + Line("hablar", 'R', "to speak") +
                                   Line("buscar", 's', "to look for") +
                                   Line("estar", 'I', "to be"));
        dir.Write("verbs/amar.ini", RegularConjText("am"));
        dir.Write("verbs/explicar.ini", RegularConjText("explic"));
        dir.Write("verbs/estar.ini",
                  std::regex_replace(RegularConjText("est"), std::regex("=.*"), "=n/a"));
        ex.ReadCatalogue(dir.Path());
        ex.SetDefaults();
        // estar gives no form: the regular and semi-irregular verbs are asked.
        Change(ex, [](TExerciseSettings& s) {
            NoIrregulars(s);
            s.NQuestions = 10;
        });
        ex.NewExercise();
        ex.Seed(4321);
    }
    // Asks the next question and expects it to be asked.
    void Ask() {
        const TAsk ask = ex.AskQuestion();
        ASSERT_EQ(ask.Outcome, TAskOutcome::Asked) << ask.Why;
        ASSERT_TRUE(ex.QuestionPending());
    }

    TempDataDir dir;
    TExercise ex;
};

} // namespace

TEST(ExerciseStart, HoldsTheDefaultsAndNoExercise) {
    TExercise ex;
    EXPECT_EQ(ex.Settings(), DefaultSettings);
    EXPECT_EQ(ex.Settings().VerbClasses(), "ar_all");
    EXPECT_EQ(ex.Settings().NQuestions, 20);
    EXPECT_EQ(ex.NVerbs(), 0);
    EXPECT_EQ(ex.ExTotal() + ex.ExQuestion() + ex.ExCorrect() + ex.ExFalse(), 0);
    EXPECT_FALSE(ex.QuestionPending());
    EXPECT_TRUE(ex.Asked().empty());
}

TEST(ExerciseStart, DefaultsAreTheDocumentedChoices) {
    const TSelection& s = DefaultSettings.Selection();
    EXPECT_TRUE(s.Regular && s.Irregular && s.SemiIrregular);
    EXPECT_TRUE(s.ExInd && s.ExSubj && !s.ExImp && !s.ExPart);
    EXPECT_TRUE(s.ExAff && !s.ExNeg && s.ExMasc && !s.ExFem);
    EXPECT_EQ(DefaultSettings.NQuestions, 20);
    EXPECT_FALSE(DefaultSettings.UseImpPron);
    EXPECT_TRUE(DefaultSettings.NoInd && DefaultSettings.NoAff);
    // Every tense; the Spanish of Spain, -ra forms only.
    EXPECT_EQ(DefaultSettings.ExTenses, AllTenses);
    EXPECT_TRUE(AllTenses.Allowed(TMood::Indicative, TTense::Conditional) &&
                AllTenses.Allowed(TMood::Participle, TTense::PastParticiple) &&
                AllTenses.Allowed(TMood::Imperative, TTense::Imperative));
    EXPECT_FALSE(AllTenses.Allowed(TMood::Imperative, TTense::Present)); // a tense it has not
    EXPECT_FALSE(DefaultSettings.NoVosotros || DefaultSettings.AcceptSe);
}

// Only the imperfect subjunctive: the questions keep their slot, and the -se form counts
// only with its mark; the settings carry the choice.
TEST_F(ExerciseTest, ChosenTensesAndTheSeForm) {
    Change(ex, [](TExerciseSettings& s) {
        s.ExInd = false;
        s.ExTenses = AllTenses;
        s.ExTenses.Set(TMood::Subjunctive, TTense::Present, false);
    });
    TTenseChoice chosen = AllTenses;
    chosen.Set(TMood::Subjunctive, TTense::Present, false);
    for (bool accept : {false, true}) {
        ex.SetFlag(&TExerciseSettings::AcceptSe, accept);
        ex.NewExercise();
        for (int i = 0; i < 5; ++i) {
            Ask();
            EXPECT_EQ(ex.CurSlot().Mood, TMood::Subjunctive);
            EXPECT_EQ(ex.CurSlot().Tense, TTense::Imperfect);
            EXPECT_NE(ex.QuestionText().find("subjunctive imperfect"), std::string::npos);
            const std::string se = SeImperfectForm(ex.ExpectedAnswer());
            ASSERT_FALSE(se.empty()) << ex.ExpectedAnswer();
            EXPECT_EQ(ex.Answer(se), accept ? TVerdict::Correct : TVerdict::False) << se;
        }
        EXPECT_EQ(ex.ExCorrect(), accept ? 5 : 0);
    }
    EXPECT_EQ(ex.Settings().ExTenses, chosen);
    EXPECT_TRUE(ex.Settings().AcceptSe);
    ex.SetDefaults();
    EXPECT_EQ(ex.Settings().ExTenses, AllTenses);
    EXPECT_FALSE(ex.Settings().AcceptSe);
}

TEST_F(ExerciseTest, ReadsTheCatalogueOfTheWorkingDirectoryAndKeepsTheFolder) {
    EXPECT_EQ(ex.NVerbs(), 4);
    EXPECT_EQ(ex.Verbs()[2].Infinitive, "buscar");
    EXPECT_TRUE(std::filesystem::equivalent(ex.DataFolder(), dir.Path()));

    dir.Remove("verbs.txt");
    EXPECT_THROW(ex.ReadCatalogue(dir.Path()), InOutError);
    EXPECT_EQ(ex.NVerbs(), 0);
    const TAsk ask = ex.AskQuestion();
    EXPECT_EQ(ask.Outcome, TAskOutcome::NothingAllowed);
    EXPECT_NE(ask.Why.find("empty"), std::string::npos) << ask.Why;
}

// Right, wrong, skipped, then right to the end: the counters after each step.
TEST_F(ExerciseTest, AWholeExercise) {
    Ask();
    EXPECT_EQ(ex.ExQuestion(), 1);
    EXPECT_FALSE(ex.QuestionText().empty());
    EXPECT_NE(ex.ExpectedAnswer(), "n/a");
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Correct);
    EXPECT_EQ(ex.ExCorrect(), 1);
    EXPECT_FALSE(ex.QuestionPending());
    // A second answer to the same question is not judged.
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Pending);
    EXPECT_EQ(ex.ExCorrect(), 1);

    TAsk ask = ex.AskQuestion();
    EXPECT_EQ(ask.Outcome, TAskOutcome::Asked);
    EXPECT_TRUE(ask.Counted);
    EXPECT_EQ(std::pair(ask.Questions, ask.Correct), std::pair(1, 1));
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer() + " "), TVerdict::False);
    EXPECT_EQ(ex.TypedAnswer(), ex.ExpectedAnswer() + " ");
    EXPECT_EQ(ex.ExFalse(), 1);

    Ask(); // 3, skipped
    Ask(); // 4
    EXPECT_EQ(ex.ExQuestion(), 4);
    EXPECT_EQ(ex.ExCorrect(), 1);
    EXPECT_EQ(ex.ExFalse(), 2);

    for (int q = 4; q <= 10; ++q) {
        if (q > 4) {
            Ask();
        }
        EXPECT_FALSE(ex.Finished());
        EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Correct);
    }
    EXPECT_TRUE(ex.Finished());
    EXPECT_EQ(ex.ExQuestion(), 10);
    EXPECT_EQ(ex.ExCorrect(), 8);
    EXPECT_EQ(ex.ExFalse(), 2);

    ASSERT_EQ(ex.Asked().size(), 10u);
    const TVerdict verdicts[] = {TVerdict::Correct, TVerdict::False, TVerdict::Skipped};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(ex.Asked()[i].Verdict, verdicts[i]) << i;
    }
    EXPECT_EQ(ex.Asked()[1].Typed, ex.Asked()[1].Expected + " ");

    ex.NewExercise();
    EXPECT_EQ(ex.ExTotal(), 10);
    EXPECT_EQ(ex.ExQuestion() + ex.ExCorrect() + ex.ExFalse(), 0);
    // The record stays for the review until the next first question.
    EXPECT_EQ(ex.Asked().size(), 10u);
}

TEST_F(ExerciseTest, QuestionAfterTheLastEndsTheExerciseCountingItFalse) {
    for (int q = 1; q <= 10; ++q) {
        Ask();
    }
    const TAsk ask = ex.AskQuestion();
    EXPECT_EQ(ask.Outcome, TAskOutcome::Ended);
    EXPECT_TRUE(ask.Counted);
    EXPECT_EQ(std::pair(ask.Questions, ask.Correct), std::pair(10, 0));
    EXPECT_EQ(ex.ExQuestion(), 11);
    EXPECT_EQ(ex.ExFalse(), 10);
    EXPECT_FALSE(ex.QuestionPending());
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Pending);
    EXPECT_EQ(ex.Asked().size(), 10u);
}

// Each asked question is recorded with what it was made from.
TEST_F(ExerciseTest, TheRecordKeepsEachQuestionAndItsFile) {
    for (int q = 1; q <= 10; ++q) {
        Ask();
        const TAskedQuestion& a = ex.Asked().back();
        EXPECT_EQ(a.Number, q);
        EXPECT_EQ(a.Verb, ex.CurVerb());
        EXPECT_EQ(a.Text, ex.QuestionText());
        EXPECT_EQ(a.Expected, ex.ExpectedAnswer());
        ASSERT_TRUE(a.Ini);
        EXPECT_EQ(a.Ini, ex.ConjIni());
        const std::string model = ex.CurVerb().Infinitive == "buscar" ? "explicar" : "amar";
        EXPECT_EQ(a.Model.Infinitive, model);
        EXPECT_EQ(a.Ini->ReadString("infinitive", "P00", ""),
                  (model == "amar" ? "am" : "explic") + std::string("--ar"));
        // The slot, the verbs and the file give the expected answer again, as a diagnosis
        // of the answer needs them.
        const TQuestionSlot& slot = a.Slot;
        EXPECT_EQ(StripMarkers(Conjugate(a.Verb, a.Model, slot, slot.Form, *slot.Gender,
                                         a.Options.UseImpPron, *a.Ini)),
                  a.Expected);
        EXPECT_NE(a.Text.find(slot.TenseTerm()), std::string::npos) << a.Text;
    }
}

// The exercise keeps its own open file: the table command opens its verb's file there too,
// and a question made afterwards still has the file it came from.
TEST_F(ExerciseTest, OwnsItsOpenConjugationFile) {
    Ask();
    EXPECT_EQ(ex.ConjFile(), ex.ConjIni());
    const std::string model = ex.Asked().back().Model.Infinitive;
    EXPECT_EQ(ex.ConjFile()->ReadString("infinitive", "P00", ""),
              (model == "amar" ? "am" : "explic") + std::string("--ar"));

    const ConjReader question = ex.ConjIni();
    ex.OpenConjFile(FindVerb("estar", ex.Verbs(), ex.NVerbs()));
    EXPECT_EQ(ex.ConjFile()->ReadString("infinitive", "P00", ""), "n/a");
    EXPECT_EQ(ex.ConjIni(), question);
    const ConjReader estar = ex.ConjFile();
    ex.OpenConjFile(FindVerb("estar", ex.Verbs(), ex.NVerbs()));
    EXPECT_EQ(ex.ConjFile(), estar); // the same file stays loaded

    ex.SetDefaults();
    EXPECT_FALSE(ex.ConjFile());
}

// Settings under which nothing can be asked leave the exercise as it was, the pending
// question included.
TEST_F(ExerciseTest, NoQuestionAndWhy) {
    struct Case {
        const char* name;
        void (*spoil)(TExercise&);
        TAskOutcome outcome;
        const char* why;
    };
    const Case cases[] = {
        {"no class",
         [](TExercise& e) {
             Change(e, [](TExerciseSettings& s) {
                 s.Regular = s.Irregular = s.SemiIrregular = false;
             });
         },
         TAskOutcome::NothingAllowed, "no verb class is chosen"},
        {"no verb of the class",
         [](TExercise& e) {
             Change(e, [](TExerciseSettings& s) {
                 s.Regular = s.SemiIrregular = false;
                 s.Irregular = true;
             });
             e.ReadCatalogue(e.DataFolder() / "three"); // without estar
         },
         TAskOutcome::NothingAllowed, "no verb of the chosen verb classes"},
        {"no mood",
         [](TExercise& e) {
             Change(e,
                    [](TExerciseSettings& s) { s.ExInd = s.ExSubj = s.ExImp = s.ExPart = false; });
         },
         TAskOutcome::NothingAllowed, "no mood"},
        {"no gender",
         [](TExercise& e) { Change(e, [](TExerciseSettings& s) { s.ExMasc = s.ExFem = false; }); },
         TAskOutcome::NothingAllowed, "no gender"},
        {"neither form",
         [](TExercise& e) { Change(e, [](TExerciseSettings& s) { s.ExAff = s.ExNeg = false; }); },
         TAskOutcome::NothingAllowed, "neither the affirmative nor the negative"},
        {"no file gives a form",
         [](TExercise& e) {
             Change(e, [](TExerciseSettings& s) {
                 s.Regular = s.SemiIrregular = false;
                 s.Irregular = true;
             });
         },
         TAskOutcome::NoForm, "has a form"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dir.Write("three/verbs.txt", Line("amar", 'T', "to love") +
                                         Line("hablar", 'R', "to speak") +
                                         Line("buscar", 's', "to look for"));
        ex.Seed(5);
        ex.ReadCatalogue(dir.Path());
        ex.SetDefaults();
        Change(ex, NoIrregulars);
        ex.NewExercise();
        Ask();
        const std::string pending = ex.ExpectedAnswer();
        const std::string text = ex.QuestionText();
        c.spoil(ex);
        const TAsk ask = ex.AskQuestion();
        EXPECT_EQ(ask.Outcome, c.outcome);
        EXPECT_NE(ask.Why.find(c.why), std::string::npos) << ask.Why;
        EXPECT_FALSE(ask.Counted);
        EXPECT_EQ(ex.ExQuestion(), 1);
        EXPECT_EQ(ex.ExpectedAnswer(), pending);
        EXPECT_EQ(ex.QuestionText(), text);
        EXPECT_EQ(ex.Asked().size(), 1u);
        EXPECT_TRUE(ex.QuestionPending());
    }
}

TEST_F(ExerciseTest, SelectionAndLength) {
    ex.SetFlag(&TExerciseSettings::UseImpPron, true);
    ex.SetFlag(&TExerciseSettings::NoInd, false);
    TSelection s;
    s.Irregular = s.ExInd = s.ExSubj = s.ExAff = s.ExMasc = false;
    s.ExImp = s.ExNeg = s.ExFem = true;
    s.ExTenses.Set(TMood::Indicative, TTense::Future, false);
    ex.ApplySelection(s);
    const TExerciseSettings& now = ex.Settings();
    EXPECT_EQ(now.VerbClasses(), "ar_regall+ar_semirregall");
    EXPECT_TRUE(now.ExImp && now.ExNeg && now.ExFem);
    EXPECT_FALSE(now.ExInd || now.ExSubj || now.ExPart || now.ExAff || now.ExMasc);
    EXPECT_FALSE(now.ExTenses.Allowed(TMood::Indicative, TTense::Future));
    EXPECT_EQ(now.Selection(), s);
    // The number of questions and the menu marks are not the dialog's.
    EXPECT_EQ(now.NQuestions, 10);
    EXPECT_TRUE(now.UseImpPron);
    EXPECT_FALSE(now.NoInd);

    for (const auto& [asked, kept] :
         {std::pair{5, 10}, {0, 10}, {-3, 10}, {11, 11}, {1000, 1000}}) {
        ex.SetNQuestions(asked);
        EXPECT_EQ(ex.Settings().NQuestions, kept) << asked;
    }
    // The running exercise keeps its length until the next one.
    EXPECT_EQ(ex.ExTotal(), 10);
    ex.NewExercise();
    EXPECT_EQ(ex.ExTotal(), 1000);
}

// The question text follows the unit's marks: "indicative" shows once NoInd is off.
TEST_F(ExerciseTest, TextsFollowTheMarks) {
    Change(ex, [](TExerciseSettings& s) { s.ExSubj = s.NoInd = s.NoAff = false; });
    Ask();
    EXPECT_NE(ex.QuestionText().find(", indicative "), std::string::npos) << ex.QuestionText();
    EXPECT_NE(ex.QuestionText().find("(affirmative)"), std::string::npos) << ex.QuestionText();
    Change(ex, [](TExerciseSettings& s) { s.NoInd = s.NoAff = true; });
    Ask();
    EXPECT_EQ(ex.QuestionText().find("indicative"), std::string::npos) << ex.QuestionText();
    EXPECT_EQ(ex.QuestionText().find("affirmative"), std::string::npos) << ex.QuestionText();
}

// Whatever the learner does in whatever order, the counters keep to their rule: 0 <=
// ExCorrect <= ExQuestion <= ExTotal + 1, and once counted ExFalse is the rest.
TEST_F(ExerciseTest, TheCountersKeepTheirRuleWhateverIsPressed) {
    TEngine steps(2026);
    for (int i = 0; i < 3000; ++i) {
        switch (DrawBelow(steps, 6)) {
        case 0:
        case 1:
            ex.AskQuestion();
            break;
        case 2:
            ex.Answer(ex.ExpectedAnswer());
            break;
        case 3:
            ex.Answer("xyz");
            break;
        case 4:
            ex.SetNQuestions(DrawBelow(steps, 30));
            if (DrawBelow(steps, 3) == 0) {
                ex.NewExercise();
            }
            break;
        default:
            ex.StartPractice(PracticeQuestions(ex.Engine(), ex.Asked()));
            break;
        }
        ASSERT_LE(0, ex.ExCorrect()) << i;
        ASSERT_LE(ex.ExCorrect(), ex.ExQuestion()) << i;
        ASSERT_LE(ex.ExQuestion(), ex.ExTotal() + 1) << i;
        ASSERT_LE(0, ex.ExFalse()) << i;
        ASSERT_LE(ex.ExFalse() + ex.ExCorrect(), ex.ExQuestion()) << i;
        ASSERT_EQ(ex.QuestionPending(), !ex.Finished() && ex.ExQuestion() >= 1 &&
                                            ex.Asked().back().Verdict == TVerdict::Pending)
            << i;
    }
}

// Each question is heard once, when its verdict is final: answered, skipped by the next
// question, by the end of the exercise, or by a new exercise; a question still waiting
// is not heard.
TEST_F(ExerciseTest, EachQuestionIsSettledOnce) {
    std::vector<std::pair<int, TVerdict>> settled;
    ex.SetSettled([&](const TAskedQuestion& q) { settled.emplace_back(q.Number, q.Verdict); });
    ex.SetNQuestions(10);
    ex.NewExercise();
    Ask();
    ex.Answer(ex.ExpectedAnswer()); // 1 right
    ex.Answer(ex.ExpectedAnswer()); // not judged again
    Ask();
    ex.Answer("xyz"); // 2 false
    Ask();            // 3 waits ...
    EXPECT_EQ(settled.size(), 2u);
    Ask();            // ... and is skipped by 4
    ex.NewExercise(); // 4 skipped by a new exercise
    ex.NewExercise(); // nothing waits any more
    const std::vector<std::pair<int, TVerdict>> expected = {{1, TVerdict::Correct},
                                                            {2, TVerdict::False},
                                                            {3, TVerdict::Skipped},
                                                            {4, TVerdict::Skipped}};
    EXPECT_EQ(settled, expected);

    // The last question skipped by asking for one more, which ends the exercise.
    settled.clear();
    for (int q = 1; q <= 10; ++q) {
        Ask();
        if (q < 10) {
            ex.Answer(ex.ExpectedAnswer());
        }
    }
    EXPECT_EQ(ex.AskQuestion().Outcome, TAskOutcome::Ended);
    ASSERT_EQ(settled.size(), 10u);
    EXPECT_EQ(settled.back(), std::pair(10, TVerdict::Skipped));
}

// Only a waiting question can be looked up; its outcome is then "looked up" however it was
// answered, and the review says so.
TEST_F(ExerciseTest, AQuestionLookedUpWhileItWaits) {
    EXPECT_FALSE(ex.MarkLookedUp());
    Ask();
    EXPECT_TRUE(ex.MarkLookedUp());
    EXPECT_EQ(ex.Answer(ex.ExpectedAnswer()), TVerdict::Correct);
    EXPECT_EQ(ex.ExCorrect(), 1) << "the counters count it as the answer deserves";
    EXPECT_FALSE(ex.MarkLookedUp()) << "answered: nothing waits";
    Ask();
    ex.Answer(ex.ExpectedAnswer());
    Ask();
    ex.MarkLookedUp();
    Ask(); // 3 skipped after the look-up
    ASSERT_EQ(ex.Asked().size(), 4u);
    EXPECT_TRUE(ex.Asked()[0].LookedUp);
    EXPECT_FALSE(ex.Asked()[1].LookedUp);
    EXPECT_EQ(OutcomeOf(ex.Asked()[0]), TOutcome::LookedUp);
    EXPECT_EQ(OutcomeOf(ex.Asked()[1]), TOutcome::Exact);
    EXPECT_EQ(OutcomeOf(ex.Asked()[2]), TOutcome::LookedUp);
    EXPECT_EQ(GradeOf(OutcomeOf(ex.Asked()[0])), TGrade::Again);
    EXPECT_EQ(ResultText(ex.Asked()[0]), "correct, looked up");
    EXPECT_EQ(ResultText(ex.Asked()[2]), "skipped, looked up");
    EXPECT_EQ(ResultText(ex.Asked()[1]), "correct");
    ex.MarkLookedUp();
    EXPECT_EQ(ResultText(ex.Asked()[3]), "waiting, looked up");
    EXPECT_EQ(AnswerRecord(ex.Asked()[0], 5).Outcome, TOutcome::LookedUp);
}
