// The learner's interactions with the windows, each timed from the command until its
// events have been handled and its windows painted: the table refilled for another verb
// and for the other form kind, the grammar help opened, a question asked and answered.
// Goal: each under 4 ms median and 8.3 ms worst (one 120 Hz frame). Every interaction is
// repeated a fixed number of times; median_ms and worst_ms are over those, after one
// untimed run that makes the windows. Offscreen unless QT_QPA_PLATFORM names another
// platform (xcb under Xvfb, with a window manager, for the figures that count).
#include "bench_folder.h"
#include "dialogs.h"
#include "quil_main.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <vector>

namespace {

namespace fs = std::filesystem;

constexpr int Repeats = 200;

// Answers every input box: the verb asked for the table, a long exercise for the number
// of questions. Messages are only recorded.
class TAnswers : public quil::ui::DialogHandler {
public:
    void Message(const QString&, const QString&, quil::ui::MessageKind) override {}
    QString Input(const QString&, const QString& prompt, const QString&,
                  const QStringList&) override {
        return prompt.startsWith("Number") ? QString("100000") : Verb;
    }
    QString Verb = "estar";
};

// The program's main window on the shipped data, shown, with a home of its own.
struct TProgram {
    TProgram() {
        const fs::path home = BenchFolder("bench-interactions");
        fs::create_directories(home / "config");
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        fs::current_path(QUIL_DATA_DIR);
        quil::ui::SetDialogHandler(&Answers);
        Main = std::make_unique<TfQuillora>();
        Main->show();
        Settle();
    }
    ~TProgram() {
        Main.reset();
        quil::ui::SetDialogHandler(nullptr);
    }
    static void Settle() {
        for (int i = 0; i < 5; ++i) {
            QApplication::processEvents();
        }
    }
    QAction* Action(const char* name) const { return Main->findChild<QAction*>(name); }
    template <typename T> T* Child(const char* name) const { return Main->findChild<T*>(name); }
    // A window of the program other than the main one, by its class's name.
    static QWidget* Window(const char* name) {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (w->objectName() == QLatin1String(name)) {
                return w;
            }
        }
        return nullptr;
    }

    TAnswers Answers;
    std::unique_ptr<TfQuillora> Main;
};

std::unique_ptr<TProgram> program; // ended before the application object

TProgram& Program() {
    if (!program) {
        program = std::make_unique<TProgram>();
    }
    return *program;
}

// Runs the interaction Repeats times, each from the command until the events it posted
// (layout, painting) are handled; before is untimed and prepares the next run.
void Measure(benchmark::State& state, const std::function<void(int)>& interaction,
             const std::function<void(int)>& before = {}) {
    if (before) {
        before(-1);
    }
    interaction(-1); // makes what the first run would make
    TProgram::Settle();
    std::vector<double> ms;
    int run = 0;
    for (auto _ : state) {
        if (before) {
            before(run);
        }
        QApplication::processEvents();
        QElapsedTimer clock;
        clock.start();
        interaction(run);
        QApplication::processEvents();
        const double took = static_cast<double>(clock.nsecsElapsed()) / 1e6;
        state.SetIterationTime(took / 1e3);
        ms.push_back(took);
        ++run;
    }
    if (ms.empty()) {
        return;
    }
    std::sort(ms.begin(), ms.end());
    state.counters["median_ms"] = ms[ms.size() / 2];
    state.counters["worst_ms"] = ms.back();
}

// "Conjugation table" for another verb, in turn an irregular and a stem-changing one.
void BM_TableForAnotherVerb(benchmark::State& state) {
    TProgram& p = Program();
    Measure(state, [&p](int run) {
        p.Answers.Verb = run % 2 == 0 ? "pensar" : "estar";
        p.Action("mConjConj")->trigger();
    });
}
BENCHMARK(BM_TableForAnotherVerb)
    ->Iterations(Repeats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// The table's Negative and Affirmative buttons in turn.
void BM_TableForTheOtherFormKind(benchmark::State& state) {
    TProgram& p = Program();
    p.Answers.Verb = "estar";
    p.Action("mConjConj")->trigger();
    TProgram::Settle();
    QWidget* table = TProgram::Window("TfConj");
    if (!table) {
        state.SkipWithError("no table window");
        return;
    }
    auto* negative = table->findChild<QPushButton*>("btNegative");
    auto* affirmative = table->findChild<QPushButton*>("btAffirmative");
    Measure(state, [=](int run) { (run % 2 == 0 ? negative : affirmative)->click(); });
}
BENCHMARK(BM_TableForTheOtherFormKind)
    ->Iterations(Repeats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "Grammar" from the Help menu, the help window closed before each opening.
void BM_OpenTheGrammarHelp(benchmark::State& state) {
    TProgram& p = Program();
    Measure(
        state, [&p](int) { p.Action("mHelpGrammar")->trigger(); },
        [](int) {
            if (QWidget* help = TProgram::Window("TfHelp")) {
                help->hide();
            }
        });
}
BENCHMARK(BM_OpenTheGrammarHelp)
    ->Iterations(Repeats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// "Grammar" and "Help" in turn: each opening lays out its whole text anew.
void BM_OpenTheGrammarHelpAndTheHelpInTurn(benchmark::State& state) {
    TProgram& p = Program();
    Measure(state,
            [&p](int run) { p.Action(run % 2 == 0 ? "mHelpHelp" : "mHelpGrammar")->trigger(); });
}
BENCHMARK(BM_OpenTheGrammarHelpAndTheHelpInTurn)
    ->Iterations(Repeats)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond);

// A long exercise started in the main window, and its Question, Answer and answer field.
struct TExerciseControls {
    QPushButton* Question;
    QPushButton* Answer;
    QLineEdit* Typed;
};

TExerciseControls StartLongExercise() {
    TProgram& p = Program();
    p.Main->activateWindow();
    TProgram::Settle();
    p.Action("mOptionsQuestions")->trigger();
    p.Main->FormActivate();
    return {p.Child<QPushButton>("btQuestion"), p.Child<QPushButton>("btAnswer"),
            p.Child<QLineEdit>("edAnswer")};
}

// Question, in a long exercise, each question answered (untimed) before the next.
void BM_AskAQuestion(benchmark::State& state) {
    const TExerciseControls c = StartLongExercise();
    QPushButton* question = c.Question;
    QPushButton* answer = c.Answer;
    QLineEdit* typed = c.Typed;
    Measure(
        state, [question](int) { question->click(); },
        [answer, typed](int) {
            if (answer->isEnabled()) {
                typed->setText("x");
                answer->click();
            }
        });
}
BENCHMARK(BM_AskAQuestion)->Iterations(Repeats)->UseManualTime()->Unit(benchmark::kMillisecond);

// Answer, wrongly (the verdict with its correct answer and finding), each question asked
// (untimed) before.
void BM_AnswerAQuestion(benchmark::State& state) {
    const TExerciseControls c = StartLongExercise();
    QPushButton* question = c.Question;
    QPushButton* answer = c.Answer;
    QLineEdit* typed = c.Typed;
    Measure(
        state,
        [answer, typed](int) {
            typed->setText("x");
            answer->click();
        },
        [question](int) { question->click(); });
}
BENCHMARK(BM_AnswerAQuestion)->Iterations(Repeats)->UseManualTime()->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    app.setApplicationName("Quillora");
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    program.reset();
    return 0;
}
