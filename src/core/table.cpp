/*
 * Lists the grammatical slots once and fills a conjugation table by walking that list. For each
 * slot the stored form is looked up in the conjugation file, conjugated with the verb's stems, and
 * then turned into the shown text and its colour. A typed verb goes through CheckTableVerb, which
 * supplies the verb and model that the cells are built from.
 */
#include "table.h"

#include "conj_file.h"
#include "conjugate.h"
#include "grammar.h"

namespace quil {

const std::vector<TSlot>& AllSlots() {
    // Built on the first call and never changed afterwards, so the pointers FindSlot returns into
    // it stay valid.
    static const std::vector<TSlot> slots = [] {
        std::vector<TSlot> list;
        for (const TMood m : AllMoods) {
            for (int t = 1; t <= TenseCount(m); ++t) {
                const TTense tense = TenseOf(m, t);
                // Dereferenced without a test: a static_assert in rules.cpp proves that each mood
                // and tense has exactly one section.
                const std::string_view section = FindSlotSection(m, tense)->Section;
                if (!IsPersonalMood(m)) {
                    // Number and person stay zero, which is what the default arguments of FindSlot
                    // compare equal to.
                    list.push_back({m, tense, TNumber{}, TPerson{}, section, NoPersonKey});
                    continue;
                }
                for (const TNumber n : AllNumbers) {
                    for (const TPerson p : AllPersons) {
                        // PersonKeys counts from 1; its row 0 and column 0 are only padding.
                        list.push_back({m, tense, n, p, section, PersonKeys[Index(n)][Index(p)]});
                    }
                }
            }
        }
        return list;
    }();
    return slots;
}

const TSlot* FindSlot(TMood Mood, TTense Tense, TNumber Number, TPerson Person) {
    for (const TSlot& s : AllSlots()) {
        if (s.Mood == Mood && s.Tense == Tense && s.Number == Number && s.Person == Person) {
            return &s;
        }
    }
    return nullptr;
}

std::vector<TConjCell> ConjTableCells(const TVerb& Verb, const TVerb& Model, TForm Form,
                                      TGender Gender, const TTableOptions& Options,
                                      const IniFile& Ini) {
    std::vector<TConjCell> cells;
    cells.reserve(AllSlots().size());
    const TStems stems = StemsOf(Verb, Model);
    // The slots of a section follow each other: each section is looked up once.
    std::string_view section;
    // No section name is empty, so the first slot already differs from the empty start value and
    // triggers a lookup before this is used.
    long found = -1;
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot)) {
            continue;
        }
        if (slot.Section != section) {
            section = slot.Section;
            found = Ini.FindSection(section);
        }
        // A missing section or key does not drop the cell: the conjugation then gets an empty
        // stored value.
        const IniFile::Entry* entry =
            found < 0 ? nullptr : Ini.FindEntry(static_cast<std::size_t>(found), slot.Key);
        TConjCell& cell = cells.emplace_back();
        cell.Slot = slot;
        cell.Raw = ConjugateStored(stems, slot, Form, Gender, Options.UseImpPron,
                                   entry ? entry->Value : std::string_view());
        cell.Shown = DisplayedForm(cell.Raw, Options.Sep, Options.Sep2);
        // The colour is judged on the raw form with its markers, not on the text already prepared
        // for display.
        cell.Color = FormColor(Verb, cell.Raw, Options.ColorIrreg, Options.ColorSame);
    }
    return cells;
}

std::optional<TVerbRefusal> CheckTableVerb(std::string_view Name, const TVerbs& Verbs, int Count,
                                           TVerb& Verb, TVerb& Model) {
    // A refusal here leaves Verb and Model untouched; the later ones come after Verb has been
    // overwritten.
    if (!Name.ends_with("ar")) {
        return TVerbRefusal{"Invalid verb", "This application can only conjugate verbs in -ar!"};
    }
    Verb = FindVerb(Name, Verbs, Count);
    if (Verb.Class() == TVerbClass::Unknown) {
        return TVerbRefusal{"Unknown verb",
                            "This application can only conjugate the 101 verbs in the list!"};
    }
    Model = GetModelVerb(Verbs, Count, Verb);
    // An empty infinitive is the sign that no model was found.
    if (Model.Infinitive.empty()) {
        return TVerbRefusal{"Unknown verb",
                            "Could not determine conjugation type for " + Verb.Infinitive};
    }
    return std::nullopt;
}

std::string ConjTableTitle(std::string_view Infinitive, TForm Form, TGender Gender) {
    const bool negative = Form == TForm::Negative;
    const bool feminine = Gender == TGender::Feminine;
    std::string title = "Conjugation of the verb \"" + std::string(Infinitive) + "\"";
    if (negative) {
        // The bracket stays open when the gender follows, so both share one pair: "(negative form;
        // feminine)".
        title += " (" + std::string(Term(Form)) + " form" + (feminine ? "" : ")");
    }
    if (feminine) {
        title += negative ? "; " + std::string(Term(Gender)) + ")"
                          : " (" + std::string(Term(Gender)) + ")";
    }
    return title + ".";
}

} // namespace quil
