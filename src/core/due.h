// The draw of due forms: which forms the settings allow, in what order memory asks them
// (the forms due now, the least well remembered first, then forms never asked), and the
// questions they make.
#pragma once

#include "exercise.h"
#include "fsrs.h"
#include "recall.h"
#include "uniform.h"

#include <filesystem>
#include <map>
#include <optional>
#include <vector>

namespace quil {

using TItemStates = std::map<TItemKey, TItemState>;

// Every form the settings may ask, one item each, in catalogue order and then the order of
// the grammar tables: the verbs of the allowed classes, the allowed moods and tenses, the
// persons the generator draws (no 1st person singular of the imperative, no 2nd person
// plural with NoVosotros), and in the imperative each allowed form kind.
std::vector<TItemKey> SelectionItems(int NVerbs, const TVerbs& Verbs,
                                     const TExerciseSettings& Options);

// The items in the order of a due drill: those due at `Now` (Due <= Now), lowest
// retrievability first (ties: the earlier due, then the order given); then those never
// asked, in a random order from the exercise's random source; then the rest, lowest
// retrievability first. States of items not in `Items` play no part.
std::vector<TItemKey> DueOrder(TEngine& Engine, const std::vector<TItemKey>& Items,
                               const TItemStates& States, TMillis Now,
                               const TFsrsParams& Params = {});

// The question slot of an item under the settings: outside the imperative the form kind is
// drawn among the allowed ones; the gender too. Nothing for a key that names no slot.
std::optional<TQuestionSlot> ItemQuestionSlot(TEngine& Engine, std::string_view SlotKey,
                                              const TExerciseSettings& Options);

// Up to `Count` questions (verb and slot) of a due drill, in DueOrder, leaving out items
// whose verb is not in the catalogue or whose expected answer holds no form. Reads the
// conjugation files of the verbs asked in Folder, through a file of its own.
std::vector<TAskedQuestion> DueQuestions(TEngine& Engine, const std::filesystem::path& Folder,
                                         int NVerbs, const TVerbs& Verbs,
                                         const TExerciseSettings& Options,
                                         const TItemStates& States, TMillis Now, int Count,
                                         const TFsrsParams& Params = {});

// Up to `Count` questions of these items, in this order, leaving out those DueQuestions
// leaves out; the form kind and gender outside the item drawn under the settings.
std::vector<TAskedQuestion> ItemQuestions(TEngine& Engine, const std::filesystem::path& Folder,
                                          const std::vector<TItemKey>& Items, int NVerbs,
                                          const TVerbs& Verbs, const TExerciseSettings& Options,
                                          int Count);

// "Practise what is due": the forms of the selection due now, lowest retrievability first,
// then forms never asked, up to `Count` questions. Forms asked before that are not due yet
// are not asked. When no form of the selection is due, there are no questions, and
// NextDue says when the first one falls due (nothing when none has been asked).
struct TDuePractice {
    std::vector<TAskedQuestion> Questions;
    int DueNow = 0; // forms of the selection due now
    std::optional<TMillis> NextDue;
};

TDuePractice DuePractice(TEngine& Engine, const std::filesystem::path& Folder, int NVerbs,
                         const TVerbs& Verbs, const TExerciseSettings& Options,
                         const TItemStates& States, TMillis Now, int Count,
                         const TFsrsParams& Params = {});

} // namespace quil
