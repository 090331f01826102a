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

// The path is built on the first call and kept, so later calls inside timed loops cost no
// construction.
const std::filesystem::path& Data() {
    static const std::filesystem::path data = QUIL_DATA_DIR;
    return data;
}

void BM_ReadVerbs(benchmark::State& state) {
    // The list and count live outside the loop, so each pass refills the same objects and their
    // construction is not timed.
    TVerbs verbs;
    int count = 0;
    for (auto _ : state) {
        ReadVerbs(Data(), verbs, count);
        benchmark::DoNotOptimize(count);
    }
}
BENCHMARK(BM_ReadVerbs);

void BM_OpenConjFile(benchmark::State& state) {
    TVerb pensar{"pensar", "", 'I'};
    TVerb amar{"amar", "", 'T'};
    // The condition flips before it is tested: the first pass sees true and opens pensar, the
    // second sees false and opens amar.
    bool flip = false;
    TOpenConjFile file;
    for (auto _ : state) {
        // Alternating models forces a real read every time.
        file.Open(Data(), (flip = !flip) ? pensar : amar);
        benchmark::DoNotOptimize(file.File.get());
    }
}
BENCHMARK(BM_OpenConjFile);

void BM_TableFill(benchmark::State& state) {
    TVerbs verbs;
    int count = 0;
    // Reading the catalogue, choosing the model and loading its file all happen before the loop,
    // so only the making of the cells is timed.
    ReadVerbs(Data(), verbs, count);
    TVerb verb = FindVerb("buscar", verbs, count);
    TVerb model = GetModelVerb(verbs, count, verb);
    const ConjReader conj = LoadConjFile(Data(), model.Infinitive);
    TTableOptions options;
    for (auto _ : state) {
        auto cells = ConjTableCells(verb, model, quil::TForm::Negative, quil::TGender::Feminine, options, *conj);
        benchmark::DoNotOptimize(cells.data());
    }
}
BENCHMARK(BM_TableFill);

