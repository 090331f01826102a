// What an exercise asks, and the one set of defaults every run starts from.
#pragma once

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

// The choices, the length of an exercise and the three exercise marks of the Options
// menu ("Use imperative pronouns", "Do not display "indicative"", "Do not display
// "affirmative"").
struct TExerciseSettings {
    TSelection Selection;
    int NQuestions = 0;
    bool UseImpPron = false;
    bool NoInd = false;
    bool NoAff = false;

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
};

} // namespace quil
