// Form derivation and answer assembly: the engine behind every question and table cell.
#pragma once

#include "ini_file.h"
#include "verbs.h"

#include <string>
#include <string_view>

namespace quil {

// A stem after the spelling change of its ending: "car" explic > expliqu, "gar" oblig >
// obligu, "zar" comenz > comenc, "uar" continu > continú.
std::string ChangedStem(std::string_view ending, const std::string& stem);

// Section and key of a grammatical slot in a conjugation file.
std::string SlotSection(std::string_view Mood, std::string_view Tense);
std::string SlotKey(std::string_view Mood, std::string_view Number, std::string_view Person);

// The bare form of Verb for one slot, derived from the stored form of its model:
// imperative split, orthographic change of the -car/-gar/-zar/-uar verbs, stem
// transplant, "no " before a negative form. Markers are kept.
std::string ConjugateForm(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                          std::string_view Tense, std::string_view Form, std::string_view Number,
                          std::string_view Person, const IniFile& Ini);

// The subject pronoun; in the imperative "usted"/"ustedes" for the 3rd person.
std::string SubjectPronoun(std::string_view Gender, std::string_view Number,
                           std::string_view Person, std::string_view Mood);

// The full answer, markers included: pronoun (where the mood takes one), then the form.
std::string Conjugate(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                      std::string_view Tense, std::string_view Form, std::string_view Number,
                      std::string_view Person, std::string_view Gender, bool UseImpPron,
                      const IniFile& Ini);

// An answer as the learner types it: every "-" and the first of "$", "#", "*", "+" go.
std::string StripMarkers(std::string answer);

// Whether an answer (markers stripped) holds a verb form: not "n/a", and something
// left once a leading subject pronoun and "no " are taken off. A missing stored form
// gives "", "yo " or "yo no ", which no question may expect.
bool HoldsForm(std::string_view answer);

} // namespace quil
