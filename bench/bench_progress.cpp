// The progress window and the practice of what is due over a history of 100,000 answers:
// opening the window until its grid is first painted (goal: under 100 ms), its parts
// (reading the history, working out the figures), and "Practise what is due" up to the
// first question shown (goal: inside one frame, 16.7 ms). The history is made in the
// folder of this program (a build folder, on disk), or in $QUILLORA_BENCH_DIR.
#include "due.h"
#include "history.h"
#include "progress.h"
#include "progress_keeper.h"
#include "quil_main.h"
#include "quil_progress.h"
#include "windows.h"

#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTableWidget>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <random>

namespace {

using namespace quil;
namespace fs = std::filesystem;

constexpr TMillis Start = 1'772'704'800'000; // 2026-03-05 10:00 UTC
constexpr TMillis Now = Start + 366 * MillisPerDay;
constexpr int LargeHistory = 100'000;

// A year of a learner's answers over every form of the catalogue, the last month daily:
// 100,000 answers in one transaction, made once, in <folder>/quillora/history.sqlite3.
void MakeHistory(const fs::path& data) {
    const fs::path file = data / "quillora" / HistoryFileName;
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(file.string() + suffix);
    }
    TVerbs verbs;
    int count = 0;
    ReadVerbs(QUIL_DATA_DIR, verbs, count);
    const std::vector<TItemKey> forms = CatalogueForms(count, verbs);
    std::mt19937 rng(1);
    std::vector<TAnswerRecord> answers;
    answers.reserve(LargeHistory);
    for (int i = 0; i < LargeHistory; ++i) {
        const TItemKey& item = forms[rng() % forms.size()];
        TAnswerRecord a;
        a.Time = Start + static_cast<TMillis>(i) * 315'000;
        a.Verb = item.Verb;
        a.Slot = item.Slot;
        a.Expected = "ellos hablaron";
        a.Outcome = rng() % 10 < 7 ? TOutcome::Exact : TOutcome::Wrong;
        a.Typed = a.Outcome == TOutcome::Exact ? a.Expected : "ellos hablaran";
        answers.push_back(std::move(a));
    }
    THistory history(file);
    if (!history.TurnOn(Start) || !history.StoreAll(answers)) {
        std::abort();
    }
}

// The program's windows over that history, "Remember my progress" on.
struct TProgram {
    TProgram() {
        const fs::path home = BenchFolder("bench-progress");
        fs::create_directories(home / "config");
        setenv("XDG_DATA_HOME", home.c_str(), 1);
        setenv("XDG_CONFIG_HOME", (home / "config").c_str(), 1);
        fs::current_path(QUIL_DATA_DIR);
        MakeHistory(home);
        ui::SetProgressClock([] { return Now; });
        Main = std::make_unique<TfQuillora>();
        Main->findChild<QAction*>("mOptionsRemember")->setChecked(true);
        Main->show();
    }
    ~TProgram() {
        ui::DeleteWindows();
        Main->findChild<QAction*>("mOptionsRemember")->setChecked(false);
    }
    std::unique_ptr<TfQuillora> Main;
};

std::unique_ptr<TProgram> program; // ended before the application object

TProgram& Program() {
    if (!program) {
        program = std::make_unique<TProgram>();
    }
    return *program;
}

// Counts the paintings of a widget.
class TPaints : public QObject {
public:
    int Count = 0;
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++Count;
        }
        return false;
    }
};

