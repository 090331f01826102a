// What the progress figures' sources share: each form's facts, found once, and the steps on them.
#pragma once

#include "progress.h"

#include <cstddef>
#include <map>
#include <vector>

namespace quil {

// What the figures need of one form: its memory (none while never asked) and its answers.
struct TFormFacts {
    const TItemKey* Key = nullptr;
    const TItemState* State = nullptr;
    TItemTally Tally;
};

// The facts of each form: its key and its state; the tallies are left empty.
std::vector<TFormFacts> FactsOf(const std::vector<TItemKey>& Forms, const TItemStates& States);

// The figures of a cell from the facts of its `count` forms from `first` on.
TCellFigures CellOf(const TFormFacts* first, std::size_t count, TMillis Now,
                    const TFsrsParams& Params);
// The grid's rows, group by group, from the facts of the forms in CatalogueForms' order.
std::vector<TGridRows> GridOf(int NVerbs, const TVerbs& Verbs, const std::vector<TFormFacts>& Facts,
                              TMillis Now, const TFsrsParams& Params);

// WeakestForms and DueCounts of forms whose facts are found already.
std::vector<TWeakForm> WeakestOf(const std::vector<TFormFacts>& Facts, TMillis Now,
                                 std::size_t Count, const TFsrsParams& Params);
TDueCounts DueOf(const std::vector<TFormFacts>& Facts, TMillis Now, const TCalendar& Calendar);
// The weakest first: the lowest recall, then the most lapses, then by key.
bool WeakerThan(const TWeakForm& a, const TWeakForm& b);

// The answers of each day that has any, by day number; of them, the last `Days` days and
// the days in a row up to `Now`.
std::map<int, int> AnswersByDay(const TAnswerLog& Log, const TCalendar& Calendar);
std::vector<int> PerDayOf(const std::map<int, int>& ByDay, TMillis Now, int Days,
                          const TCalendar& Calendar);
int RowOf(const std::map<int, int>& ByDay, TMillis Now, const TCalendar& Calendar);

} // namespace quil
