// The grid: its columns and rows, the catalogue's forms, the figures of a cell and its practice.
#include "progress.h"

#include "grammar.h"
#include "progress_parts.h"
#include "question.h"
#include "table.h"

#include <algorithm>
#include <set>

namespace quil {

// Passing false for NoInd keeps the mood's name in the indicative columns, so they can be told
// from the subjunctive ones.
std::string ColumnLabel(const TGridColumn& Column) {
    return TenseText(Column.Mood, Column.Tense, false);
}

// The keys follow the order of AllSlots. CatalogueForms, CellFigures and GridOf all rely on this
// order and on the number of keys being the same at each call.
std::vector<std::string> ColumnSlots(const TGridColumn& Column) {
    std::vector<std::string> slots;
    for (const TSlot& slot : AllSlots()) {
        if (slot.Mood != Column.Mood || slot.Tense != Column.Tense ||
            IsImperativeFirstSingular(slot)) {
            continue;
        }
        // Outside the imperative a slot has one key, the affirmative one. In the imperative each
        // of AllForms has a key of its own.
        if (slot.Mood != TMood::Imperative) {
            slots.push_back(ItemSlotKey(slot, TForm::Affirmative));
            continue;
        }
        for (const TForm f : AllForms) {
            slots.push_back(ItemSlotKey(slot, f));
        }
    }
    return slots;
}

// Gives nothing both for a key that does not parse and for a mood and tense that no column shows.
std::optional<std::size_t> ColumnOfSlot(std::string_view SlotKey) {
    const std::optional<TQuestionSlot> slot = SlotOfItemKey(SlotKey);
    if (!slot) {
        return std::nullopt;
    }
    for (std::size_t c = 0; c < GridColumns.size(); ++c) {
        if (GridColumns[c].Mood == slot->Mood && GridColumns[c].Tense == slot->Tense) {
            return c;
        }
    }
    return std::nullopt;
}

std::vector<TGridGroup> GridGroups(int NVerbs, const TVerbs& Verbs) {
    std::vector<TGridGroup> groups = {
        {"Regular verbs", {}}, {"Semi-irregular verbs", {}}, {"Irregular verbs", {}}};
    std::set<std::string> seen;
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    for (int k = 0; k < NVerbs; ++k) {
        const TVerb& v = Verbs[static_cast<std::size_t>(k)];
        // The number is the index into `groups`, so it must follow the order of the titles above.
        // Any other class gives -1 and the verb gets no row.
        const int group = v.VerbClass == 'R' || v.VerbClass == 'T'   ? 0
                          : v.VerbClass == 'S' || v.VerbClass == 's' ? 1
                          : v.VerbClass == 'I'                       ? 2
                                                                     : -1;
        // The insertion has to come last: an entry skipped for its class must not mark its
        // infinitive as seen, or a later entry of the same verb would be lost. Of several usable
        // entries the first one wins.
        if (group < 0 || v.Infinitive.empty() || !seen.insert(v.Infinitive).second) {
            continue;
        }
        groups[static_cast<std::size_t>(group)].Verbs.push_back(v);
    }
    return groups;
}

// The order is group, verb, column, slot. GridOf finds its facts by position alone, so a change of
// order here needs the same change there.
std::vector<TItemKey> CatalogueForms(int NVerbs, const TVerbs& Verbs) {
    std::vector<TItemKey> forms;
    for (const TGridGroup& group : GridGroups(NVerbs, Verbs)) {
        for (const TVerb& verb : group.Verbs) {
            for (const TGridColumn& column : GridColumns) {
                for (std::string& slot : ColumnSlots(column)) {
                    // The slot strings belong to a temporary vector that lives as long as the
                    // loop, so they can be moved out.
                    forms.push_back({verb.Infinitive, std::move(slot)});
                }
            }
        }
    }
    return forms;
}

// The answers are counted by form index first, so the map is searched once per form and not once
// per answer. A form of the log without answers gets an entry of zeros.
TItemTallies TallyAnswers(const TAnswerLog& Log) {
    std::vector<TItemTally> byForm(Log.Forms().size());
    for (const TAnswerLog::TAnswer& a : Log.Answers()) {
        TItemTally& t = byForm[a.Form];
        ++t.Answers;
        t.Right += a.Outcome == TOutcome::Exact || a.Outcome == TOutcome::Accepted ? 1 : 0;
    }
    TItemTallies tallies;
    for (std::size_t f = 0; f < byForm.size(); ++f) {
        tallies.emplace(Log.Forms()[f], byForm[f]);
    }
    return tallies;
}

TCellFigures CellFigures(const std::string& Verb, const TGridColumn& Column,
                         const TItemStates& States, const TItemTallies& Tallies, TMillis Now,
                         const TFsrsParams& Params) {
    std::vector<TItemKey> forms;
    for (std::string& slot : ColumnSlots(Column)) {
        forms.push_back({Verb, std::move(slot)});
    }
    // Each fact holds a pointer to its key, so `forms` must stay alive and unchanged until CellOf
    // is done.
    std::vector<TFormFacts> facts = FactsOf(forms, States);
    for (TFormFacts& f : facts) {
        // FactsOf leaves the tallies empty; a form the log does not know keeps its zeros.
        if (auto t = Tallies.find(*f.Key); t != Tallies.end()) {
            f.Tally = t->second;
        }
    }
    return CellOf(facts.data(), facts.size(), Now, Params);
}

// Answers are summed over all the forms, but recall only over those with a state. With six forms,
// two of them asked at 0.9 and 0.5, Asked is 2, MeanRecall 0.7 and WeakestRecall 0.5.
TCellFigures CellOf(const TFormFacts* first, std::size_t count, TMillis Now,
                    const TFsrsParams& Params) {
    TCellFigures cell;
    cell.Forms = static_cast<int>(count);
    double sum = 0;
    std::optional<TWeakForm> weakest;
    for (const TFormFacts* f = first; f != first + count; ++f) {
        cell.Answers += f->Tally.Answers;
        cell.Right += f->Tally.Right;
        if (!f->State) {
            continue;
        }
        ++cell.Asked;
        cell.Due += f->State->Due <= Now ? 1 : 0;
        const TWeakForm form{*f->Key, ItemRetrievability(*f->State, Now, Params), f->State->Lapses};
        sum += form.Recall;
        if (!weakest || WeakerThan(form, *weakest)) {
            weakest = form;
        }
    }
    // This avoids a division by zero, and `weakest` holds a value exactly when Asked is above 0.
    if (cell.Asked > 0) {
        cell.MeanRecall = sum / cell.Asked;
        cell.Weakest = weakest->Item;
        cell.WeakestRecall = weakest->Recall;
    }
    return cell;
}

// Facts must come from CatalogueForms' list for the same NVerbs and Verbs, since no key is
// compared here.
std::vector<TGridRows> GridOf(int NVerbs, const TVerbs& Verbs, const std::vector<TFormFacts>& Facts,
                              TMillis Now, const TFsrsParams& Params) {
    std::vector<TGridRows> grid;
    // CatalogueForms lists each verb's forms column by column, in the grid's order.
    std::array<std::size_t, GridColumnCount> width{};
    for (std::size_t c = 0; c < GridColumnCount; ++c) {
        width[c] = ColumnSlots(GridColumns[c]).size();
    }
    std::size_t at = 0;
    for (TGridGroup& group : GridGroups(NVerbs, Verbs)) {
        TGridRows& rows = grid.emplace_back();
        rows.Title = std::move(group.Title);
        for (TVerb& verb : group.Verbs) {
            TGridRow& row = rows.Rows.emplace_back();
            for (std::size_t c = 0; c < GridColumnCount; ++c) {
                // `at` runs on through all verbs and groups. With widths 2 and 6, a verb's second
                // column starts two facts after its first and the next column eight after.
                row.Cells[c] = CellOf(Facts.data() + at, width[c], Now, Params);
                at += width[c];
            }
            row.Verb = std::move(verb);
        }
    }
    return grid;
}

std::vector<TAskedQuestion>
CellPractice(TEngine& Engine, const std::filesystem::path& Folder, int NVerbs, const TVerbs& Verbs,
             const TVerb& Verb, const TGridColumn& Column, const TExerciseSettings& Options,
             const TItemStates& States, TMillis Now, const TFsrsParams& Params) {
    std::vector<TItemKey> items;
    for (std::string& slot : ColumnSlots(Column)) {
        const std::optional<TQuestionSlot> s = SlotOfItemKey(slot);
        // With NoVosotros on, the second person plural is left out before the count is taken, so
        // the practice gets shorter.
        if (Options.NoVosotros && s && s->Number == TNumber::Plural &&
            s->Person == TPerson::Second) {
            continue;
        }
        // The slot is moved only now, after its key has been parsed above.
        items.push_back({Verb.Infinitive, std::move(slot)});
    }
    const int count = static_cast<int>(items.size());
    return ItemQuestions(Engine, Folder, DueOrder(Engine, items, States, Now, Params), NVerbs,
                         Verbs, Options, count);
}

} // namespace quil
