// The rules of the conjugation files, each in one table or function used by the engine,
// the data checks and the CLI: the ending models and their spelling change, and the
// sections and keys that hold the stored form of each grammatical slot.
#pragma once

#include "grammar.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace quil {

// The model of the regular verbs (class "R") and the one class-"T" verb.
inline constexpr std::string_view RegularModel = "amar";

// A verb with a spelling change takes the forms of the model of its ending; both stems
// change the same way in the slots of ChangesStem: the last `Drop` characters (0 or 1)
// give way to `Append`.
struct TEndingModel {
    std::string_view Ending;
    std::string_view Model;
    std::size_t Drop;
    std::string_view Append;
};

inline constexpr std::array<TEndingModel, 4> EndingModels = {{
    {"car", "explicar", 1, "qu"}, // explic > expliqu
    {"gar", "obligar", 0, "u"},   // oblig > obligu
    {"zar", "comenzar", 1, "c"},  // comenz > comenc
    {"uar", "continuar", 1, "ú"}, // continu > continú
}};

// The ending model of an infinitive by its last three bytes; null for none.
constexpr const TEndingModel* EndingModelOf(std::string_view infinitive) {
    if (infinitive.size() < 3) {
        return nullptr;
    }
    const std::string_view ending = infinitive.substr(infinitive.size() - 3);
    for (const TEndingModel& m : EndingModels) {
        if (m.Ending == ending) {
            return &m;
        }
    }
    return nullptr;
}

// The verbs whose files serve other verbs: "amar" and the four ending models.
constexpr bool IsModelVerb(std::string_view infinitive) {
    if (infinitive == RegularModel) {
        return true;
    }
    for (const TEndingModel& m : EndingModels) {
        if (m.Model == infinitive) {
            return true;
        }
    }
    return false;
}

// A stem after the spelling change of its ending model. A stem of no characters stays
// as it is where a character would be replaced.
std::string ChangedStem(const TEndingModel& Model, std::string_view Stem);

// The part of an imperative pair that keeps the stem of -car/-gar/-zar: it ends in "a"
// or "ad" (busca, buscad; but busque, busquemos, no busques).
constexpr bool EndsInA(std::string_view part) {
    return part.ends_with("a") || part.ends_with("ad");
}

// The section of each mood and tense in a conjugation file; its keys are the six persons
// ("P11" ... "P23") in the moods with persons (IsPersonalMood), else the one key "P00".
struct TSlotSection {
    TMood Mood;
    TTense Tense;
    std::string_view Section;
};

inline constexpr std::array<TSlotSection, 11> SlotSections = {{
    {TMood::Infinitive, TTense::Infinitive, "infinitive"},
    {TMood::Participle, TTense::Gerund, "gerund"},
    {TMood::Participle, TTense::PastParticiple, "past_participle"},
    {TMood::Imperative, TTense::Imperative, "imperative"},
    {TMood::Indicative, TTense::Present, "indicative_present"},
    {TMood::Indicative, TTense::Imperfect, "indicative_imperfect"},
    {TMood::Indicative, TTense::Preterite, "indicative_preterite"},
    {TMood::Indicative, TTense::Future, "indicative_future"},
    {TMood::Indicative, TTense::Conditional, "indicative_conditional"},
    {TMood::Subjunctive, TTense::Present, "subjunctive_present"},
    {TMood::Subjunctive, TTense::Imperfect, "subjunctive_imperfect"},
}};

// The key of a section without persons.
inline constexpr std::string_view NoPersonKey = "P00";
// The keys of a personal section, "P" + number + person: [number][person], from 1.
inline constexpr std::array<std::array<std::string_view, 4>, 3> PersonKeys = {{
    {},
    {"", "P11", "P12", "P13"},
    {"", "P21", "P22", "P23"},
}};
inline constexpr std::array<std::string_view, 6> PersonalKeys = {"P11", "P12", "P13",
                                                                 "P21", "P22", "P23"};

// The entry of SlotSections for a mood and tense; null for a tense the mood has not.
constexpr const TSlotSection* FindSlotSection(TMood Mood, TTense Tense) {
    for (const TSlotSection& s : SlotSections) {
        if (s.Mood == Mood && s.Tense == Tense) {
            return &s;
        }
    }
    return nullptr;
}

// One grammatical slot, with its section and key computed once.
struct TSlot {
    TMood Mood{};
    TTense Tense{};
    TNumber Number{}; // none (0) in the moods without persons
    TPerson Person{};
    std::string_view Section; // in the conjugation file, e.g. "indicative_present"
    std::string_view Key;     // "P00" or "P11" ... "P23"

    constexpr bool Personal() const { return IsPersonalMood(Mood); }
    // The terms of the conjugation files and the question texts; "-" for the number and
    // the person of a mood without persons.
    constexpr std::string_view MoodTerm() const { return Term(Mood); }
    constexpr std::string_view TenseTerm() const { return Term(Tense); }
    constexpr std::string_view NumberTerm() const { return Personal() ? Term(Number) : NoSlot; }
    constexpr std::string_view PersonTerm() const { return Personal() ? Term(Person) : NoSlot; }

    bool operator==(const TSlot&) const = default;
};

// Whether a verb of this ending takes the changed stem in the slot. -car/-gar/-zar: the
// preterite 1st person singular, the present subjunctive, and the imperative parts that
// do not end in "a" or "ad" (`partEndsInA` says which); -uar: the present singular and
// 3rd person plural of indicative, subjunctive and imperative.
bool ChangesStem(const TEndingModel& Model, const TSlot& Slot, bool partEndsInA);

} // namespace quil
