// The question generator of the exercise.
#pragma once

#include "conj_file.h"
#include "display.h"
#include "exercise_settings.h"
#include "rules.h"
#include "uniform.h"
#include "verbs.h"

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace quil {

// DrawBelow(n) again until Accepted takes the value: each draw of a question. Throws
// std::invalid_argument naming What when no value below n is accepted, rather than
// drawing for ever.
int DrawAccepted(TEngine& Engine, int n, const std::function<bool(int)>& Accepted,
                 std::string_view What);

// The grammatical slot of a question: a slot of AllSlots in a form (which makes another
// answer only in the imperative and by "no" elsewhere), with the gender of its pronoun.
// An item of the history has no gender.
struct TQuestionSlot : TSlot {
    TForm Form = TForm::Affirmative;
    std::optional<TGender> Gender;

    bool operator==(const TQuestionSlot&) const = default;
};

// A question: the verb asked and the model whose file its answer comes from, the slot,
// the text and the expected answer (markers removed).
struct TQuestion {
    TVerb Verb;
    TVerb Model;
    TQuestionSlot Slot;
    std::string Text;
    std::string Expected;
};

// Whether the mood may be asked: its own flag and an allowed tense.
bool MoodAsked(const TSelection& Selection, TMood Mood);

// '1st pers sg', '3rd pers sg, fem': a person in words; with no gender as masculine.
std::string PersonText(TNumber Number, TPerson Person, std::optional<TGender> Gender);
// The same for a slot: '1st pers sg', 'fem' or "" in a mood without persons.
std::string PersonText(const TSlot& Slot, std::optional<TGender> Gender);

// The mood and tense as a question names them: "subjunctive present", "preterite", and
// "indicative present" unless NoInd.
std::string TenseText(TMood Mood, TTense Tense, bool NoInd);

// The question text after the verb's infinitive and comma: 'preterite, 3rd pers pl, fem
// (negative)'. NoInd and NoAff as in TExerciseSettings.
std::string SlotText(const TQuestionSlot& Slot, bool NoInd, bool NoAff);

// The question for Verb and a given slot, from the model's conjugation file. Practice asks
// a missed question again so.
TQuestion SlotQuestion(const TVerb& Verb, const TVerb& Model, const TQuestionSlot& Slot,
                       const TExerciseSettings& Settings, const IniFile& Ini);

// Draws the slot of a question for Verb under the settings, and makes the question.
TQuestion MakeQuestion(TEngine& Engine, const TVerb& Verb, const TVerb& Model,
                       const TExerciseSettings& Settings, const IniFile& Ini);

// Where the draws read the conjugation files: the data folder, and the file they hold
// open (the same model's file again is not read again).
struct TConjSource {
    const std::filesystem::path& Folder;
    TOpenConjFile& File;
};

// Picks a verb of the allowed classes, opens its model's conjugation file and makes a
// question. The settings must admit a verb, a mood, a form and a gender (see QuestionProblem).
// Entries without an infinitive (empty catalogue lines) are never asked.
TQuestion NewQuestion(TEngine& Engine, int NVerbs, const TVerbs& Verbs,
                      const TExerciseSettings& Settings, TConjSource Files);

// What an exercise needs of its choices: a verb class, a mood, for each chosen mood one of
// its tenses, a form (affirmative or negative) and a gender. The first group found empty,
// in the selection dialog's order; the dialog's OK and the question generator both refuse
// it.
enum class TChoiceGap {
    None,
    VerbClass,
    Mood,
    IndicativeTense,
    SubjunctiveTense,
    ImperativeTense,
    ParticipleTense,
    Form,
    Gender,
};

TChoiceGap FirstChoiceGap(const TSelection& Selection);

// The selection dialog's phrase after "You have forgotten to select ": "the verbs!",
// "the moods!", "the tenses of the indicative!", "the forms!", "the genders!", ...; "" for
// None.
std::string_view ChoiceGapPhrase(TChoiceGap Gap);

// Why no question can be made under these settings, or "" when one can be drawn: an empty
// verb list, a gap in the choices (FirstChoiceGap), or no verb of the chosen classes.
std::string QuestionProblem(int NVerbs, const TVerbs& Verbs, const TExerciseSettings& Options);

// How many draws may give no form before the settings count as yielding none.
inline constexpr int MaxQuestionDraws = 10000;

// How much conjugation-file text the draws of one question may read. Real files are a
// few KiB, so this never ends a draw on real data; it keeps draws that switch between
// huge files without a form from reading for minutes.
inline constexpr std::size_t MaxDrawBytes = 64 * 1024 * 1024;

// NewQuestion again, verb included, until the expected answer holds a form (see
// HoldsForm: "n/a", an empty answer and a lone pronoun are all drawn again); nothing when
// MaxQuestionDraws draws gave none, or the draws read more than maxBytes of files.
std::optional<TQuestion> DrawQuestion(TEngine& Engine, int NVerbs, const TVerbs& Verbs,
                                      const TExerciseSettings& Settings, TConjSource Files,
                                      std::size_t maxBytes = MaxDrawBytes);

inline constexpr const char* NoFormMessage =
    "No question can be made: none of the allowed verbs has a form in the allowed moods.";

// NoFormMessage, followed by the conjugation files of the allowed verbs that could not
// be read and why, for the one who keeps the data.
std::string NoFormProblem(const std::filesystem::path& Folder, int NVerbs, const TVerbs& Verbs,
                          const TSelection& Selection);

// The verdict: the typed answer is exactly the expected one, or, with AcceptSe, exactly
// its -se form when the slot is the imperfect subjunctive (hablase for hablara).
bool AnswerAccepted(std::string_view Typed, std::string_view Expected, const TQuestionSlot& Slot,
                    const TExerciseSettings& Options);

// The success rate in per cent, truncated (not rounded) to two decimal places; 0 when no
// question was asked.
double SuccessRate(int Questions, int Correct);

// Red below 50, yellow from 50 below 60, green from 60 (TColor values).
TColor SuccessColor(double Rate);

} // namespace quil
