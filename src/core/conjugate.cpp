#include "conjugate.h"

#include "grammar.h"
#include "stored_form.h"
#include "utf8.h"

namespace quil {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.ends_with(tail);
}

// Of an imperative pair the part of the form asked for; any other value whole.
std::string_view PartOf(std::string_view value, const TSlot& Slot, TForm Form) {
    if (Slot.Mood == TMood::Imperative) {
        std::size_t comma = value.find(',');
        if (comma != std::string_view::npos) {
            value = Form == TForm::Affirmative ? value.substr(0, comma) : value.substr(comma + 1);
        }
    }
    return value;
}

// The form derived from a stored part other than "n/a", in pieces so that it is built
// with one allocation at most: "no " before a negative form, then the part with the
// model stem replaced by the verb stem (the stem transplant), both stems changed first
// where the spelling change of a class-"s" verb applies.
struct TDerived {
    bool Negative = false;
    std::string_view Head; // the whole part when nothing is transplanted
    std::string_view Stem;
    std::string_view Tail;

    std::size_t Size() const {
        return (Negative ? 3 : 0) + Head.size() + Stem.size() + Tail.size();
    }
    void AppendTo(std::string& out) const {
        if (Negative) {
            out += "no ";
        }
        out += Head;
        out += Stem;
        out += Tail;
    }
};

void Derive(TDerived& d, const TStems& stems, const TSlot& Slot, TForm Form,
            std::string_view part) {
    d.Negative = Form == TForm::Negative;
    d.Head = part;
    if (!stems.Transplant) {
        return;
    }
    std::string_view modelStem = stems.Model;
    std::string_view verbStem = stems.Verb;
    if (stems.Ending && ChangesStem(*stems.Ending, Slot, EndsInA(part))) {
        modelStem = stems.ChangedModel;
        verbStem = stems.ChangedVerb;
    }
    std::size_t at = modelStem.empty() ? std::string_view::npos : part.find(modelStem);
    if (at != std::string_view::npos) {
        d.Head = part.substr(0, at);
        d.Stem = verbStem;
        d.Tail = part.substr(at + modelStem.size());
    }
}

std::string FormOf(const TStems& stems, const TSlot& Slot, TForm Form, std::string_view part) {
    if (part == NotAvailable) {
        return std::string(part);
    }
    TDerived d;
    Derive(d, stems, Slot, Form, part);
    std::string form;
    form.reserve(d.Size());
    d.AppendTo(form);
    return form;
}

// The full answer from the stored part: the pronoun where the mood takes one, then the
// derived form; "n/a" as it is.
std::string AnswerOf(const TStems& stems, const TSlot& Slot, TForm Form, TGender Gender,
                     bool UseImpPron, std::string_view part) {
    if (part == NotAvailable || !TakesPronoun(Slot.Mood, UseImpPron)) {
        return FormOf(stems, Slot, Form, part);
    }
    TDerived d;
    Derive(d, stems, Slot, Form, part);
    std::string answer;
    if (!d.Negative && d.Size() == 3) {
        d.AppendTo(answer);
        if (answer == NotAvailable) {
            return answer; // a transplant that happens to give "n/a" takes no pronoun
        }
        answer.clear();
    }
    std::string_view subject = SubjectPronoun(Gender, Slot.Number, Slot.Person, Slot.Mood);
    answer.reserve(subject.size() + 1 + d.Size());
    answer += subject;
    answer += ' ';
    d.AppendTo(answer);
    return answer;
}

} // namespace

TStems StemsOf(const TVerb& Verb, const TVerb& Model) {
    TStems stems;
    stems.Ar = EndsWith(Verb.Infinitive, "ar");
    if (!stems.Ar) {
        return stems;
    }
    // The stems: the infinitives without their last two characters.
    stems.Model = utf8::DropLast(Model.Infinitive, 2);
    stems.Verb = utf8::DropLast(Verb.Infinitive, 2);
    stems.Transplant = Verb.Class() == TVerbClass::Regular;
    if (Verb.Class() == TVerbClass::SpellingChange) {
        stems.Ending = EndingModelOf(Verb.Infinitive);
        if (stems.Ending) {
            stems.Transplant = true;
            stems.ChangedModel = ChangedStem(*stems.Ending, stems.Model);
            stems.ChangedVerb = ChangedStem(*stems.Ending, stems.Verb);
        }
    }
    return stems;
}

std::string ConjugateForm(const TVerb& Verb, const TVerb& Model, const TSlot& Slot, TForm Form,
                          const IniFile& Ini) {
    return FormOf(StemsOf(Verb, Model), Slot, Form,
                  PartOf(Ini.Value(Slot.Section, Slot.Key, ""), Slot, Form));
}

std::string Conjugate(const TVerb& Verb, const TVerb& Model, const TSlot& Slot, TForm Form,
                      TGender Gender, bool UseImpPron, const IniFile& Ini) {
    if (!EndsWith(Verb.Infinitive, "ar")) {
        return std::string();
    }
    return ConjugateStored(StemsOf(Verb, Model), Slot, Form, Gender, UseImpPron,
                           Ini.Value(Slot.Section, Slot.Key, ""));
}

std::string ConjugateStored(const TStems& Stems, const TSlot& Slot, TForm Form, TGender Gender,
                            bool UseImpPron, std::string_view Stored) {
    if (!Stems.Ar) {
        return std::string();
    }
    return AnswerOf(Stems, Slot, Form, Gender, UseImpPron, PartOf(Stored, Slot, Form));
}

std::string StripMarkers(std::string answer) {
    RemoveAll(answer, '-');
    RemoveFirstMarks(answer);
    return answer;
}

bool HoldsForm(std::string_view answer) {
    if (answer == NotAvailable) {
        return false;
    }
    auto dropWord = [&](std::string_view word) {
        if (answer.size() > word.size() && answer.substr(0, word.size()) == word &&
            answer[word.size()] == ' ') {
            answer.remove_prefix(word.size() + 1);
            return true;
        }
        return false;
    };
    bool dropped = false;
    ForEachPronoun([&](std::string_view pronoun) { dropped = dropped || dropWord(pronoun); });
    dropWord("no");
    return !utf8::TrimView(answer).empty();
}

} // namespace quil
