// What an exercise asks, and the one set of defaults every run starts from.
#pragma once

#include "grammar.h"

#include <array>
#include <cstddef>
#include <string>
#include <string_view>

namespace quil {

// Which tenses of each mood may be asked.
class TTenseChoice {
public:
    // Whether the tense may be asked in the mood; false for a tense the mood has not.
    constexpr bool Allowed(TMood Mood, TTense Tense) const {
        const std::size_t k = TenseIndex(Mood, Tense);
        return k != 0 && marks_[Index(Mood)][k];
    }
    // A tense the mood has not stays unallowed.
    constexpr void Set(TMood Mood, TTense Tense, bool On) {
        if (const std::size_t k = TenseIndex(Mood, Tense); k != 0) {
            marks_[Index(Mood)][k] = On;
        }
    }

    bool operator==(const TTenseChoice&) const = default;

private:
    std::array<std::array<bool, 6>, 6> marks_{}; // [mood][tense], as Tenses
};

// Every tense of every mood.
inline constexpr TTenseChoice AllTenses = [] {
    TTenseChoice t;
    for (const TMood m : AllMoods) {
        for (int k = 1; k <= TenseCount(m); ++k) {
            t.Set(m, TenseOf(m, k), true);
        }
    }
    return t;
}();

// Whether one of the mood's tenses is allowed.
constexpr bool AnyTenseAllowed(const TTenseChoice& Allowed, TMood Mood) {
    for (int k = 1; k <= TenseCount(Mood); ++k) {
        if (Allowed.Allowed(Mood, TenseOf(Mood, k))) {
            return true;
        }
    }
    return false;
}

// "ar_all", or the chosen parts "ar_regall", "ar_semirregall", "ar_irregall" joined by
// "+", or "" when none is chosen.
std::string VerbClassSelection(bool Regular, bool Irregular, bool SemiIrregular);

// Whether a verb of this class may be asked under the selection string.
bool VerbAccepted(std::string_view VerbClasses, char VerbClass);

// The choices of the exercise selection dialog, which "New exercise" takes: the eleven
// boxes in the dialog's order, then its tense boxes. The values given here are the
// defaults.
struct TSelection {
    bool Regular = true;
    bool Irregular = true;
    bool SemiIrregular = true;
    bool ExInd = true;
    bool ExSubj = true;
    bool ExImp = false;
    bool ExPart = false;
    bool ExAff = true;
    bool ExNeg = false;
    bool ExMasc = true;
    bool ExFem = false;
    // A mood is asked only in its allowed tenses, and only when it has one. The
    // imperative's one tense has no box.
    TTenseChoice ExTenses = AllTenses;

    // The verb-class selection string of the three class boxes (VerbClassSelection).
    std::string VerbClasses() const;

    bool operator==(const TSelection&) const = default;
};

// All an exercise reads of its settings: the dialog's choices, the length of an exercise
// and the exercise marks of the Options menu. The values given here are the defaults.
struct TExerciseSettings : TSelection {
    int NQuestions = 20;     // never below 10 once the learner has set it
    bool UseImpPron = false; // "Use imperative pronouns"
    bool NoInd = true;       // "Do not display "indicative""
    bool NoAff = true;       // "Do not display "affirmative""
    bool NoVosotros = false; // "Leave out vosotros": no 2nd person plural
    bool AcceptSe = false;   // "Accept the -se imperfect subjunctive"

    // The dialog's part of the settings.
    const TSelection& Selection() const { return *this; }
    TSelection& Selection() { return *this; }

    bool operator==(const TExerciseSettings&) const = default;
};

// Start-up, "Select defaults" and the dialog's first state all take these.
inline constexpr TExerciseSettings DefaultSettings{};

} // namespace quil
