/*
 * Picks the verb forms to practise and turns them into questions. The settings and the verb list
 * give the candidate items, the stored review states put them in order, and the questions are then
 * built along that order until enough are found. DueQuestions runs this whole chain and may go on
 * to forms not due yet, while DuePractice asks nothing unless some form is due and leaves the
 * later ones out. The shuffle and the draws of form and gender use the same engine, so the order
 * of these calls decides which drill a seed gives.
 */
#include "due.h"

#include "conjugate.h"
#include "grammar.h"
#include "table.h"

#include <algorithm>
#include <set>

namespace quil {

std::vector<TItemKey> SelectionItems(int NVerbs, const TVerbs& Verbs,
                                     const TExerciseSettings& Options) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    std::vector<std::string> slots;
    for (const TSlot& slot : AllSlots()) {
        if (!MoodAsked(Options, slot.Mood) || !Options.ExTenses.Allowed(slot.Mood, slot.Tense) ||
            IsImperativeFirstSingular(slot) ||
            (Options.NoVosotros && slot.Number == TNumber::Plural &&
             slot.Person == TPerson::Second)) {
            continue;
        }
        // Outside the imperative one item covers both the affirmative and the negative, and
        // ItemQuestionSlot chooses between them when asking. The imperative has an item for each
        // form, so a slot gives two keys with both options on and none with both off.
        if (slot.Mood != TMood::Imperative) {
            slots.push_back(ItemSlotKey(slot, TForm::Affirmative));
            continue;
        }
        for (const TForm f : AllForms) {
            if (f == TForm::Affirmative ? Options.ExAff : Options.ExNeg) {
                slots.push_back(ItemSlotKey(slot, f));
            }
        }
    }
    std::vector<TItemKey> items;
    std::set<std::string> verbs;
    const std::string classes = Options.VerbClasses();
    for (int k = 0; k < NVerbs; ++k) {
        const TVerb& verb = Verbs[static_cast<std::size_t>(k)];
        // The insertion stands last so that only an accepted verb is remembered: a rejected entry
        // does not block a later one with the same infinitive and an accepted class.
        if (verb.Infinitive.empty() || !VerbAccepted(classes, verb.VerbClass) ||
            !verbs.insert(verb.Infinitive).second) {
            continue;
        }
        for (const std::string& slot : slots) {
            items.push_back({verb.Infinitive, slot});
        }
    }
    return items;
}

// Returns every item once, in three groups: those due, those never reviewed, then those not due
// yet. The first and last groups start with the lowest recall; the middle one is shuffled.
std::vector<TItemKey> DueOrder(TEngine& Engine, const std::vector<TItemKey>& Items,
                               const TItemStates& States, TMillis Now, const TFsrsParams& Params) {
    struct TRanked {
        double Recall;
        TMillis Due;
        std::size_t Index;
    };
    std::vector<TRanked> due, later;
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        auto it = States.find(Items[i]);
        // A stored state without reviews counts as new, just like no state at all.
        if (it == States.end() || it->second.Reviews == 0) {
            fresh.push_back(i);
            continue;
        }
        const TRanked r{ItemRetrievability(it->second, Now, Params), it->second.Due, i};
        (it->second.Due <= Now ? due : later).push_back(r);
    }
    auto byRecall = [](const TRanked& a, const TRanked& b) {
        if (a.Recall != b.Recall) {
            return a.Recall < b.Recall;
        }
        if (a.Due != b.Due) {
            return a.Due < b.Due;
        }
        // std::sort does not keep the order of equal elements, so the index settles full ties and
        // the same input always gives the same order.
        return a.Index < b.Index;
    };
    std::sort(due.begin(), due.end(), byRecall);
    std::sort(later.begin(), later.end(), byRecall);
    // Fisher-Yates on the exercise's random source, so that a seed gives the same drill.
    for (std::size_t i = fresh.size(); i > 1; --i) {
        std::swap(fresh[i - 1],
                  fresh[static_cast<std::size_t>(DrawBelow(Engine, static_cast<int>(i)))]);
    }
    std::vector<TItemKey> order;
    order.reserve(Items.size());
    for (const TRanked& r : due) {
        order.push_back(Items[r.Index]);
    }
    for (std::size_t i : fresh) {
        order.push_back(Items[i]);
    }
    for (const TRanked& r : later) {
        order.push_back(Items[r.Index]);
    }
    return order;
}

