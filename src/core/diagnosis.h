// Why a typed answer is wrong: the most telling finding about it, in plain words.
// The verdict itself stays the exact comparison of the exercise; this only explains it.
#pragma once

#include "ini_file.h"
#include "question.h"
#include "verbs.h"

#include <optional>
#include <string>
#include <string_view>

namespace quil {

// The kinds of finding, by which the review counts the mistakes; mostly in the order they
// are looked for.
enum class TFindingKind {
    None,
    Capitals,       // only capital letters differ
    Blanks,         // only blanks differ
    Accent,         // only accents (or the diaeresis, the tilde of ñ) differ
    Pronoun,        // the pronoun is missing, not wanted, another one or after the
                    // imperative; or que stands before it
    Negation,       // "no" is missing, not wanted or misplaced
    OtherSlot,      // another form: the verb's form for another slot (also when only an
                    // accent tells it from the form asked), another person's ending, the
                    // participle made to agree, the tú preterite with -s
    SpellingChange, // the spelling change before e missed, or made where it does not belong
    StemChange,     // the stem vowel change missed, wrong, or made where it does not belong
    StemAccent,     // the accent on the stem missed or written where it does not belong
    OwnForm,        // the regular form where the verb has a form of its own
    SeForm,         // the -se imperfect subjunctive for the -ra form
};

inline constexpr int FindingKindCount = 12;

// A short English name of a kind, for counts: "accents", "stem change", ...
std::string_view FindingKindName(TFindingKind Kind);

struct TFinding {
    TFindingKind Kind = TFindingKind::None;
    std::string Text; // "" for None
};

bool operator==(const TFinding& a, const TFinding& b);

// The finding about a wrong answer, or None (for a right answer, an empty one, or one
// that none of the rules explains). Verb, Model and Ini as the question was made with
// them; Regular is the conjugation file of "amar", the regular pattern the verb's forms
// are compared with; Options are those the question was made under (imperative pronouns,
// the display of "indicative" and "affirmative" in texts); Expected is the answer the
// question expected, markers removed.
TFinding DiagnoseAnswer(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                        const IniFile& Regular, const TQuestionSlot& Slot,
                        const TExerciseSettings& Options, std::string_view Expected,
                        std::string_view Typed);

// The first step of DiagnoseAnswer on the letters alone: the answer differs from the
// expected one in capitals, blanks or written marks only.
std::optional<TFinding> SurfaceFinding(std::string_view Typed, std::string_view Expected);

// How a stored form departs from the regular derivation, named by comparing it with that
// derivation in the ways its marks allow.
struct TFormChange {
    bool Own = false;            // "$"
    std::string StemChange;      // "#": "e > ie", "o > ue", "u > ue", "e > ye"
    std::string StemAccent;      // "*" and the "+" of the -uar verbs: "í", "ú"
    std::string SpellingEnding;  // "+": "car", "gar", "zar", "guar"
    std::string SpellingLetters; // what is written before e: "qu", "gu", "c", "gü"
    bool Named = true;           // false when a mark has no such difference to name
};

// Marks: the irregularity marks of the form; Stem and RegularStem without markers.
TFormChange NameChange(std::string_view Marks, std::string_view RegularStem, std::string_view Stem);

} // namespace quil
