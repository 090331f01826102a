// The forms due and the weakest forms, and the practice of the weakest.
#include "progress.h"

#include "progress_parts.h"

#include <algorithm>

namespace quil {

bool WeakerThan(const TWeakForm& a, const TWeakForm& b) {
    if (a.Recall != b.Recall) {
        return a.Recall < b.Recall;
    }
    if (a.Lapses != b.Lapses) {
        return a.Lapses > b.Lapses;
    }
    // The key decides last, so two different forms never tie. The sort is not stable, and a tie
    // could come out in either order.
    return a.Item < b.Item;
}

// Forms without a state have no recall to compare and are left out, so the list can be shorter
// than Count.
std::vector<TWeakForm> WeakestOf(const std::vector<TFormFacts>& Facts, TMillis Now,
                                 std::size_t Count, const TFsrsParams& Params) {
    std::vector<TWeakForm> forms;
    for (const TFormFacts& f : Facts) {
        if (f.State) {
            forms.push_back({*f.Key, ItemRetrievability(*f.State, Now, Params), f.State->Lapses});
        }
    }
    // The middle iterator of partial_sort must lie within the vector, so Count is cut to what
    // there is.
    const std::size_t shown = std::min(Count, forms.size());
    // Only the first `shown` places are put in order; the rest are in no set order and are dropped
    // next.
    std::partial_sort(forms.begin(), forms.begin() + static_cast<std::ptrdiff_t>(shown),
                      forms.end(), WeakerThan);
    forms.resize(shown);
    return forms;
}

TDueCounts DueOf(const std::vector<TFormFacts>& Facts, TMillis Now, const TCalendar& Calendar) {
    TDueCounts due;
    // The first moment after tomorrow: with Now on day 100 this is the start of day 102. Asking
    // the calendar instead of adding hours keeps the limit at midnight when the clocks change.
    const TMillis endOfTomorrow = Calendar.DayStart(Calendar.DayOf(Now) + 2);
    for (const TFormFacts& f : Facts) {
        if (!f.State) {
            continue;
        }
        // Each form counts once at most. ByTomorrow leaves out those due already, which is why its
        // text says "more".
        if (f.State->Due <= Now) {
            ++due.Now;
        } else if (f.State->Due < endOfTomorrow) {
            ++due.ByTomorrow;
        }
    }
    return due;
}

std::vector<TWeakForm> WeakestForms(const TItemStates& States, const std::vector<TItemKey>& Forms,
                                    TMillis Now, std::size_t Count, const TFsrsParams& Params) {
    return WeakestOf(FactsOf(Forms, States), Now, Count, Params);
}

TDueCounts DueCounts(const TItemStates& States, const std::vector<TItemKey>& Forms, TMillis Now,
                     const TCalendar& Calendar) {
    return DueOf(FactsOf(Forms, States), Now, Calendar);
}

std::vector<TAskedQuestion> WeakestPractice(TEngine& Engine, const std::filesystem::path& Folder,
                                            int NVerbs, const TVerbs& Verbs,
                                            const std::vector<TWeakForm>& Weakest,
                                            const TExerciseSettings& Options) {
    // The questions' items keep the order of Weakest, and their number sets the count handed on.
    std::vector<TItemKey> items;
    for (const TWeakForm& w : Weakest) {
        items.push_back(w.Item);
    }
    return ItemQuestions(Engine, Folder, items, NVerbs, Verbs, Options,
                         static_cast<int>(items.size()));
}

} // namespace quil