// A new window each time, from the command to the end of the grid's first painting. The
// first opening of a run reads the history (argument 1); later ones find it read and kept
// up to date (argument 0).
void BM_OpenTheProgressWindowToItsFirstPaint(benchmark::State& state) {
    QAction* remember = Program().Main->findChild<QAction*>("mOptionsRemember");
    for (auto _ : state) {
        state.PauseTiming();
        quil::ui::DropWindow<TfProgress>();
        if (state.range(0) == 1) {
            // As at a new start: the history opened again, nothing of it read yet.
            remember->setChecked(false);
            remember->setChecked(true);
        }
        state.ResumeTiming();
        TPaints paints;
        QElapsedTimer clock;
        clock.start();
        ui::NeedProgress();
        fProgress()->findChild<QTableWidget*>("tbGrid")->viewport()->installEventFilter(&paints);
        fProgress()->ShowProgress();
        while (paints.Count == 0 && clock.elapsed() < 5000) {
            QApplication::processEvents();
        }
        if (paints.Count == 0) {
            state.SkipWithError("the grid was never painted");
            break;
        }
        fProgress()->findChild<QTableWidget*>("tbGrid")->viewport()->removeEventFilter(&paints);
    }
}
BENCHMARK(BM_OpenTheProgressWindowToItsFirstPaint)
    ->ArgName("first")
    ->Arg(1)
    ->Arg(0)
    ->Unit(benchmark::kMillisecond);

// The parts of the first opening: the history read (states and log), then the figures
// worked out.
void BM_ReadTheHistoryForTheWindow(benchmark::State& state) {
    Program();
    THistory history(BenchFolder("bench-progress") / "quillora" / HistoryFileName);
    history.OpenToRead();
    for (auto _ : state) {
        const TItemStates states = history.States();
        const TAnswerLog log = history.Log();
        benchmark::DoNotOptimize(states.size());
        if (log.size() != LargeHistory) {
            state.SkipWithError("answers lost");
            break;
        }
    }
}
BENCHMARK(BM_ReadTheHistoryForTheWindow)->Unit(benchmark::kMillisecond);

void BM_TheFiguresOf100000Answers(benchmark::State& state) {
    Program();
    const ui::TProgressRead& read = Program().Main->Progress().Read();
    const TExercise& ex = Program().Main->Exercise();
    const TCalendar calendar = LocalCalendar();
    for (auto _ : state) {
        const TProgressFigures f =
            ProgressFigures(ex.NVerbs(), ex.Verbs(), read.States, read.Log, Now, calendar);
        benchmark::DoNotOptimize(f.FormsSeen);
    }
}
BENCHMARK(BM_TheFiguresOf100000Answers)->Unit(benchmark::kMillisecond);

// "Practise what is due" (Ctrl+D) and Question: the states read from the open history,
// the due forms drawn within the selection, and the first of them asked and shown.
void BM_PractiseWhatIsDueToTheFirstQuestion(benchmark::State& state) {
    TfQuillora& main = *Program().Main;
    QAction* due = main.findChild<QAction*>("mConjDue");
    QPushButton* question = main.findChild<QPushButton*>("btQuestion");
    for (auto _ : state) {
        due->trigger();
        question->click();
        if (main.Exercise().Practice().empty() || main.Exercise().ExQuestion() != 1) {
            state.SkipWithError("no due question");
            break;
        }
    }
}
BENCHMARK(BM_PractiseWhatIsDueToTheFirstQuestion)->Unit(benchmark::kMillisecond);

// The draw alone, from the states in memory.
void BM_DrawTheDueQuestions(benchmark::State& state) {
    const ui::TProgressRead& read = Program().Main->Progress().Read();
    TExercise& ex = Program().Main->Exercise();
    for (auto _ : state) {
        const TDuePractice p =
            DuePractice(ex.Engine(), ex.DataFolder(), ex.NVerbs(), ex.Verbs(), ex.Settings(),
                        read.States, Now, ex.Settings().NQuestions);
        benchmark::DoNotOptimize(p.Questions.data());
    }
}
BENCHMARK(BM_DrawTheDueQuestions)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    // Offscreen unless a display is asked for: the timings are of the program, not of a
    // window manager.
    if (!std::getenv("QT_QPA_PLATFORM")) {
        setenv("QT_QPA_PLATFORM", "offscreen", 1);
    }
    QApplication app(argc, argv);
    ::benchmark::Initialize(&argc, argv);
    ::benchmark::RunSpecifiedBenchmarks();
    ::benchmark::Shutdown();
    program.reset();
    return 0;
}
