// Speed of the engine on the shipped data.
#include "conj_file.h"
#include "conjugate.h"
#include "grammar.h"
#include "table.h"
#include "verbs.h"

#include <benchmark/benchmark.h>

#include <filesystem>

namespace {

using namespace quil;

void EnterData() {
    static bool entered = false;
    if (!entered) {
        std::filesystem::current_path(QUIL_DATA_DIR);
        entered = true;
    }
}

void BM_ReadVerbs(benchmark::State& state) {
    EnterData();
    TVerbs verbs;
    int count = 0;
    for (auto _ : state) {
        ReadVerbs(verbs, count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ReadVerbs);

void BM_OpenConjFile(benchmark::State& state) {
    EnterData();
    TVerb pensar{"pensar", "", 'I'};
    TVerb amar{"amar", "", 'T'};
    bool flip = false;
    for (auto _ : state) {
        // Alternating models forces a real read every time.
        OpenConjFile((flip = !flip) ? pensar : amar);
        benchmark::DoNotOptimize(ConjFile.get());
    }
}
BENCHMARK(BM_OpenConjFile);

void BM_TableFill(benchmark::State& state) {
    EnterData();
    TVerbs verbs;
    int count = 0;
    ReadVerbs(verbs, count);
    TVerb verb = FindVerb("buscar", verbs, count);
    TVerb model = GetModelVerb(verbs, count, verb);
    OpenConjFile(model);
    TTableOptions options;
    for (auto _ : state) {
        auto cells = ConjTableCells(verb, model, "negative", "feminine", options, *ConjFile);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_TableFill);

// Every raw form of every catalogue verb in both forms and genders, as export makes them.
void BM_ExportCatalogue(benchmark::State& state) {
    EnterData();
    for (auto _ : state) {
        TVerbs verbs;
        int count = 0;
        ReadVerbs(verbs, count);
        ConjFileName.clear();
        std::size_t bytes = 0;
        for (int k = 0; k < count; ++k) {
            TVerb model = GetModelVerb(verbs, count, verbs[k]);
            OpenConjFile(model);
            for (const TSlot& slot : AllSlots()) {
                for (int f = 1; f <= 2; ++f) {
                    for (int g = 1; g <= 2; ++g) {
                        bytes += Conjugate(verbs[k], model, slot.Mood, slot.Tense, FormKinds[f],
                                           slot.Number, slot.Person, Genders[g], false, *ConjFile)
                                     .size();
                    }
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ExportCatalogue)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
