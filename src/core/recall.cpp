/*
 * Carries an answered question into the learner's history and its item on to the next due time.
 * AnswerRecord flattens a question into text fields, with the slot from ItemSlotKey and the
 * outcome from OutcomeOf; SlotOfItemKey reads such a key back for ItemText. GradeOf turns an
 * outcome into the grade ReviewItem needs, and the state ReviewItem returns serves as Before at
 * the following answer and feeds ItemRetrievability in between.
 */
#include "recall.h"

#include "diagnosis.h"
#include "grammar.h"
#include "rules.h"
#include "table.h"

#include <array>

namespace quil {
namespace {

// The position of a name is the value of its TOutcome, and OutcomeName and OutcomeFromName both
// rely on it, so the order must follow the enumerators.
constexpr std::array<std::string_view, 6> OutcomeNames = {"exact",   "accepted", "wrong",
                                                          "skipped", "revealed", "looked up"};

} // namespace

std::string ItemSlotKey(const TSlot& Slot, TForm Form) {
    // The imperative has no 1st person singular.
    if (IsImperativeFirstSingular(Slot)) {
        return {};
    }
    std::string key(Slot.Section);
    key += '/';
    key += Slot.Key;
    if (Slot.Mood == TMood::Imperative) {
        key += '/';
        key += Term(Form);
    }
    return key;
}

std::string ItemSlotKey(const TQuestionSlot& Slot) {
    return ItemSlotKey(Slot, Slot.Form);
}

std::optional<TQuestionSlot> SlotOfItemKey(std::string_view SlotKey) {
    const std::size_t slash = SlotKey.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    // The key "imperative/P12/negative" parts here into "imperative" and "P12/negative", and the
    // branch below parts the rest into "P12" and "negative".
    const std::string_view section = SlotKey.substr(0, slash);
    std::string_view key = SlotKey.substr(slash + 1);
    std::optional<TForm> form = TForm::Affirmative;
    if (section == FindSlotSection(TMood::Imperative, TTense::Imperative)->Section) {
        const std::size_t second = key.find('/');
        if (second == std::string_view::npos) {
            return std::nullopt;
        }
        // The form must be read before key is cut short; an empty result makes the whole key
        // refused below.
        form = FormOfTerm(key.substr(second + 1));
        key = key.substr(0, second);
    }
    if (!form) {
        return std::nullopt;
    }
    for (const TSlot& s : AllSlots()) {
        // The imperative 1st person singular is passed over to match ItemSlotKey, which gives no
        // key for it.
        if (s.Section == section && s.Key == key && !IsImperativeFirstSingular(s)) {
            return TQuestionSlot{s, *form, std::nullopt};
        }
    }
    return std::nullopt;
}

std::string ItemText(const TItemKey& Item) {
    const std::optional<TQuestionSlot> slot = SlotOfItemKey(Item.Slot);
    if (!slot) {
        return Item.Verb + ", " + Item.Slot;
    }
    return Item.Verb + ", " + SlotText(*slot, true, true);
}

std::string_view OutcomeName(TOutcome Outcome) {
    return OutcomeNames[static_cast<std::size_t>(Outcome)];
}

std::optional<TOutcome> OutcomeFromName(std::string_view Name) {
    for (std::size_t i = 0; i < OutcomeNames.size(); ++i) {
        if (OutcomeNames[i] == Name) {
            return static_cast<TOutcome>(i);
        }
    }
    return std::nullopt;
}

TGrade GradeOf(TOutcome Outcome) {
    switch (Outcome) {
    case TOutcome::Exact:
        return TGrade::Good;
    case TOutcome::Accepted:
        return TGrade::Hard;
    case TOutcome::Wrong:
    case TOutcome::Skipped:
    case TOutcome::Revealed:
    case TOutcome::LookedUp:
        break;
    }
    return TGrade::Again;
}

TOutcome OutcomeOf(const TAskedQuestion& Question) {
    // Tested before the verdict, so even a correct answer after a look-up ends as Again in
    // GradeOf.
    if (Question.LookedUp) {
        return TOutcome::LookedUp;
    }
    switch (Question.Verdict) {
    case TVerdict::Correct:
        return Question.Typed == Question.Expected ? TOutcome::Exact : TOutcome::Accepted;
    case TVerdict::False:
        return TOutcome::Wrong;
    case TVerdict::Pending:
    case TVerdict::Skipped:
        break;
    }
    return TOutcome::Skipped;
}

TItemState ReviewItem(const TItemState& Before, TGrade Grade, TMillis Time,
                      const TFsrsParams& Params) {
    TItemState after = Before;
    TMemory memory;
    if (Before.Reviews == 0) {
        memory = FirstMemory(Params, Grade);
    } else {
        const TMillis elapsed = Time - Before.LastReview;
        // The division drops part days, so 47 hours count as 1 day.
        const int days = elapsed > 0 ? static_cast<int>(elapsed / MillisPerDay) : 0;
        memory = NextMemory(Params, {Before.Stability, Before.Difficulty}, Grade, days);
        after.Lapses += Grade == TGrade::Again ? 1 : 0;
    }
    after.Stability = memory.Stability;
    after.Difficulty = memory.Difficulty;
    after.LastReview = Time;
    const double interval = NextInterval(Params, memory.Stability, Params.DesiredRetention);
    // The interval is cut to whole days before it becomes milliseconds: an interval of 3 puts Due
    // 259,200,000 ms after Time.
    after.Due = Time + static_cast<TMillis>(interval) * MillisPerDay;
    ++after.Reviews;
    return after;
}

double ItemRetrievability(const TItemState& State, TMillis Now, const TFsrsParams& Params) {
    if (State.Reviews == 0) {
        return 0;
    }
    const TMillis elapsed = Now > State.LastReview ? Now - State.LastReview : 0;
    // Unlike the whole days in ReviewItem, part days count here: the cast comes before the
    // division, so 12 hours give 0.5.
    return Retrievability(Params, static_cast<double>(elapsed) / MillisPerDay, State.Stability);
}

TAnswerRecord AnswerRecord(const TAskedQuestion& Question, TMillis Time) {
    TAnswerRecord r;
    r.Time = Time;
    r.Verb = Question.Verb.Infinitive;
    r.Slot = ItemSlotKey(Question.Slot);
    r.Expected = Question.Expected;
    r.Typed = Question.Typed;
    r.Outcome = OutcomeOf(Question);
    // The verdict is tested, not the outcome, so a false answer after a look-up is stored as
    // looked up and still keeps its finding.
    if (Question.Verdict == TVerdict::False && Question.Finding.Kind != TFindingKind::None) {
        r.Finding = std::string(FindingKindName(Question.Finding.Kind));
        r.FindingText = Question.Finding.Text;
    }
    return r;
}

} // namespace quil
