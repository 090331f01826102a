/*
 * Decides in which slots a verb of an ending model changes its spelling and builds the changed
 * stem; neither step calls the other. Two compile-time checks keep the tables behind them
 * consistent, so a bad entry stops the build.
 */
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
                // Adds 0 or 1, so a section listed twice fails the check just as a missing one
                // does.
                found += s.Mood == m && s.Tense == TenseOf(m, t);
            }
            if (found != 1) {
                return false;
            }
        }
    }
    return true;
}
// AllSlots dereferences the result of FindSlotSection without a test and relies on this.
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
    // With nothing to drop, an empty stem still takes the addition: "gar" gives "u", while "car"
    // leaves it empty.
    if (Model.Drop > 0 && Stem.empty()) {
        return std::string();
    }
    std::string changed(utf8::DropLast(Stem, Model.Drop));
    changed += Model.Append;
    return changed;
}

bool ChangesStem(const TEndingModel& Model, const TSlot& Slot, bool partEndsInA) {
    const TMood m = Slot.Mood;
    // partEndsInA plays no role for -uar: continúo and continúan change, continuamos does not.
    if (Model.Ending == "uar") {
        const bool stressed = ((m == TMood::Indicative || m == TMood::Subjunctive) &&
                               Slot.Tense == TTense::Present) ||
                              m == TMood::Imperative;
        return stressed && (Slot.Number == TNumber::Singular ||
                            (Slot.Number == TNumber::Plural && Slot.Person == TPerson::Third));
    }
    // For -zar, comencé changes but comenzó does not.
    return (m == TMood::Indicative && Slot.Tense == TTense::Preterite &&
            Slot.Number == TNumber::Singular && Slot.Person == TPerson::First) ||
           (m == TMood::Subjunctive && Slot.Tense == TTense::Present) ||
           (m == TMood::Imperative && !partEndsInA);
}

} // namespace quil