std::optional<TQuestionSlot> ItemQuestionSlot(TEngine& Engine, std::string_view SlotKey,
                                              const TExerciseSettings& Options) {
    std::optional<TQuestionSlot> slot = SlotOfItemKey(SlotKey);
    if (!slot) {
        return std::nullopt;
    }
    // The imperative's form comes from its key and must stay. For the rest a draw is made only
    // when both forms are allowed; a single choice leaves the engine untouched, and with neither
    // option set the affirmative is used.
    if (slot->Mood != TMood::Imperative) {
        slot->Form = Options.ExAff && Options.ExNeg
                         ? AllForms[static_cast<std::size_t>(DrawBelow(Engine, 2))]
                     : Options.ExNeg ? TForm::Negative
                                     : TForm::Affirmative;
    }
    slot->Gender = Options.ExMasc && Options.ExFem
                       ? AllGenders[static_cast<std::size_t>(DrawBelow(Engine, 2))]
                   : Options.ExFem ? TGender::Feminine
                                   : TGender::Masculine;
    return slot;
}

std::vector<TAskedQuestion> ItemQuestions(TEngine& Engine, const std::filesystem::path& Folder,
                                          const std::vector<TItemKey>& Items, int NVerbs,
                                          const TVerbs& Verbs, const TExerciseSettings& Options,
                                          int Count) {
    std::vector<TAskedQuestion> questions;
    if (Count <= 0) {
        return questions;
    }
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    TOpenConjFile file;
    for (const TItemKey& item : Items) {
        const TVerb verb = FindVerb(item.Verb, Verbs, NVerbs);
        // The draws come before the verb is checked, so even an item skipped below can advance the
        // engine and change later questions.
        const std::optional<TQuestionSlot> slot = ItemQuestionSlot(Engine, item.Slot, Options);
        if (verb.Class() == TVerbClass::Unknown || !slot) {
            continue;
        }
        const TVerb model = GetModelVerb(Verbs, NVerbs, verb);
        file.Open(Folder, model);
        // An item whose expected answer holds no form is passed over without counting towards
        // Count, so the result can be shorter than asked, or empty.
        if (!HoldsForm(SlotQuestion(verb, model, *slot, Options, *file.File).Expected)) {
            continue;
        }
        TAskedQuestion& q = questions.emplace_back();
        q.Verb = verb;
        q.Slot = *slot;
        if (static_cast<int>(questions.size()) == Count) {
            break;
        }
    }
    return questions;
}

// With a Count of 10, 3 due items and 4 new ones, up to 3 not due yet are added at the end.
std::vector<TAskedQuestion> DueQuestions(TEngine& Engine, const std::filesystem::path& Folder,
                                         int NVerbs, const TVerbs& Verbs,
                                         const TExerciseSettings& Options,
                                         const TItemStates& States, TMillis Now, int Count,
                                         const TFsrsParams& Params) {
    if (Count <= 0) {
        return {};
    }
    return ItemQuestions(
        Engine, Folder,
        DueOrder(Engine, SelectionItems(NVerbs, Verbs, Options), States, Now, Params), NVerbs,
        Verbs, Options, Count);
}

// New items alone do not start a practice: with none due the questions stay empty, and NextDue
// holds the earliest later date, if there is one. Once something is due, new items follow the due
// ones. DueNow counts items before their forms are looked up, so it can exceed the number of
// questions.
TDuePractice DuePractice(TEngine& Engine, const std::filesystem::path& Folder, int NVerbs,
                         const TVerbs& Verbs, const TExerciseSettings& Options,
                         const TItemStates& States, TMillis Now, int Count,
                         const TFsrsParams& Params) {
    TDuePractice practice;
    const std::vector<TItemKey> items = SelectionItems(NVerbs, Verbs, Options);
    std::size_t later = 0;
    for (const TItemKey& item : items) {
        auto it = States.find(item);
        if (it == States.end() || it->second.Reviews == 0) {
            continue;
        }
        if (it->second.Due <= Now) {
            ++practice.DueNow;
        } else {
            ++later;
            if (!practice.NextDue || it->second.Due < *practice.NextDue) {
                practice.NextDue = it->second.Due;
            }
        }
    }
    if (practice.DueNow == 0) {
        return practice;
    }
    // The loop may have noted a later date beside the due items; it is given only when nothing is
    // due.
    practice.NextDue.reset();
    // DueOrder puts the forms not due yet last: they are cut off.
    std::vector<TItemKey> order = DueOrder(Engine, items, States, Now, Params);
    // Of 10 items with 2 due, 5 new and 3 later, the first 7 stay. This holds only while the loop
    // above sorts items into the groups by the same tests as DueOrder.
    order.resize(order.size() - later);
    practice.Questions = ItemQuestions(Engine, Folder, order, NVerbs, Verbs, Options, Count);
    return practice;
}

} // namespace quil
