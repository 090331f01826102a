#include "due.h"

#include "conjugate.h"
#include "grammar.h"

#include <algorithm>
#include <set>

namespace quil {

std::vector<TItemKey> SelectionItems(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                                     const TQuestionOptions& Options) {
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    std::vector<std::string> slots;
    for (int m = 2; m <= 5; ++m) {
        if (!MoodAsked(Options, m)) {
            continue;
        }
        const auto mood = static_cast<std::size_t>(m);
        for (int t = 1; t <= TenseCounts[mood]; ++t) {
            const auto tense = static_cast<std::size_t>(t);
            if (!Options.AllowedTenses[mood][tense]) {
                continue;
            }
            TQuestionSlot slot{std::string(Moods[mood]),  std::string(Tenses[mood][tense]),
                               std::string(FormKinds[1]), std::string(NoSlot),
                               std::string(NoSlot),       std::string(Genders[1])};
            if (Moods[mood] == "participle") {
                slots.push_back(ItemSlotKey(slot));
                continue;
            }
            for (std::size_t n = 1; n <= 2; ++n) {
                for (std::size_t p = 1; p <= 3; ++p) {
                    if ((Moods[mood] == "imperative" && n == 1 && p == 1) ||
                        (Options.NoVosotros && n == 2 && p == 2)) {
                        continue;
                    }
                    slot.Number = std::string(Numbers[n]);
                    slot.Person = std::string(Persons[p]);
                    if (Moods[mood] != "imperative") {
                        slots.push_back(ItemSlotKey(slot));
                        continue;
                    }
                    for (std::size_t f = 1; f <= 2; ++f) {
                        if ((f == 1 && Options.Aff) || (f == 2 && Options.Neg)) {
                            slot.Form = std::string(FormKinds[f]);
                            slots.push_back(ItemSlotKey(slot));
                        }
                    }
                }
            }
        }
    }
    std::vector<TItemKey> items;
    std::set<std::string> verbs;
    for (int k = 0; k < NVerbs; ++k) {
        const TVerb& verb = Verbs[static_cast<std::size_t>(k)];
        if (verb.Infinitive.empty() || !VerbAccepted(VerbClasses, verb.VerbClass) ||
            !verbs.insert(verb.Infinitive).second) {
            continue;
        }
        for (const std::string& slot : slots) {
            items.push_back({verb.Infinitive, slot});
        }
    }
    return items;
}

std::vector<TItemKey> DueOrder(const std::vector<TItemKey>& Items, const TItemStates& States,
                               TMillis Now, const TFsrsParams& Params) {
    struct TRanked {
        double Recall;
        TMillis Due;
        std::size_t Index;
    };
    std::vector<TRanked> due, later;
    std::vector<std::size_t> fresh;
    for (std::size_t i = 0; i < Items.size(); ++i) {
        auto it = States.find(Items[i]);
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
        return a.Index < b.Index;
    };
    std::sort(due.begin(), due.end(), byRecall);
    std::sort(later.begin(), later.end(), byRecall);
    // Fisher-Yates on the exercise's random source, so that a seed gives the same drill.
    for (std::size_t i = fresh.size(); i > 1; --i) {
        std::swap(fresh[i - 1], fresh[static_cast<std::size_t>(Random(static_cast<int>(i)))]);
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

std::optional<TQuestionSlot> ItemQuestionSlot(std::string_view SlotKey,
                                              const TQuestionOptions& Options) {
    std::optional<TQuestionSlot> slot = SlotOfItemKey(SlotKey);
    if (!slot) {
        return std::nullopt;
    }
    if (slot->Mood != "imperative") {
        slot->Form = Options.Aff && Options.Neg ? std::string(FormKinds[Random(2) + 1])
                     : Options.Neg              ? std::string(FormKinds[2])
                                                : std::string(FormKinds[1]);
    }
    slot->Gender = Options.Masc && Options.Fem ? std::string(Genders[Random(2) + 1])
                   : Options.Fem               ? std::string(Genders[2])
                                               : std::string(Genders[1]);
    return slot;
}

std::vector<TAskedQuestion> ItemQuestions(const std::vector<TItemKey>& Items, int NVerbs,
                                          const TVerbs& Verbs, const TQuestionOptions& Options,
                                          int Count) {
    std::vector<TAskedQuestion> questions;
    if (Count <= 0) {
        return questions;
    }
    NVerbs = std::clamp(NVerbs, 0, MaxVerbs);
    ConjReader file;
    std::string fileName;
    for (const TItemKey& item : Items) {
        const TVerb verb = FindVerb(item.Verb, Verbs, NVerbs);
        const std::optional<TQuestionSlot> slot = ItemQuestionSlot(item.Slot, Options);
        if (verb.VerbClass == '?' || !slot) {
            continue;
        }
        const TVerb model = GetModelVerb(Verbs, NVerbs, verb);
        OpenConjFile(model, file, fileName);
        std::string text, expected;
        SlotQuestion(verb, model, *slot, Options, ReaderOrEmpty(file), text, expected);
        if (!HoldsForm(expected)) {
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

std::vector<TAskedQuestion> DueQuestions(int NVerbs, const TVerbs& Verbs,
                                         std::string_view VerbClasses,
                                         const TQuestionOptions& Options, const TItemStates& States,
                                         TMillis Now, int Count, const TFsrsParams& Params) {
    if (Count <= 0) {
        return {};
    }
    return ItemQuestions(
        DueOrder(SelectionItems(NVerbs, Verbs, VerbClasses, Options), States, Now, Params), NVerbs,
        Verbs, Options, Count);
}

TDuePractice DuePractice(int NVerbs, const TVerbs& Verbs, std::string_view VerbClasses,
                         const TQuestionOptions& Options, const TItemStates& States, TMillis Now,
                         int Count, const TFsrsParams& Params) {
    TDuePractice practice;
    const std::vector<TItemKey> items = SelectionItems(NVerbs, Verbs, VerbClasses, Options);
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
    practice.NextDue.reset();
    // DueOrder puts the forms not due yet last: they are cut off.
    std::vector<TItemKey> order = DueOrder(items, States, Now, Params);
    order.resize(order.size() - later);
    practice.Questions = ItemQuestions(order, NVerbs, Verbs, Options, Count);
    return practice;
}

} // namespace quil
