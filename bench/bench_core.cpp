// Speed of the engine on the shipped data.
#include "conj_file.h"
#include "conjugate.h"
#include "datacheck.h"
#include "diagnosis.h"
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
            const TStems stems = StemsOf(verbs[k], model);
            for (const TSlot& slot : AllSlots()) {
                const std::string_view stored = ConjFile->Value(slot.Section, slot.Key, "");
                for (int f = 1; f <= 2; ++f) {
                    for (int g = 1; g <= 2; ++g) {
                        bytes +=
                            ConjugateStored(stems, slot, FormKinds[f], Genders[g], false, stored)
                                .size();
                    }
                }
            }
        }
        benchmark::DoNotOptimize(bytes);
    }
}
BENCHMARK(BM_ExportCatalogue)->Unit(benchmark::kMillisecond);

// One wrong answer diagnosed as the exercise will: the verb's forms are derived anew for
// each answer. Gibberish passes every step without a finding, so it is the longest road.
void DiagnoseBench(benchmark::State& state, const char* infinitive, TQuestionSlot slot,
                   const char* typed) {
    EnterData();
    TVerbs verbs;
    int count = 0;
    ReadVerbs(verbs, count);
    TVerb verb = FindVerb(infinitive, verbs, count);
    TVerb model = GetModelVerb(verbs, count, verb);
    ConjReader ini = LoadConjFile(model.Infinitive);
    ConjReader regular = LoadConjFile("amar");
    TQuestionOptions options;
    std::string expected =
        StripMarkers(Conjugate(verb, model, slot.Mood, slot.Tense, slot.Form, slot.Number,
                               slot.Person, slot.Gender, options.UseImpPron, *ini));
    for (auto _ : state) {
        TFinding f = DiagnoseAnswer(verb, model, *ini, *regular, slot, options, expected, typed);
        benchmark::DoNotOptimize(f.Text.data());
    }
}

void BM_DiagnoseMissedChange(benchmark::State& state) {
    DiagnoseBench(state, "jugar",
                  {"subjunctive", "present", "affirmative", "singular", "1st person", "masculine"},
                  "yo juge");
}
BENCHMARK(BM_DiagnoseMissedChange)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseOtherSlot(benchmark::State& state) {
    DiagnoseBench(state, "pensar",
                  {"indicative", "present", "negative", "singular", "3rd person", "feminine"},
                  "ella no pensó");
}
BENCHMARK(BM_DiagnoseOtherSlot)->Unit(benchmark::kMicrosecond);

// An accent that makes another form: the surface step, then every slot searched.
void BM_DiagnoseAccentOtherSlot(benchmark::State& state) {
    DiagnoseBench(state, "hablar",
                  {"indicative", "preterite", "affirmative", "singular", "1st person", "masculine"},
                  "yo hable");
}
BENCHMARK(BM_DiagnoseAccentOtherSlot)->Unit(benchmark::kMicrosecond);

// The last road of all: every check, then the forms compared without their marks.
void BM_DiagnoseUnmarkedForm(benchmark::State& state) {
    DiagnoseBench(state, "mostrar",
                  {"indicative", "present", "affirmative", "singular", "3rd person", "masculine"},
                  "él mostro");
}
BENCHMARK(BM_DiagnoseUnmarkedForm)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseGibberish(benchmark::State& state) {
    DiagnoseBench(state, "estar",
                  {"subjunctive", "imperfect", "negative", "plural", "1st person", "feminine"},
                  "nosotras no qwertyuiop");
}
BENCHMARK(BM_DiagnoseGibberish)->Unit(benchmark::kMicrosecond);

// A hostile conjugation file of many sections: reading it, then the lookups of a table.
std::string ManySections(int sections) {
    std::string text;
    for (int i = 0; i < sections; ++i) {
        text += "[s" + std::to_string(i) + "]\nP11=x\n";
    }
    return text + "[indicative_present]\nP11=am--o\n";
}

void BM_IniReadManySections(benchmark::State& state) {
    const std::string text = ManySections(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        IniFile ini = IniFile::FromText(text);
        benchmark::DoNotOptimize(ini.Sections().data());
    }
}
BENCHMARK(BM_IniReadManySections)->Arg(200000)->Unit(benchmark::kMillisecond);

void BM_IniLookupManySections(benchmark::State& state) {
    const IniFile ini = IniFile::FromText(ManySections(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        for (const TSlot& slot : AllSlots()) {
            benchmark::DoNotOptimize(
                ini.ReadString(SlotSection(slot.MoodTerm(), slot.TenseTerm()),
                               SlotKey(slot.MoodTerm(), slot.NumberTerm(), slot.PersonTerm()), ""));
        }
    }
}
BENCHMARK(BM_IniLookupManySections)->Arg(200000);

// The data checks over the shipped data, bad-byte scan included.
void BM_CheckData(benchmark::State& state) {
    EnterData();
    for (auto _ : state) {
        std::size_t n = CheckData(".", [](const TDataIssue&) {});
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
