#include "conjugate.h"

#include "grammar.h"
#include "utf8.h"

namespace quil {
namespace {

bool EndsWith(std::string_view s, std::string_view tail) {
    return s.ends_with(tail);
}

// The stem: the infinitive without its last two characters.
std::string Stem(const std::string& infinitive) {
    return std::string(utf8::DropLast(infinitive, 2));
}

// Replaces the last character of a stem.
std::string WithLastChar(const std::string& stem, std::string_view replacement) {
    if (stem.empty()) {
        return stem;
    }
    return std::string(utf8::DropLast(stem, 1)) + std::string(replacement);
}

bool PersonCondition(std::string_view Number, std::string_view Person) {
    return Number == "singular" || (Number == "plural" && Person == "3rd person");
}

// Whether the orthographic change of a class-"s" verb applies to this slot.
bool NeedsChange(std::string_view ending, std::string_view Mood, std::string_view Tense,
                 std::string_view Number, std::string_view Person, std::string_view value) {
    if (ending == "uar") {
        bool d = Mood == "indicative" && Tense == "present";
        bool e = Mood == "subjunctive" && Tense == "present";
        bool f = Mood == "imperative";
        return (d || e || f) && PersonCondition(Number, Person);
    }
    bool a = Mood == "indicative" && Tense == "preterite" && Number == "singular" &&
             Person == "1st person";
    bool b = Mood == "subjunctive" && Tense == "present";
    bool c = Mood == "imperative" && !EndsWith(value, "a") && !EndsWith(value, "ad");
    return a || b || c;
}

bool IsPersonalMood(std::string_view Mood) {
    return Mood != "infinitive" && Mood != "participle";
}

// The sections of the 51 slots, so that a lookup builds no string.
std::string_view KnownSection(std::string_view Mood, std::string_view Tense) {
    struct Known {
        std::string_view Mood, Tense, Section;
    };
    static constexpr Known known[] = {
        {"infinitive", "infinitive", "infinitive"},
        {"participle", "gerund", "gerund"},
        {"participle", "past participle", "past_participle"},
        {"imperative", "imperative", "imperative"},
        {"indicative", "present", "indicative_present"},
        {"indicative", "imperfect", "indicative_imperfect"},
        {"indicative", "preterite", "indicative_preterite"},
        {"indicative", "future", "indicative_future"},
        {"indicative", "conditional", "indicative_conditional"},
        {"subjunctive", "present", "subjunctive_present"},
        {"subjunctive", "imperfect", "subjunctive_imperfect"},
    };
    for (const Known& k : known) {
        if (k.Mood == Mood && k.Tense == Tense) {
            return k.Section;
        }
    }
    return {};
}

} // namespace

std::string ChangedStem(std::string_view ending, const std::string& stem) {
    if (ending == "car") {
        return WithLastChar(stem, "qu");
    }
    if (ending == "gar") {
        return stem + "u";
    }
    if (ending == "zar") {
        return WithLastChar(stem, "c");
    }
    return WithLastChar(stem, "ú"); // "uar"
}

std::string SlotSection(std::string_view Mood, std::string_view Tense) {
    std::string tense(Tense);
    ReplaceFirst(tense, " ", "_");
    if (Mood == "infinitive" || Mood == "participle" || Mood == "imperative") {
        return tense;
    }
    return std::string(Mood) + "_" + tense;
}

std::string SlotKey(std::string_view Mood, std::string_view Number, std::string_view Person) {
    if (!IsPersonalMood(Mood)) {
        return "P00";
    }
    std::string key = "P";
    key += Number == "singular" ? '1' : '2';
    key += Person.empty() ? '0' : Person.front();
    return key;
}

std::string ConjugateForm(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                          std::string_view Tense, std::string_view Form, std::string_view Number,
                          std::string_view Person, const IniFile& Ini) {
    std::string_view known = KnownSection(Mood, Tense);
    std::string value =
        known.empty() ? Ini.ReadString(SlotSection(Mood, Tense), SlotKey(Mood, Number, Person), "")
                      : Ini.ReadString(known, SlotKey(Mood, Number, Person), "");
    if (Mood == "imperative") {
        std::size_t comma = value.find(',');
        if (comma != std::string::npos) {
            value = Form == "affirmative" ? value.substr(0, comma) : value.substr(comma + 1);
        }
    }
    if (value == "n/a") {
        return value;
    }
    if (EndsWith(Verb.Infinitive, "ar")) {
        std::string modelStem = Stem(Model.Infinitive);
        std::string verbStem = Stem(Verb.Infinitive);
        bool transplant = false;
        if (Verb.VerbClass == 'R') {
            transplant = true;
        } else if (Verb.VerbClass == 's') {
            const std::string& inf = Verb.Infinitive;
            std::string ending = inf.size() >= 3 ? inf.substr(inf.size() - 3) : std::string();
            if (ending == "car" || ending == "gar" || ending == "zar" || ending == "uar") {
                transplant = true;
                if (NeedsChange(ending, Mood, Tense, Number, Person, value)) {
                    modelStem = ChangedStem(ending, modelStem);
                    verbStem = ChangedStem(ending, verbStem);
                }
            }
        }
        if (transplant) {
            ReplaceFirst(value, modelStem, verbStem);
        }
    }
    if (Form == "negative") {
        value = "no " + value;
    }
    return value;
}

std::string SubjectPronoun(std::string_view Gender, std::string_view Number,
                           std::string_view Person, std::string_view Mood) {
    int n = Number == "singular" ? 1 : 2;
    int p = Person.empty() ? 0 : Person.front() - '0';
    if (p < 1 || p > 3) {
        return std::string(); // only the three person terms reach here
    }
    const TPronouns& table = Gender == "masculine" ? PronounsMasc : PronounsFem;
    std::string pronoun(table[n][p]);
    if (Mood == "imperative") {
        if (pronoun == "él" || pronoun == "ella") {
            pronoun = "usted";
        } else if (pronoun == "ellos" || pronoun == "ellas") {
            pronoun = "ustedes";
        }
    }
    return pronoun;
}

std::string Conjugate(const TVerb& Verb, const TVerb& Model, std::string_view Mood,
                      std::string_view Tense, std::string_view Form, std::string_view Number,
                      std::string_view Person, std::string_view Gender, bool UseImpPron,
                      const IniFile& Ini) {
    if (!EndsWith(Verb.Infinitive, "ar")) {
        return std::string();
    }
    std::string form = ConjugateForm(Verb, Model, Mood, Tense, Form, Number, Person, Ini);
    bool pronoun =
        Mood == "indicative" || Mood == "subjunctive" || (Mood == "imperative" && UseImpPron);
    if (form != "n/a" && pronoun) {
        return SubjectPronoun(Gender, Number, Person, Mood) + " " + form;
    }
    return form;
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
