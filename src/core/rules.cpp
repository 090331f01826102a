#include "rules.h"

#include "grammar.h"
#include "utf8.h"

namespace quil {
namespace {

// The tables agree with the grammar terms and with themselves, checked by the compiler.
// (By value, not through the pointers of the lookups: GCC's sanitizers keep those out of
// constant evaluation.)
constexpr bool EverySlotHasASection() {
    for (const TMood m : AllMoods) {
        for (int t = 1; t <= TenseCount(m); ++t) {
            int found = 0;
            for (const TSlotSection& s : SlotSections) {
                found += s.Mood == m && s.Tense == TenseOf(m, t);
            }
            if (found != 1) {
                return false;
            }
        }
    }
    return true;
}
static_assert(EverySlotHasASection());

constexpr bool EachModelHasItsEnding() {
    for (const TEndingModel& m : EndingModels) {
        if (!m.Model.ends_with(m.Ending)) {
            return false;
        }
    }
    return true;
}
static_assert(EachModelHasItsEnding());

} // namespace

std::string ChangedStem(const TEndingModel& Model, std::string_view Stem) {
    if (Model.Drop > 0 && Stem.empty()) {
        return std::string();
    }
    std::string changed(utf8::DropLast(Stem, Model.Drop));
    changed += Model.Append;
    return changed;
}

bool ChangesStem(const TEndingModel& Model, std::string_view Mood, std::string_view Tense,
                 std::string_view Number, std::string_view Person, bool partEndsInA) {
    if (Model.Ending == "uar") {
        bool stressed = (Mood == "indicative" && Tense == "present") ||
                        (Mood == "subjunctive" && Tense == "present") || Mood == "imperative";
        return stressed && (Number == "singular" || (Number == "plural" && Person == "3rd person"));
    }
    return (Mood == "indicative" && Tense == "preterite" && Number == "singular" &&
            Person == "1st person") ||
           (Mood == "subjunctive" && Tense == "present") || (Mood == "imperative" && !partEndsInA);
}

std::string SlotSection(std::string_view Mood, std::string_view Tense) {
    if (const TSlotSection* known = FindSlotSection(Mood, Tense)) {
        return std::string(known->Section);
    }
    std::string tense(Tense);
    ReplaceFirst(tense, " ", "_");
    if (Mood == "infinitive" || Mood == "participle" || Mood == "imperative") {
        return tense;
    }
    return std::string(Mood) + "_" + tense;
}

std::string SlotKey(std::string_view Mood, std::string_view Number, std::string_view Person) {
    if (Mood == "infinitive" || Mood == "participle") {
        return std::string(NoPersonKey);
    }
    std::string key = "P";
    key += Number == "singular" ? '1' : '2';
    key += Person.empty() ? '0' : Person.front();
    return key;
}

} // namespace quil
