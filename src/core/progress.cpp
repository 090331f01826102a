// The progress window's figures in one pass over the forms, and the log of answers by form.
#include "progress.h"

#include "progress_parts.h"

#include <algorithm>
#include <unordered_map>

namespace quil {
namespace {

// The verb's hash is mixed in shifted as well as plain, so that verb and slot do not play the same
// part and swapping them normally gives another hash.
struct TKeyHash {
    std::size_t operator()(const TItemKey& k) const {
        const std::size_t v = std::hash<std::string>{}(k.Verb);
        return v ^ (std::hash<std::string>{}(k.Slot) + 0x9e3779b97f4a7c15ULL + (v << 6) + (v >> 2));
    }
};

// A stored state with no reviews counts as never asked and gives null, like a missing one. The
// pointer leads into States.
const TItemState* AskedState(const TItemStates& States, const TItemKey& key) {
    auto it = States.find(key);
    return it != States.end() && it->second.Reviews > 0 ? &it->second : nullptr;
}

// Adds each answer of the log to the tally of its form, where its form is among `forms`;
// `facts` holds the facts of `forms`, place by place.
void CountAnswers(std::vector<TFormFacts>& facts, const std::vector<TItemKey>& forms,
                  const TAnswerLog& Log) {
    // Keys are hashed once per distinct form; the answers then need only an array lookup each.
    std::unordered_map<TItemKey, std::size_t, TKeyHash> place;
    place.reserve(forms.size());
    for (std::size_t i = 0; i < forms.size(); ++i) {
        place.emplace(forms[i], i);
    }
    // forms.size() marks a log form that is not in the catalogue. With 3 forms the mark is 3,
    // which fails the test at < facts.size() below, so its answers are passed over.
    std::vector<std::size_t> placeOfLogForm(Log.Forms().size(), forms.size());
    for (std::size_t i = 0; i < Log.Forms().size(); ++i) {
        if (auto it = place.find(Log.Forms()[i]); it != place.end()) {
            placeOfLogForm[i] = it->second;
        }
    }
    for (const TAnswerLog::TAnswer& a : Log.Answers()) {
        const std::size_t at = placeOfLogForm[a.Form];
        if (at < facts.size()) {
            ++facts[at].Tally.Answers;
            facts[at].Tally.Right +=
                a.Outcome == TOutcome::Exact || a.Outcome == TOutcome::Accepted ? 1 : 0;
        }
    }
}

} // namespace

// The facts point into Forms and States, so both must outlive them and Forms must not be resized
// meanwhile.
std::vector<TFormFacts> FactsOf(const std::vector<TItemKey>& Forms, const TItemStates& States) {
    std::vector<TFormFacts> facts(Forms.size());
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        facts[i].Key = &Forms[i];
        facts[i].State = AskedState(States, Forms[i]);
    }
    return facts;
}

std::uint32_t TAnswerLog::Place(TIndex& index, std::string_view text) {
    auto it = index.find(text);
    if (it == index.end()) {
        // The number is the size before the insertion, so new texts get 0, 1, 2 and so on.
        it = index.emplace(std::string(text), static_cast<std::uint32_t>(index.size())).first;
    }
    return it->second;
}

void TAnswerLog::Add(TMillis Time, std::string_view Verb, std::string_view Slot, TOutcome Outcome) {
    const std::uint32_t verb = Place(verbs_, Verb);
    const std::uint32_t slot = Place(slots_, Slot);
    if (verb >= formOf_.size()) {
        formOf_.resize(verb + 1);
    }
    // Taken only after formOf_ has grown, since that resize could move the rows. A new verb's row
    // starts empty and is filled with NoForm up to the slot.
    std::vector<std::uint32_t>& ofVerb = formOf_[verb];
    if (slot >= ofVerb.size()) {
        ofVerb.resize(slot + 1, NoForm);
    }
    if (ofVerb[slot] == NoForm) {
        // The size before push_back is the index the new form is about to get.
        ofVerb[slot] = static_cast<std::uint32_t>(forms_.size());
        forms_.push_back({std::string(Verb), std::string(Slot)});
    }
    answers_.push_back({Time, ofVerb[slot], Outcome});
}

TProgressFigures ProgressFigures(int NVerbs, const TVerbs& Verbs, const TItemStates& States,
                                 const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar,
                                 const TFsrsParams& Params) {
    TProgressFigures f;
    // Each form's state and answers are found once; the rest works on them by place.
    const std::vector<TItemKey> forms = CatalogueForms(NVerbs, Verbs);
    std::vector<TFormFacts> facts = FactsOf(forms, States);
    // Runs before the grid and the weakest forms are worked out, so that they receive facts with
    // the tallies filled in.
    CountAnswers(facts, forms, Log);
    f.Grid = GridOf(NVerbs, Verbs, facts, Now, Params);
    // Grouped once by day, for both the chart and the row of days.
    const std::map<int, int> days = AnswersByDay(Log, Calendar);
    f.PerDay = PerDayOf(days, Now, ChartDays, Calendar);
    f.DaysInARow = RowOf(days, Now, Calendar);
    f.Due = DueOf(facts, Now, Calendar);
    f.FormsAll = static_cast<int>(forms.size());
    f.FormsSeen = static_cast<int>(
        std::count_if(facts.begin(), facts.end(), [](const TFormFacts& x) { return x.State; }));
    // Counts the whole log, answers to forms outside the catalogue included.
    f.Answers = static_cast<std::int64_t>(Log.size());
    f.Weakest = WeakestOf(facts, Now, WeakestShown, Params);
    return f;
}

} // namespace quil
