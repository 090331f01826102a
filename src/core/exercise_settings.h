// What an exercise asks, and the one set of defaults every run starts from.
#pragma once

#include "grammar.h"

#include <array>
#include <cstddef>

namespace quil {

// The eleven choices of the exercise selection dialog, in the dialog's order.
struct TSelection {
    bool Regular = false;
    bool Irregular = false;
    bool SemiIrregular = false;
    bool Ind = false;
    bool Subj = false;
    bool Imp = false;
    bool Part = false;
    bool Aff = false;
    bool Neg = false;
    bool Masc = false;
    bool Fem = false;

    bool operator==(const TSelection&) const = default;
};

// Which tenses may be asked, indexed as Tenses: [mood][tense].
using TTenseChoice = std::array<std::array<bool, 6>, 6>;

// Every tense of every mood.
inline constexpr TTenseChoice AllTenses = [] {
    TTenseChoice t{};
    for (std::size_t m = 1; m < t.size(); ++m) {
        for (int k = 1; k <= TenseCounts[m]; ++k) {
            t[m][static_cast<std::size_t>(k)] = true;
        }
    }
    return t;
}();

// The choices, the length of an exercise and the three exercise marks of the Options
// menu ("Use imperative pronouns", "Do not display "indicative"", "Do not display
// "affirmative"").
struct TExerciseSettings {
    TSelection Selection;
    int NQuestions = 0;
    bool UseImpPron = false;
    bool NoInd = false;
    bool NoAff = false;
    // The dialog's tense boxes, and the two Spanish-variety marks of the Options menu
    // ("Leave out vosotros", "Accept the -se imperfect subjunctive").
    TTenseChoice Tenses{};
    bool NoVosotros = false;
    bool AcceptSe = false;

    bool operator==(const TExerciseSettings&) const = default;
};

// Start-up, "Select defaults" and the dialog's first state all take these; nothing of the
// learner's is saved, so every run begins here.
inline constexpr TExerciseSettings DefaultSettings{
    .Selection = {.Regular = true,
                  .Irregular = true,
                  .SemiIrregular = true,
                  .Ind = true,
                  .Subj = true,
                  .Imp = false,
                  .Part = false,
                  .Aff = true,
                  .Neg = false,
                  .Masc = true,
                  .Fem = false},
    .NQuestions = 20,
    .UseImpPron = false,
    .NoInd = true,
    .NoAff = true,
    .Tenses = AllTenses,
    .NoVosotros = false,
    .AcceptSe = false,
};

} // namespace quil
