// The verb's forms as questions ask them, each beside its regular derivation and its change named.
#include "diagnosis_parts.h"

#include "conjugate.h"
#include "stored_form.h"

namespace quil::diagnosis {
namespace {

unsigned KindsOf(const TFormChange& c) {
    return (c.Own ? OwnBit : 0) | (c.StemChange.empty() ? 0 : StemBit) |
           (c.StemAccent.empty() ? 0 : AccentBit) | (c.SpellingEnding.empty() ? 0 : SpellingBit);
}

// A stored form as the learner types it, its stem and suffix apart, and its marks.
struct TSplitForm {
    std::string Bare;
    std::string Stem; // before the root/suffix separator
    std::string Suffix;
    std::string Marks;
};

// The form without "no ", markers removed as the exercise removes them (every "-", the
// first of each mark) in one pass.
TSplitForm SplitRaw(std::string_view raw, TForm form) {
    if (form == TForm::Negative && raw.starts_with("no ")) {
        raw.remove_prefix(3);
    }
    std::size_t sep = raw.find("--");
    TFirstMarks first;
    TSplitForm s;
    for (std::size_t i = 0; i < raw.size(); ++i) {
        char c = raw[i];
        if (c == '-') {
            continue;
        }
        if (first.Take(c)) {
            s.Marks += c;
            continue;
        }
        (i < sep ? s.Stem : s.Suffix) += c;
    }
    s.Bare = s.Stem + s.Suffix;
    return s;
}

} // namespace

// Every form of the verb that a question can ask, in table order.
std::vector<SlotForm> VerbForms(const TVerb& Verb, const TVerb& Model, const IniFile& Ini,
                                const IniFile& Regular) {
    static const TVerb amar{"amar", "", LetterOf(TVerbClass::ModelOfRegulars)};
    TVerb regular{Verb.Infinitive, "", LetterOf(TVerbClass::Regular)};
    std::vector<SlotForm> forms;
    forms.reserve(60);
    for (const TSlot& slot : AllSlots()) {
        if (IsImperativeFirstSingular(slot)) {
            continue;
        }
        bool imperative = slot.Mood == TMood::Imperative;
        for (const TForm form : AllForms) {
            if (!imperative && form == TForm::Negative) {
                break;
            }
            std::string raw = ConjugateForm(Verb, Model, slot, form, Ini);
            if (raw == NotAvailable || raw.empty() || raw == "no ") {
                continue;
            }
            SlotForm f;
            f.Slot = &slot;
            if (imperative) {
                f.Form = form;
            }
            TSplitForm split = SplitRaw(raw, form);
            f.Bare = std::move(split.Bare);
            f.Stem = std::move(split.Stem);
            f.Suffix = std::move(split.Suffix);
            if (split.Marks.empty()) {
                // The marks say where a verb departs from the regular pattern: unmarked is regular.
                f.RegularBare = f.Bare;
                f.RegularStem = f.Stem;
            } else {
                TSplitForm reg = SplitRaw(ConjugateForm(regular, amar, slot, form, Regular), form);
                f.RegularBare = std::move(reg.Bare);
                f.RegularStem = std::move(reg.Stem);
                f.Change = NameChange(split.Marks, f.RegularStem, f.Stem);
                f.Kinds = KindsOf(f.Change);
            }
            forms.push_back(std::move(f));
        }
    }
    return forms;
}

const SlotForm* AskedForm(const std::vector<SlotForm>& forms, const TQuestionSlot& q) {
    for (const SlotForm& f : forms) {
        if (*f.Slot == static_cast<const TSlot&>(q) && (!f.Form || f.Form == q.Form)) {
            return &f;
        }
    }
    return nullptr;
}

} // namespace quil::diagnosis

namespace quil {

TFormChange NameChange(std::string_view Marks, std::string_view RegularStem,
                       std::string_view Stem) {
    TFormChange c;
    auto has = [&](char m) { return Marks.find(m) != std::string_view::npos; };
    std::string stem(Stem);
    std::string_view r = RegularStem;
    c.Own = has('$');
    if (has('+')) {
        // The stem's last consonant spelt anew before e, or else (-uar) an accent.
        struct Spelling {
            std::string_view regular, changed, ending;
        };
        static constexpr Spelling spellings[] = {
            {"gu", "gü", "guar"}, {"c", "qu", "car"}, {"g", "gu", "gar"}, {"z", "c", "zar"}};
        for (const Spelling& sp : spellings) {
            if (r.ends_with(sp.regular) && stem.ends_with(sp.changed)) {
                c.SpellingEnding = sp.ending;
                c.SpellingLetters = sp.changed;
                stem = stem.substr(0, stem.size() - sp.changed.size()) + std::string(sp.regular);
                break;
            }
        }
    }
    if (has('*') || (has('+') && c.SpellingEnding.empty())) {
        std::string v = VowelChange(r, stem);
        std::string to = v.empty() ? std::string() : v.substr(v.find('>') + 2);
        if (!to.empty() && FoldMarks(to) == v.substr(0, v.find(' ')) && to != FoldMarks(to)) {
            c.StemAccent = to;
        } else {
            c.Named = false;
        }
    }
    if (has('#')) {
        c.StemChange = VowelChange(r, stem);
        c.Named = c.Named && !c.StemChange.empty();
    }
    return c;
}

} // namespace quil
