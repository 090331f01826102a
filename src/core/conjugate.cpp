#include "conjugate.h"

#include "grammar.h"
#include "utf8.h"

namespace quil {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.ends_with(tail);
}

// The stored form of the slot; of an imperative pair the part of the form asked for.
std::string_view StoredPart(std::string_view Section, std::string_view Key, std::string_view Mood,
                            std::string_view Form, const IniFile& Ini) {
    std::string_view value = Ini.Value(Section, Key, "");
    if (Mood == "imperative") {
        std::size_t comma = value.find(',');
        if (comma != std::string_view::npos) {
            value = Form == "affirmative" ? value.substr(0, comma) : value.substr(comma + 1);
        }
    }
    return value;
}

// Appends the form derived from a stored part other than "n/a": "no " before a negative
// form, then the part with the model stem replaced by the verb stem (the stem transplant),
// both stems changed first where the spelling change of a class-"s" verb applies.
void AppendDerived(std::string& out, const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                   std::string_view Tense, std::string_view Form, std::string_view Number,
                   std::string_view Person, std::string_view part) {
    if (Form == "negative") {
        out += "no ";
    }
    if (EndsWith(Verb.Infinitive, "ar")) {
        // The stems: the infinitives without their last two characters.
        std::string_view modelStem = utf8::DropLast(Model.Infinitive, 2);
        std::string_view verbStem = utf8::DropLast(Verb.Infinitive, 2);
        std::string changedModel, changedVerb;
        bool transplant = Verb.VerbClass == 'R';
        if (Verb.VerbClass == 's') {
            if (const TEndingModel* ending = EndingModelOf(Verb.Infinitive)) {
                transplant = true;
                if (ChangesStem(*ending, Mood, Tense, Number, Person, EndsInA(part))) {
                    changedModel = ChangedStem(*ending, modelStem);
                    changedVerb = ChangedStem(*ending, verbStem);
                    modelStem = changedModel;
                    verbStem = changedVerb;
                }
            }
        }
        std::size_t at = transplant && !modelStem.empty() ? part.find(modelStem)
                                                          : std::string_view::npos;
        if (at != std::string_view::npos) {
            out.append(part.substr(0, at));
            out.append(verbStem);
            out.append(part.substr(at + modelStem.size()));
            return;
        }
    }
    out.append(part);
}

std::string FormOf(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                   std::string_view Tense, std::string_view Form, std::string_view Number,
                   std::string_view Person, std::string_view part) {
    if (part == "n/a") {
        return std::string(part);
    }
    std::string form;
    form.reserve(3 + part.size() + Verb.Infinitive.size());
    AppendDerived(form, Verb, Model, Mood, Tense, Form, Number, Person, part);
    return form;
}

std::string_view PronounOf(std::string_view Gender, std::string_view Number,
                           std::string_view Person, std::string_view Mood) {
    int n = Number == "singular" ? 1 : 2;
    int p = Person.empty() ? 0 : Person.front() - '0';
    if (p < 1 || p > 3) {
        return {}; // only the three person terms reach here
    }
    const TPronouns& table = Gender == "masculine" ? PronounsMasc : PronounsFem;
    std::string_view pronoun = table[n][p];
    if (Mood == "imperative") {
        if (pronoun == "él" || pronoun == "ella") {
            return "usted";
        }
        if (pronoun == "ellos" || pronoun == "ellas") {
            return "ustedes";
        }
    }
    return pronoun;
}

// The full answer from the stored part: the pronoun where the mood takes one, then the
// derived form; "n/a" as it is.
std::string AnswerOf(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                     std::string_view Tense, std::string_view Form, std::string_view Number,
                     std::string_view Person, std::string_view Gender, bool UseImpPron,
                     std::string_view part) {
    bool pronoun =
        Mood == "indicative" || Mood == "subjunctive" || (Mood == "imperative" && UseImpPron);
    if (part == "n/a" || !pronoun) {
        return FormOf(Verb, Model, Mood, Tense, Form, Number, Person, part);
    }
    std::string_view subject = PronounOf(Gender, Number, Person, Mood);
    std::string answer;
    answer.reserve(subject.size() + 4 + part.size() + Verb.Infinitive.size());
    answer.append(subject);
    answer += ' ';
    const std::size_t prefix = answer.size();
    AppendDerived(answer, Verb, Model, Mood, Tense, Form, Number, Person, part);
    if (std::string_view(answer).substr(prefix) == "n/a") {
        answer.erase(0, prefix); // a transplant that happens to give "n/a" takes no pronoun
    }
    return answer;
}

} // namespace

std::string ConjugateForm(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                          std::string_view Tense, std::string_view Form, std::string_view Number,
                          std::string_view Person, const IniFile& Ini) {
    const TSlotSection* known = FindSlotSection(Mood, Tense);
    const std::string key = SlotKey(Mood, Number, Person);
    std::string_view part =
        known ? StoredPart(known->Section, key, Mood, Form, Ini)
              : StoredPart(SlotSection(Mood, Tense), key, Mood, Form, Ini);
    return FormOf(Verb, Model, Mood, Tense, Form, Number, Person, part);
}

std::string SubjectPronoun(std::string_view Gender, std::string_view Number,
                           std::string_view Person, std::string_view Mood) {
    return std::string(PronounOf(Gender, Number, Person, Mood));
}

std::string Conjugate(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                      std::string_view Tense, std::string_view Form, std::string_view Number,
                      std::string_view Person, std::string_view Gender, bool UseImpPron,
                      const IniFile& Ini) {
    if (!EndsWith(Verb.Infinitive, "ar")) {
        return std::string();
    }
    const TSlotSection* known = FindSlotSection(Mood, Tense);
    const std::string key = SlotKey(Mood, Number, Person);
    std::string_view part =
        known ? StoredPart(known->Section, key, Mood, Form, Ini)
              : StoredPart(SlotSection(Mood, Tense), key, Mood, Form, Ini);
    return AnswerOf(Verb, Model, Mood, Tense, Form, Number, Person, Gender, UseImpPron, part);
}

std::string Conjugate(const TVerb& Verb, const TVerb& Model, const TSlot& Slot,
                      std::string_view Form, std::string_view Gender, bool UseImpPron,
                      const IniFile& Ini) {
    if (!EndsWith(Verb.Infinitive, "ar")) {
        return std::string();
    }
    std::string_view part = StoredPart(Slot.Section, Slot.Key, Slot.Mood, Form, Ini);
    return AnswerOf(Verb, Model, Slot.Mood, Slot.Tense, Form, Slot.Number, Slot.Person, Gender,
                    UseImpPron, part);
}

std::string StripMarkers(std::string answer) {
    RemoveAll(answer, '-');
    RemoveFirstMarks(answer);
    return answer;
}

bool HoldsForm(std::string_view answer) {
    if (answer == "n/a") {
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
    for (const TPronouns* table : {&PronounsMasc, &PronounsFem}) {
        for (int n = 1; n <= 2 && !dropped; ++n) {
            for (int p = 1; p <= 3 && !dropped; ++p) {
                dropped = dropWord((*table)[n][p]);
            }
        }
    }
    if (!dropped && !dropWord("ustedes")) {
        dropWord("usted");
    }
    dropWord("no");
    return !utf8::TrimView(answer).empty();
}

} // namespace quil