// Every raw form of every catalogue verb in both forms and genders, as export makes them.
void BM_ExportCatalogue(benchmark::State& state) {
    for (auto _ : state) {
        // Declared inside the loop, so each pass pays for reading the catalogue and starts with no
        // conjugation file open.
        TVerbs verbs;
        int count = 0;
        ReadVerbs(Data(), verbs, count);
        TOpenConjFile file;
        // The running total uses the size of each form made, which keeps the compiler from
        // dropping the work.
        std::size_t bytes = 0;
        for (int k = 0; k < count; ++k) {
            TVerb model = GetModelVerb(verbs, count, verbs[k]);
            file.Open(Data(), model);
            // Stems depend only on the verb and its model, so they are worked out once per verb,
            // outside the slot loop.
            const TStems stems = StemsOf(verbs[k], model);
            for (const TSlot& slot : AllSlots()) {
                // Looked up once per slot and shared by its form and gender combinations. The view
                // does not own its text; it is used up before the next verb's Open.
                const std::string_view stored = file.File->Value(slot.Section, slot.Key, "");
                for (const TForm f : AllForms) {
                    for (const TGender g : AllGenders) {
                        bytes += ConjugateStored(stems, slot, f, g, false, stored).size();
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
    TVerbs verbs;
    int count = 0;
    ReadVerbs(Data(), verbs, count);
    TVerb verb = FindVerb(infinitive, verbs, count);
    TVerb model = GetModelVerb(verbs, count, verb);
    ConjReader ini = LoadConjFile(Data(), model.Infinitive);
    // The comparison file is amar's whichever verb is asked; the verbs passed below all end in -ar
    // too.
    ConjReader regular = LoadConjFile(Data(), "amar");
    TExerciseSettings options;
    // The expected answer is derived before timing, from the same slot and options that the
    // diagnosis gets. Gender is dereferenced here, so a caller must set it in the slot.
    std::string expected = StripMarkers(
        Conjugate(verb, model, slot, slot.Form, *slot.Gender, options.UseImpPron, *ini));
    for (auto _ : state) {
        TFinding f = DiagnoseAnswer(verb, model, *ini, *regular, slot, options, expected, typed);
        benchmark::DoNotOptimize(f.Text.data());
    }
}

void BM_DiagnoseMissedChange(benchmark::State& state) {
    // The right answer is "yo juegue"; the typed one keeps the plain stem vowel u and also lacks
    // the u after g.
    DiagnoseBench(
        state, "jugar",
        {*FindSlot(TMood::Subjunctive, TTense::Present, TNumber::Singular, TPerson::First),
         TForm::Affirmative, TGender::Masculine},
        "yo juge");
}
BENCHMARK(BM_DiagnoseMissedChange)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseOtherSlot(benchmark::State& state) {
    // The slot asks for "ella no piensa"; the typed answer is the preterite of the same verb and
    // person, with the right pronoun and negation.
    DiagnoseBench(state, "pensar",
                  {*FindSlot(TMood::Indicative, TTense::Present, TNumber::Singular, TPerson::Third),
                   TForm::Negative, TGender::Feminine},
                  "ella no pensó");
}
BENCHMARK(BM_DiagnoseOtherSlot)->Unit(benchmark::kMicrosecond);

// An accent that makes another form: the surface step, then every slot searched.
void BM_DiagnoseAccentOtherSlot(benchmark::State& state) {
    // The slot asks for "yo hablé"; without the accent, "hable" is the present subjunctive.
    DiagnoseBench(
        state, "hablar",
        {*FindSlot(TMood::Indicative, TTense::Preterite, TNumber::Singular, TPerson::First),
         TForm::Affirmative, TGender::Masculine},
        "yo hable");
}
BENCHMARK(BM_DiagnoseAccentOtherSlot)->Unit(benchmark::kMicrosecond);

// The last road of all: every check, then the forms compared without their marks.
void BM_DiagnoseUnmarkedForm(benchmark::State& state) {
    // The slot asks for "él muestra". "mostro" is no form of the verb as typed, and matches
    // "mostró" only when accents are ignored.
    DiagnoseBench(state, "mostrar",
                  {*FindSlot(TMood::Indicative, TTense::Present, TNumber::Singular, TPerson::Third),
                   TForm::Affirmative, TGender::Masculine},
                  "él mostro");
}
BENCHMARK(BM_DiagnoseUnmarkedForm)->Unit(benchmark::kMicrosecond);

void BM_DiagnoseGibberish(benchmark::State& state) {
    // Pronoun and negation fit the slot, so only the verb itself is unrecognisable.
    DiagnoseBench(
        state, "estar",
        {*FindSlot(TMood::Subjunctive, TTense::Imperfect, TNumber::Plural, TPerson::First),
         TForm::Negative, TGender::Feminine},
        "nosotras no qwertyuiop");
}
BENCHMARK(BM_DiagnoseGibberish)->Unit(benchmark::kMicrosecond);

// A hostile conjugation file of many sections: reading it, then the lookups of a table.
std::string ManySections(int sections) {
    std::string text;
    for (int i = 0; i < sections; ++i) {
        text += "[s" + std::to_string(i) + "]\nP11=x\n";
    }
    // The one section with a real name comes last, after all the fillers: ManySections(2) gives
    // s0, s1, then indicative_present.
    return text + "[indicative_present]\nP11=am--o\n";
}

void BM_IniReadManySections(benchmark::State& state) {
    // The text is built once outside the loop, so only the parsing is timed. The benchmark's Arg
    // arrives here as range(0).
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
        // The file's other sections are fillers named s0, s1 and so on, so slots outside
        // indicative_present get the empty default.
        for (const TSlot& slot : AllSlots()) {
            benchmark::DoNotOptimize(
                ini.ReadString(std::string(slot.Section), std::string(slot.Key), ""));
        }
    }
}
BENCHMARK(BM_IniLookupManySections)->Arg(200000);

// The data checks over the shipped data, bad-byte scan included.
void BM_CheckData(benchmark::State& state) {
    for (auto _ : state) {
        // The callback discards each issue, so no reporting cost is included.
        std::size_t n = CheckData(".", [](const TDataIssue&) {});
        benchmark::DoNotOptimize(n);
    }
}
BENCHMARK(BM_CheckData)->Unit(benchmark::kMillisecond);

} // namespace

// Supplies main, which runs the benchmarks that the BENCHMARK lines registered during static
// initialisation.
BENCHMARK_MAIN();
