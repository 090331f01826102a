// What the diagnosis's files share: the verb's forms, the other slot found, the findings.
#pragma once

#include "answer_text.h"
#include "diagnosis.h"
#include "grammar.h"
#include "question.h"
#include "table.h"
#include "verbs.h"

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace quil::diagnosis {

// Kinds of change as bits, in the order their texts are given.
inline constexpr unsigned OwnBit = 1, StemBit = 2, AccentBit = 4, SpellingBit = 8;

// One form of the verb, with the regular derivation of the same slot.
struct SlotForm {
    const TSlot* Slot = nullptr;
    std::optional<TForm> Form; // the imperative's form; none where both forms share it
    std::string Bare;          // as the learner types it
    std::string Stem;          // before the root/suffix separator, markers removed
    std::string Suffix;
    std::string RegularBare;
    std::string RegularStem;
    TFormChange Change;
    unsigned Kinds = 0;
};

// The slot a typed form most likely belongs to, of those whose form a test accepts.
struct OtherSlot {
    const SlotForm* Form = nullptr;
    TForm FormKind = TForm::Affirmative;
    TGender Gender = TGender::Masculine;
    bool Whole = false; // the typed pronoun and "no" fit that slot too
};

// The question's gender; a slot without one (an item of the history) as masculine.
inline TGender GenderOf(const TQuestionSlot& q) {
    return q.Gender.value_or(TGender::Masculine);
}

inline TFinding Found(TFindingKind kind, std::string text) {
    return TFinding{kind, std::move(text)};
}

// The verb's forms (diagnosis_forms.cpp).
std::vector<SlotForm> VerbForms(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                                const IniFile& Regular);
// The form the question asks for, or none.
const SlotForm* AskedForm(const std::vector<SlotForm>& forms, const TQuestionSlot& q);

// The pronoun and "no" (diagnosis_pronoun.cpp).
std::optional<TFinding> PronounFinding(const TQuestionSlot& q, const TAnswerParts& typed,
                                       const TAnswerParts& expected);
std::optional<TFinding> PronounAfterFinding(const TQuestionSlot& q, const TExerciseSettings& o,
                                            const std::string& typedText,
                                            std::string_view Expected);

// Another slot's form (diagnosis_other_slot.cpp).
OtherSlot ExactOtherSlot(const std::vector<SlotForm>& forms, const TQuestionSlot& q,
                         const TExerciseSettings& o, const TAnswerParts& typed,
                         const TAnswerParts& expected);
TFinding ThatIsFinding(const OtherSlot& c, const TQuestionSlot& q, const TExerciseSettings& o);
std::string IsTheSlot(const OtherSlot& c, const TAnswerParts& typed, std::string_view form,
                      const TQuestionSlot& q, const TExerciseSettings& o,
                      std::string_view aside = "");
std::optional<TFinding> PersonEndingFinding(const std::vector<SlotForm>& forms,
                                            const TQuestionSlot& q, const TAnswerParts& typed,
                                            const TAnswerParts& expected,
                                            std::string_view Expected);
bool AgreeingParticiple(const TQuestionSlot& q, const TAnswerParts& typed,
                        const TAnswerParts& expected);
std::optional<TFinding> UnmarkedFinding(const std::vector<SlotForm>& forms, const SlotForm* asked,
                                        const TQuestionSlot& q, const TExerciseSettings& o,
                                        const TAnswerParts& typed, const TAnswerParts& expected,
                                        const TVerb& verb);

// The changes of the stem and the spelling (diagnosis_change.cpp).
TFinding Missed(const TFormChange& c, unsigned kinds, const std::string& infinitive);
// The change of stem or spelling the typed form misses, or makes where the form asked has
// none; with allowWrong, also a change written wrongly.
std::optional<TFinding> ChangeFinding(const std::vector<SlotForm>& forms, const SlotForm& asked,
                                      const std::string& typed, const TVerb& verb, bool allowWrong);

// Capitals, blanks and written marks (diagnosis_surface.cpp): how an answer differs from
// the expected one on its surface alone, ready to be worded.
struct TSurface {
    TFindingKind Kind = TFindingKind::Capitals;
    std::string Subjects; // "the capital letters and the blanks"
    bool Plural = true;   // "differ", not "differs"
    std::string Detail;   // after the colon, or ""
};

std::optional<TSurface> SurfaceDifference(std::string_view Typed, std::string_view Expected);
// The finding, with From after "differ": " from the -se form ...".
TFinding Worded(const TSurface& s, std::string_view From);

} // namespace quil::diagnosis
