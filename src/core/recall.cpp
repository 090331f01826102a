#include "recall.h"

#include "diagnosis.h"
#include "grammar.h"
#include "rules.h"

#include <array>

namespace quil {
namespace {

constexpr std::array<std::string_view, 6> OutcomeNames = {"exact",   "accepted", "wrong",
                                                          "skipped", "revealed", "looked up"};

int IndexOf(std::string_view term, auto const& table) {
    for (std::size_t i = 1; i < table.size(); ++i) {
        if (table[i] == term) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

} // namespace

std::string ItemSlotKey(const TQuestionSlot& Slot) {
    const TSlotSection* section = FindSlotSection(Slot.Mood, Slot.Tense);
    if (!section) {
        return {};
    }
    std::string key(section->Section);
    key += '/';
    if (!section->Personal) {
        key += NoPersonKey;
        return key;
    }
    const int n = IndexOf(Slot.Number, Numbers);
    const int p = IndexOf(Slot.Person, Persons);
    // The imperative has no 1st person singular.
    if (n == 0 || p == 0 || (Slot.Mood == "imperative" && n == 1 && p == 1)) {
        return {};
    }
    key += PersonKeys[static_cast<std::size_t>(n)][static_cast<std::size_t>(p)];
    if (Slot.Mood == "imperative") {
        if (Slot.Form != FormKinds[1] && Slot.Form != FormKinds[2]) {
            return {};
        }
        key += '/';
        key += Slot.Form;
    }
    return key;
}

std::optional<TQuestionSlot> SlotOfItemKey(std::string_view SlotKey) {
    const std::size_t slash = SlotKey.find('/');
    if (slash == std::string_view::npos) {
        return std::nullopt;
    }
    const std::string_view sectionName = SlotKey.substr(0, slash);
    std::string_view rest = SlotKey.substr(slash + 1);
    const TSlotSection* section = nullptr;
    for (const TSlotSection& s : SlotSections) {
        if (s.Section == sectionName) {
            section = &s;
        }
    }
    if (!section) {
        return std::nullopt;
    }
    TQuestionSlot slot{std::string(section->Mood), std::string(section->Tense),
                       std::string(FormKinds[1]),  std::string(NoSlot),
                       std::string(NoSlot),        ""};
    const bool imperative = section->Mood == Moods[3];
    std::string_view key = rest;
    std::string_view form;
    if (imperative) {
        const std::size_t second = rest.find('/');
        if (second == std::string_view::npos) {
            return std::nullopt;
        }
        key = rest.substr(0, second);
        form = rest.substr(second + 1);
        if (form != FormKinds[1] && form != FormKinds[2]) {
            return std::nullopt;
        }
        slot.Form = std::string(form);
    }
    if (!section->Personal) {
        return key == NoPersonKey ? std::optional(slot) : std::nullopt;
    }
    for (std::size_t n = 1; n < PersonKeys.size(); ++n) {
        for (std::size_t p = 1; p < PersonKeys[n].size(); ++p) {
            if (PersonKeys[n][p] == key && !(imperative && n == 1 && p == 1)) {
                slot.Number = std::string(Numbers[n]);
                slot.Person = std::string(Persons[p]);
                return slot;
            }
        }
    }
    return std::nullopt;
}

std::string ItemText(const TItemKey& Item) {
    const std::optional<TQuestionSlot> slot = SlotOfItemKey(Item.Slot);
    if (!slot) {
        return Item.Verb + ", " + Item.Slot;
    }
    return Item.Verb + ", " +
           SlotText(slot->Mood, slot->Tense, slot->Form, slot->Number, slot->Person, "", true,
                    true);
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
        const int days = elapsed > 0 ? static_cast<int>(elapsed / MillisPerDay) : 0;
        memory = NextMemory(Params, {Before.Stability, Before.Difficulty}, Grade, days);
        after.Lapses += Grade == TGrade::Again ? 1 : 0;
    }
    after.Stability = memory.Stability;
    after.Difficulty = memory.Difficulty;
    after.LastReview = Time;
    const double interval = NextInterval(Params, memory.Stability, Params.DesiredRetention);
    after.Due = Time + static_cast<TMillis>(interval) * MillisPerDay;
    ++after.Reviews;
    return after;
}

double ItemRetrievability(const TItemState& State, TMillis Now, const TFsrsParams& Params) {
    if (State.Reviews == 0) {
        return 0;
    }
    const TMillis elapsed = Now > State.LastReview ? Now - State.LastReview : 0;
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
    if (Question.Verdict == TVerdict::False && Question.Finding.Kind != TFindingKind::None) {
        r.Finding = std::string(FindingKindName(Question.Finding.Kind));
        r.FindingText = Question.Finding.Text;
    }
    return r;
}

} // namespace quil
