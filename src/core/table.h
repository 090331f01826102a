// The 51 grammatical slots in table order and the cells of a whole conjugation table.
#pragma once

#include "display.h"
#include "ini_file.h"
#include "rules.h"
#include "verbs.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quil {

// Every slot in the order the table fills them: the moods in their order, each with
// its tenses, singular before plural, 1st to 3rd person. The imperative 1st person
// singular is included; the table leaves its cell empty.
const std::vector<TSlot>& AllSlots();

// The slot of AllSlots with these terms; number and person none (the default) in the
// moods without persons. Null for a slot that does not exist.
const TSlot* FindSlot(TMood Mood, TTense Tense, TNumber Number = {}, TPerson Person = {});

inline bool IsImperativeFirstSingular(const TSlot& s) {
    return s.Mood == TMood::Imperative && s.Number == TNumber::Singular &&
           s.Person == TPerson::First;
}

struct TConjCell {
    TSlot Slot;
    std::string Raw;   // what Conjugate returns, markers included
    std::string Shown; // after DisplayForm
    TColor Color = clDefault;
};

// How the table shows its forms: the exercise's imperative pronouns and the four
// conjugation display options (separators, colours).
struct TTableOptions {
    bool UseImpPron = false;
    bool Sep = true;
    bool Sep2 = true;
    bool ColorIrreg = true;
    bool ColorSame = false;
};

// The display options a run starts with: the menu's marks and the table's first state.
inline constexpr TTableOptions DefaultTableOptions{};

// One cell per slot of AllSlots() except the imperative 1st person singular (50 cells).
std::vector<TConjCell> ConjTableCells(const TVerb& Verb, const TVerb& Model,
                                      TForm Form, TGender Gender, const TTableOptions& Options,
                                      const IniFile& Ini);

// Why the table of a typed verb cannot be shown: caption and text of the message.
struct TVerbRefusal {
    std::string Caption;
    std::string Text;
};

// The checks of the "Conjugation table" command on the text as typed: an ending in
// "ar", a catalogue entry, a model. Verb is written once the ending passed, Model once
// the verb was found, as the command keeps them.
std::optional<TVerbRefusal> CheckTableVerb(std::string_view Name, const TVerbs& Verbs, int Count,
                                           TVerb& Verb, TVerb& Model);

// 'Conjugation of the verb "amar" (negative form; feminine).' and its three siblings.
std::string ConjTableTitle(std::string_view Infinitive, TForm Form, TGender Gender);

} // namespace quil
