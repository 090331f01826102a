// Form derivation and answer assembly: the engine behind every question and table cell.
#pragma once

#include "ini_file.h"
#include "rules.h"
#include "verbs.h"

#include <string>
#include <string_view>

namespace quil {

// A verb and its model prepared for the derivation of many slots: the stems, whether the
// verb's stem replaces the model's, and the stems after the spelling change of a class-"s"
// verb. The views point into the two infinitives, which must outlive it.
struct TStems {
    bool Ar = false; // only verbs in -ar are conjugated
    bool Transplant = false;
    std::string_view Model;
    std::string_view Verb;
    const TEndingModel* Ending = nullptr; // class "s" with an ending model
    std::string ChangedModel;
    std::string ChangedVerb;
};
TStems StemsOf(const TVerb& Verb, const TVerb& Model);

// The bare form of Verb for one slot, derived from the stored form of its model:
// imperative split, orthographic change of the -car/-gar/-zar/-uar verbs, stem
// transplant, "no " before a negative form. Markers are kept.
std::string ConjugateForm(const TVerb& Verb, const TVerb& Model, const TSlot& Slot, TForm Form,
                          const IniFile& Ini);

// The full answer, markers included: pronoun (where the mood takes one), then the form.
std::string Conjugate(const TVerb& Verb, const TVerb& Model, const TSlot& Slot, TForm Form,
                      TGender Gender, bool UseImpPron, const IniFile& Ini);

// The same from the slot's stored value, already read from the conjugation file: the
// table reads each section once for its six persons.
std::string ConjugateStored(const TStems& Stems, const TSlot& Slot, TForm Form, TGender Gender,
                            bool UseImpPron, std::string_view Stored);

// An answer as the learner types it: every "-" and the first of "$", "#", "*", "+" go.
std::string StripMarkers(std::string answer);

// Whether an answer (markers stripped) holds a verb form: not "n/a", and something
// left once a leading subject pronoun and "no " are taken off. A missing stored form
// gives "", "yo " or "yo no ", which no question may expect.
bool HoldsForm(std::string_view answer);

} // namespace quil
