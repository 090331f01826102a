// What the history remembers of the forms: the item (one form of one verb), the outcome
// of an answer and its grade, and the memory state of an item after its answers.
//
// The item key is text, so that a history outlives changes to the grammar types. It is
// the verb's infinitive and the slot key, which is built from the section and key of the
// slot in the conjugation files (see SlotSections and PersonKeys in rules.h), and for the
// imperative the form kind:
//     indicative_preterite/P13    gerund/P00    imperative/P12/negative
// Gender and the display options make no other item, nor does "no" outside the
// imperative, where the negative is the affirmative form after "no". These texts are a
// file format: never change one, only add.
#pragma once

#include "exercise.h"
#include "fsrs.h"
#include "question.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <tuple>

namespace quil {

// Times are milliseconds since 1970-01-01 00:00 UTC.
using TMillis = std::int64_t;
inline constexpr TMillis MillisPerDay = 86'400'000;

struct TItemKey {
    std::string Verb;
    std::string Slot;

    // Spelt out: libc++ 14 has no three-way comparison of strings.
    bool operator==(const TItemKey&) const = default;
    bool operator<(const TItemKey& Other) const {
        return std::tie(Verb, Slot) < std::tie(Other.Verb, Other.Slot);
    }
};

// The slot key of a slot in a form (which counts only in the imperative); "" for the
// imperative 1st person singular.
std::string ItemSlotKey(const TSlot& Slot, TForm Form);
// The same for a question slot in its form.
std::string ItemSlotKey(const TQuestionSlot& Slot);

// The slot of a slot key, gender left empty and the form kind "affirmative" outside the
// imperative; nothing for a text that is not a slot key.
std::optional<TQuestionSlot> SlotOfItemKey(std::string_view SlotKey);

// The item as the learner reads it: "hablar, preterite, 3rd pers pl",
// "hablar, imperative, 2nd pers sg (negative)"; the key itself when it names no slot.
std::string ItemText(const TItemKey& Item);

// What became of one question.
enum class TOutcome {
    Exact,    // the expected answer, exactly
    Accepted, // accepted with a slip: the -se form, when the option accepts it
    Wrong,
    Skipped,  // the next question came before an answer
    Revealed, // the learner asked for the answer
    LookedUp, // the question waited while the learner looked at the table or the grammar
};

// "exact", "accepted", "wrong", "skipped", "revealed", "looked up": the stored names.
std::string_view OutcomeName(TOutcome Outcome);
std::optional<TOutcome> OutcomeFromName(std::string_view Name);

// Exact is Good, Accepted is Hard, the rest are Again; never Easy.
TGrade GradeOf(TOutcome Outcome);

// The outcome of an asked question of the record: Pending counts as skipped; a question
// that waited during a look-up is LookedUp, however it was answered after it.
TOutcome OutcomeOf(const TAskedQuestion& Question);

// The memory of one item after its answers. Reviews 0: never asked.
struct TItemState {
    double Stability = 0;
    double Difficulty = 0;
    TMillis LastReview = 0;
    TMillis Due = 0;
    int Reviews = 0;
    int Lapses = 0; // Again after the first answer

    bool operator==(const TItemState&) const = default;
};

// The state after one more answer at `Time`. The days between two answers are whole
// 24-hour periods; a clock set back counts as the same day. Due is the time of the answer
// plus the interval for the desired retention.
TItemState ReviewItem(const TItemState& Before, TGrade Grade, TMillis Time,
                      const TFsrsParams& Params = {});

// The chance of recall at `Now`, from the time since the last answer; 0 for an item never
// asked.
double ItemRetrievability(const TItemState& State, TMillis Now, const TFsrsParams& Params = {});

// One answer as the history stores it.
struct TAnswerRecord {
    TMillis Time = 0;
    std::string Verb;
    std::string Slot; // ItemSlotKey
    std::string Expected;
    std::string Typed;
    TOutcome Outcome = TOutcome::Wrong;
    std::string Finding;     // FindingKindName, "" for none
    std::string FindingText; // what the learner was told, "" for none
};

// The record of an asked question answered (or skipped) at `Time`.
TAnswerRecord AnswerRecord(const TAskedQuestion& Question, TMillis Time);

} // namespace quil
