// Speed of the history on this machine's disk: one answer stored with a full sync, and a
// history of 100,000 answers opened for a due question and summarised. The files are made
// in the folder of this program (a build folder, on disk; /tmp may be in memory), or in
// $QUILLORA_BENCH_DIR.
#include "conj_file.h"
#include "due.h"
#include "history.h"
#include "verbs.h"

#include "bench_folder.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <random>

namespace {

using namespace quil;
namespace fs = std::filesystem;

constexpr TMillis Start = 1'772'704'800'000; // 2026-03-05 10:00 UTC
constexpr int LargeHistory = 100'000;

void RemoveHistory(const fs::path& file) {
    for (const char* suffix : {"", "-wal", "-shm"}) {
        fs::remove(file.string() + suffix);
    }
}

struct TCatalogue {
    TVerbs Verbs;
    int Count = 0;
    std::vector<TItemKey> Items; // the default selection's forms
};

const TCatalogue& Catalogue() {
    static const TCatalogue c = [] {
        TCatalogue made;
        ReadVerbs(QUIL_DATA_DIR, made.Verbs, made.Count);
        made.Items = SelectionItems(made.Count, made.Verbs, TExerciseSettings());
        return made;
    }();
    return c;
}

// A year of a learner's answers over the forms of the default selection: 100,000 answers
// in one transaction, made once.
const fs::path& LargeHistoryFile() {
    static const fs::path file = [] {
        const fs::path f = BenchFolder("bench-history") / "large" / HistoryFileName;
        RemoveHistory(f);
        const TCatalogue& c = Catalogue();
        std::mt19937 rng(1);
        std::vector<TAnswerRecord> answers;
        answers.reserve(LargeHistory);
        for (int i = 0; i < LargeHistory; ++i) {
            const TItemKey& item = c.Items[rng() % c.Items.size()];
            TAnswerRecord a;
            a.Time = Start + static_cast<TMillis>(i) * 315'000; // a year in 100,000 steps
            a.Verb = item.Verb;
            a.Slot = item.Slot;
            a.Expected = "ellos hablaron";
            a.Outcome = rng() % 10 < 7 ? TOutcome::Exact : TOutcome::Wrong;
            a.Typed = a.Outcome == TOutcome::Exact ? a.Expected : "ellos hablaran";
            answers.push_back(std::move(a));
        }
        THistory history(f);
        if (!history.TurnOn(Start) || !history.StoreAll(answers)) {
            std::abort();
        }
        return f;
    }();
    return file;
}

constexpr TMillis LargeNow = Start + 366 * MillisPerDay;

void BM_StoreOneAnswer(benchmark::State& state) {
    const fs::path file = BenchFolder("bench-history") / "store" / HistoryFileName;
    RemoveHistory(file);
    THistory history(file);
    if (!history.TurnOn(Start)) {
        state.SkipWithError("the history cannot be made");
        return;
    }
    TAnswerRecord a;
    a.Verb = "hablar";
    a.Expected = a.Typed = "ellos hablaron";
    a.Outcome = TOutcome::Exact;
    int n = 0;
    for (auto _ : state) {
        a.Time = Start + n * 60'000;
        a.Slot = n % 2 ? "indicative_preterite/P23" : "indicative_present/P23";
        ++n;
        if (!history.Store(a)) {
            state.SkipWithError("an answer could not be stored");
            break;
        }
    }
}
BENCHMARK(BM_StoreOneAnswer)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// What a due drill does at start: open the history, read the states, draw the first question.
void BM_OpenAndDrawADueQuestion(benchmark::State& state) {
    const TCatalogue& c = Catalogue();
    const fs::path& file = LargeHistoryFile();
    for (auto _ : state) {
        THistory history(file);
        history.TurnOn(LargeNow);
        TEngine engine;
        const std::vector<TAskedQuestion> q =
            DueQuestions(engine, QUIL_DATA_DIR, c.Count, c.Verbs, TExerciseSettings(),
                         history.States(), LargeNow, 1);
        benchmark::DoNotOptimize(q.data());
        if (q.empty()) {
            state.SkipWithError("no question");
            break;
        }
    }
}
BENCHMARK(BM_OpenAndDrawADueQuestion)->Unit(benchmark::kMillisecond);

void BM_SummaryOf100000Answers(benchmark::State& state) {
    THistory history(LargeHistoryFile());
    history.TurnOn(LargeNow);
    for (auto _ : state) {
        const THistorySummary sum = history.Summary(LargeNow);
        benchmark::DoNotOptimize(sum.Answers);
        if (sum.Answers != LargeHistory) {
            state.SkipWithError("the summary lost answers");
            break;
        }
    }
}
BENCHMARK(BM_SummaryOf100000Answers)->Unit(benchmark::kMillisecond);

// quillora-cli history as a whole: open to read, then the summary.
void BM_OpenAndSummarise(benchmark::State& state) {
    const fs::path& file = LargeHistoryFile();
    for (auto _ : state) {
        THistory history(file);
        history.OpenToRead();
        benchmark::DoNotOptimize(history.Summary(LargeNow).Answers);
    }
}
BENCHMARK(BM_OpenAndSummarise)->Unit(benchmark::kMillisecond);

// history --check: quick_check, which reads every row (why opening only walks the pages),
// then the states replayed from the log.
void BM_CheckOf100000Answers(benchmark::State& state) {
    THistory history(LargeHistoryFile());
    history.TurnOn(LargeNow);
    for (auto _ : state) {
        benchmark::DoNotOptimize(history.Check().Ok);
    }
}
BENCHMARK(BM_CheckOf100000Answers)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
