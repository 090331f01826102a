#include "progress.h"

#include "contrast.h"
#include "grammar.h"
#include "question.h"
#include "rules.h"
#include "table.h"

#include <algorithm>
#include <cmath>
#include <ctime>
#include <set>
#include <unordered_map>

namespace quil {
namespace {

TMillis FloorDiv(TMillis a, TMillis b) {
    return a >= 0 ? a / b : -((-a + b - 1) / b);
}

std::time_t Seconds(TMillis t) {
    return static_cast<std::time_t>(FloorDiv(t, 1000));
}

std::tm LocalTm(TMillis t) {
    const std::time_t s = Seconds(t);
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &s);
#else
    localtime_r(&s, &tm);
#endif
    return tm;
}

// The answers of each day that has any, by day number. The log comes in the order it was
// written, which is nearly the order of time: a day is worked out only when an answer
// falls outside the day of the one before.
std::map<int, int> AnswersByDay(const TAnswerLog& Log, const TCalendar& Calendar) {
    std::map<int, int> days;
    TMillis start = 0, end = 0;
    int day = 0;
    int* count = nullptr;
    for (const TAnswerLog::TAnswer& a : Log.Answers()) {
        if (!count || a.Time < start || a.Time >= end) {
            day = Calendar.DayOf(a.Time);
            start = Calendar.DayStart(day);
            end = Calendar.DayStart(day + 1);
            count = &days[day];
        }
        ++*count;
    }
    return days;
}

std::vector<int> PerDayOf(const std::map<int, int>& ByDay, TMillis Now, int Days,
                          const TCalendar& Calendar) {
    std::vector<int> perDay(static_cast<std::size_t>(std::max(Days, 0)), 0);
    const int today = Calendar.DayOf(Now);
    for (auto it = ByDay.lower_bound(today - Days + 1); it != ByDay.end() && it->first <= today;
         ++it) {
        perDay[static_cast<std::size_t>(Days - 1 - (today - it->first))] = it->second;
    }
    return perDay;
}

int RowOf(const std::map<int, int>& ByDay, TMillis Now, const TCalendar& Calendar) {
    int day = Calendar.DayOf(Now);
    if (!ByDay.count(day)) {
        --day; // today may still come
    }
    int row = 0;
    while (ByDay.count(day)) {
        ++row;
        --day;
    }
    return row;
}

const std::array<const char*, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

bool WeakerThan(const TWeakForm& a, const TWeakForm& b) {
    if (a.Recall != b.Recall) {
        return a.Recall < b.Recall;
    }
    if (a.Lapses != b.Lapses) {
        return a.Lapses > b.Lapses;
    }
    return a.Item < b.Item;
}

// What the figures need of one form: its memory (none while never asked) and its answers.
struct TFormFacts {
    const TItemKey* Key = nullptr;
    const TItemState* State = nullptr;
    TItemTally Tally;
};

const TItemState* AskedState(const TItemStates& States, const TItemKey& key) {
    auto it = States.find(key);
    return it != States.end() && it->second.Reviews > 0 ? &it->second : nullptr;
}

std::vector<TFormFacts> FactsOf(const std::vector<TItemKey>& Forms, const TItemStates& States) {
    std::vector<TFormFacts> facts(Forms.size());
    for (std::size_t i = 0; i < Forms.size(); ++i) {
        facts[i].Key = &Forms[i];
        facts[i].State = AskedState(States, Forms[i]);
    }
    return facts;
}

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
    if (cell.Asked > 0) {
        cell.MeanRecall = sum / cell.Asked;
        cell.Weakest = weakest->Item;
        cell.WeakestRecall = weakest->Recall;
    }
    return cell;
}

std::vector<TWeakForm> WeakestOf(const std::vector<TFormFacts>& Facts, TMillis Now,
                                 std::size_t Count, const TFsrsParams& Params) {
    std::vector<TWeakForm> forms;
    for (const TFormFacts& f : Facts) {
        if (f.State) {
            forms.push_back({*f.Key, ItemRetrievability(*f.State, Now, Params), f.State->Lapses});
        }
    }
    const std::size_t shown = std::min(Count, forms.size());
    std::partial_sort(forms.begin(), forms.begin() + static_cast<std::ptrdiff_t>(shown),
                      forms.end(), WeakerThan);
    forms.resize(shown);
    return forms;
}

TDueCounts DueOf(const std::vector<TFormFacts>& Facts, TMillis Now, const TCalendar& Calendar) {
    TDueCounts due;
    const TMillis endOfTomorrow = Calendar.DayStart(Calendar.DayOf(Now) + 2);
    for (const TFormFacts& f : Facts) {
        if (!f.State) {
            continue;
        }
        if (f.State->Due <= Now) {
            ++due.Now;
        } else if (f.State->Due < endOfTomorrow) {
            ++due.ByTomorrow;
        }
    }
    return due;
}

struct TKeyHash {
    std::size_t operator()(const TItemKey& k) const {
        const std::size_t v = std::hash<std::string>{}(k.Verb);
        return v ^ (std::hash<std::string>{}(k.Slot) + 0x9e3779b97f4a7c15ULL + (v << 6) + (v >> 2));
    }
};

} // namespace

std::uint32_t TAnswerLog::Place(TIndex& index, std::string_view text) {
    auto it = index.find(text);
    if (it == index.end()) {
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
    std::vector<std::uint32_t>& ofVerb = formOf_[verb];
    if (slot >= ofVerb.size()) {
        ofVerb.resize(slot + 1, NoForm);
    }
    if (ofVerb[slot] == NoForm) {
        ofVerb[slot] = static_cast<std::uint32_t>(forms_.size());
        forms_.push_back({std::string(Verb), std::string(Slot)});
    }
    answers_.push_back({Time, ofVerb[slot], Outcome});
}

int DayOfDate(int year, int month, int day) {
    // The days-from-civil algorithm of H. Hinnant, exact over the proleptic Gregorian
    // calendar.
    year -= month <= 2 ? 1 : 0;
    const int era = (year >= 0 ? year : year - 399) / 400;
    const int yoe = year - era * 400;
    const int doy = (153 * (month > 2 ? month - 3 : month + 9) + 2) / 5 + day - 1;
    const int doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

TDate DateOfDay(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    return {yoe + era * 400 + (m <= 2 ? 1 : 0), m, d};
}

TCalendar LocalCalendar() {
    TCalendar c;
    c.DayOf = [](TMillis t) {
        const std::tm tm = LocalTm(t);
        return DayOfDate(tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday);
    };
    c.DayStart = [](int day) {
        const TDate d = DateOfDay(day);
        std::tm tm{};
        tm.tm_year = d.Year - 1900;
        tm.tm_mon = d.Month - 1;
        tm.tm_mday = d.Day;
        tm.tm_isdst = -1;
        return static_cast<TMillis>(std::mktime(&tm)) * 1000;
    };
    c.MinuteOfDay = [](TMillis t) {
        const std::tm tm = LocalTm(t);
        return tm.tm_hour * 60 + tm.tm_min;
    };
    return c;
}

TCalendar FixedCalendar(int offsetMinutes) {
    const TMillis offset = static_cast<TMillis>(offsetMinutes) * 60'000;
    TCalendar c;
    c.DayOf = [offset](TMillis t) { return static_cast<int>(FloorDiv(t + offset, MillisPerDay)); };
    c.DayStart = [offset](int day) { return static_cast<TMillis>(day) * MillisPerDay - offset; };
    c.MinuteOfDay = [offset](TMillis t) {
        const TMillis ms = t + offset - FloorDiv(t + offset, MillisPerDay) * MillisPerDay;
        return static_cast<int>(ms / 60'000);
    };
    return c;
}

std::string ColumnLabel(const TGridColumn& Column) {
    return TenseText(Column.Mood, Column.Tense, false);
}

std::vector<std::string> ColumnSlots(const TGridColumn& Column) {
    std::vector<std::string> slots;
    for (const TSlot& slot : AllSlots()) {
        if (slot.Mood != Column.Mood || slot.Tense != Column.Tense ||
            IsImperativeFirstSingular(slot)) {
            continue;
        }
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
        const int group = v.VerbClass == 'R' || v.VerbClass == 'T'   ? 0
                          : v.VerbClass == 'S' || v.VerbClass == 's' ? 1
                          : v.VerbClass == 'I'                       ? 2
                                                                     : -1;
        if (group < 0 || v.Infinitive.empty() || !seen.insert(v.Infinitive).second) {
            continue;
        }
        groups[static_cast<std::size_t>(group)].Verbs.push_back(v);
    }
    return groups;
}

std::vector<TItemKey> CatalogueForms(int NVerbs, const TVerbs& Verbs) {
    std::vector<TItemKey> forms;
    for (const TGridGroup& group : GridGroups(NVerbs, Verbs)) {
        for (const TVerb& verb : group.Verbs) {
            for (const TGridColumn& column : GridColumns) {
                for (std::string& slot : ColumnSlots(column)) {
                    forms.push_back({verb.Infinitive, std::move(slot)});
                }
            }
        }
    }
    return forms;
}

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
    std::vector<TFormFacts> facts = FactsOf(forms, States);
    for (TFormFacts& f : facts) {
        if (auto t = Tallies.find(*f.Key); t != Tallies.end()) {
            f.Tally = t->second;
        }
    }
    return CellOf(facts.data(), facts.size(), Now, Params);
}

std::vector<TWeakForm> WeakestForms(const TItemStates& States, const std::vector<TItemKey>& Forms,
                                    TMillis Now, std::size_t Count, const TFsrsParams& Params) {
    return WeakestOf(FactsOf(Forms, States), Now, Count, Params);
}

std::vector<int> AnswersPerDay(const TAnswerLog& Log, TMillis Now, int Days,
                               const TCalendar& Calendar) {
    return PerDayOf(AnswersByDay(Log, Calendar), Now, Days, Calendar);
}

int DaysInARow(const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar) {
    return RowOf(AnswersByDay(Log, Calendar), Now, Calendar);
}

TDueCounts DueCounts(const TItemStates& States, const std::vector<TItemKey>& Forms, TMillis Now,
                     const TCalendar& Calendar) {
    return DueOf(FactsOf(Forms, States), Now, Calendar);
}

TProgressFigures ProgressFigures(int NVerbs, const TVerbs& Verbs, const TItemStates& States,
                                 const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar,
                                 const TFsrsParams& Params) {
    TProgressFigures f;
    // Each form's state and answers are found once; the rest works on them by place.
    const std::vector<TItemKey> forms = CatalogueForms(NVerbs, Verbs);
    std::vector<TFormFacts> facts = FactsOf(forms, States);
    {
        std::unordered_map<TItemKey, std::size_t, TKeyHash> place;
        place.reserve(forms.size());
        for (std::size_t i = 0; i < forms.size(); ++i) {
            place.emplace(forms[i], i);
        }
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
    // CatalogueForms lists each verb's forms column by column, in the grid's order.
    std::array<std::size_t, GridColumnCount> width{};
    for (std::size_t c = 0; c < GridColumnCount; ++c) {
        width[c] = ColumnSlots(GridColumns[c]).size();
    }
    std::size_t at = 0;
    for (TGridGroup& group : GridGroups(NVerbs, Verbs)) {
        TGridRows& rows = f.Grid.emplace_back();
        rows.Title = std::move(group.Title);
        for (TVerb& verb : group.Verbs) {
            TGridRow& row = rows.Rows.emplace_back();
            for (std::size_t c = 0; c < GridColumnCount; ++c) {
                row.Cells[c] = CellOf(facts.data() + at, width[c], Now, Params);
                at += width[c];
            }
            row.Verb = std::move(verb);
        }
    }
    const std::map<int, int> days = AnswersByDay(Log, Calendar);
    f.PerDay = PerDayOf(days, Now, ChartDays, Calendar);
    f.DaysInARow = RowOf(days, Now, Calendar);
    f.Due = DueOf(facts, Now, Calendar);
    f.FormsAll = static_cast<int>(forms.size());
    f.FormsSeen = static_cast<int>(
        std::count_if(facts.begin(), facts.end(), [](const TFormFacts& x) { return x.State; }));
    f.Answers = static_cast<std::int64_t>(Log.size());
    f.Weakest = WeakestOf(facts, Now, WeakestShown, Params);
    return f;
}

std::vector<TAskedQuestion>
CellPractice(TEngine& Engine, const std::filesystem::path& Folder, int NVerbs, const TVerbs& Verbs,
             const TVerb& Verb, const TGridColumn& Column, const TExerciseSettings& Options,
             const TItemStates& States, TMillis Now, const TFsrsParams& Params) {
    std::vector<TItemKey> items;
    for (std::string& slot : ColumnSlots(Column)) {
        const std::optional<TQuestionSlot> s = SlotOfItemKey(slot);
        if (Options.NoVosotros && s && s->Number == TNumber::Plural &&
            s->Person == TPerson::Second) {
            continue;
        }
        items.push_back({Verb.Infinitive, std::move(slot)});
    }
    const int count = static_cast<int>(items.size());
    return ItemQuestions(Engine, Folder, DueOrder(Engine, items, States, Now, Params), NVerbs,
                         Verbs, Options, count);
}

std::vector<TAskedQuestion> WeakestPractice(TEngine& Engine, const std::filesystem::path& Folder,
                                            int NVerbs, const TVerbs& Verbs,
                                            const std::vector<TWeakForm>& Weakest,
                                            const TExerciseSettings& Options) {
    std::vector<TItemKey> items;
    for (const TWeakForm& w : Weakest) {
        items.push_back(w.Item);
    }
    return ItemQuestions(Engine, Folder, items, NVerbs, Verbs, Options,
                         static_cast<int>(items.size()));
}

TColor RecallColor(double Recall) {
    struct TStop {
        double At;
        int R, G, B;
    };
    // Each stop, and every colour between two, has at least 4.5:1 against black.
    constexpr TStop stops[] = {
        {RecallRed, 235, 80, 64}, {RecallYellow, 242, 205, 60}, {RecallGreen, 88, 190, 88}};
    if (!(Recall > stops[0].At)) {
        return MakeColor(stops[0].R, stops[0].G, stops[0].B);
    }
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        const TStop& a = stops[i - 1];
        const TStop& b = stops[i];
        if (Recall < b.At) {
            const double x = (Recall - a.At) / (b.At - a.At);
            auto mix = [x](int p, int q) { return static_cast<int>(std::lround(p + (q - p) * x)); };
            return MakeColor(mix(a.R, b.R), mix(a.G, b.G), mix(a.B, b.B));
        }
    }
    const TStop& last = stops[std::size(stops) - 1];
    return MakeColor(last.R, last.G, last.B);
}

TColor CellColor(const TCellFigures& Cell) {
    return Cell.Asked > 0 ? RecallColor(Cell.MeanRecall) : NeverAskedColor;
}

std::string PercentText(double Recall) {
    const double clamped = std::clamp(Recall, 0.0, 1.0);
    // The small addition keeps 0.29 from becoming 28.999... and 28%.
    return std::to_string(static_cast<int>(std::floor(clamped * 100 + 1e-9))) + "%";
}

std::string CellText(const TCellFigures& Cell) {
    return Cell.Asked > 0 ? PercentText(Cell.MeanRecall) : std::string();
}

std::string CellName(const TVerb& Verb, const TGridColumn& Column) {
    return Verb.Infinitive + ", " + ColumnLabel(Column);
}

std::string CellSummary(const TCellFigures& Cell) {
    if (Cell.Asked == 0) {
        return "not asked yet, " + Plural(Cell.Forms, "form", "forms");
    }
    return PercentText(Cell.MeanRecall) + ", " + std::to_string(Cell.Asked) + " of " +
           Plural(Cell.Forms, "form", "forms") + " asked, " +
           (Cell.Due == 0 ? std::string("none due") : std::to_string(Cell.Due) + " due now");
}

std::string CellTooltip(const TVerb& Verb, const TGridColumn& Column, const TCellFigures& Cell) {
    std::string t = CellName(Verb, Column) + "\n";
    if (Cell.Asked == 0) {
        return t + "Not asked yet: " + Plural(Cell.Forms, "form", "forms");
    }
    t += "Forms asked: " + std::to_string(Cell.Asked) + " of " + std::to_string(Cell.Forms) + "\n";
    t += "Answers: " + std::to_string(Cell.Answers) + ", right: " + std::to_string(Cell.Right) +
         "\n";
    t += "Due now: " + std::to_string(Cell.Due) + "\n";
    t += "Weakest: " + ItemText(*Cell.Weakest) + " (" + PercentText(Cell.WeakestRecall) + ")";
    return t;
}

std::string PerDayText(const std::vector<int>& PerDay) {
    long long total = 0;
    int days = 0;
    std::string list;
    const int n = static_cast<int>(PerDay.size());
    for (int back = 0; back < n; ++back) {
        const int count = PerDay[static_cast<std::size_t>(n - 1 - back)];
        if (count == 0) {
            continue;
        }
        total += count;
        ++days;
        list += list.empty() ? ": " : ", ";
        list += back == 0   ? "today "
                : back == 1 ? "yesterday "
                            : std::to_string(back) + " days ago ";
        list += std::to_string(count);
    }
    if (total == 0) {
        return "No answers in the last " + std::to_string(n) + " days.";
    }
    return Plural(total, "answer", "answers") + " on " + std::to_string(days) + " of the last " +
           std::to_string(n) + " days" + list + ".";
}

std::string DaysInARowText(int Days) {
    return "Days in a row: " + std::to_string(Days);
}

std::string DueNowText(const TDueCounts& Due) {
    return "Due now: " + std::to_string(Due.Now);
}

std::string DueTomorrowText(const TDueCounts& Due) {
    return "Due by the end of tomorrow: " + std::to_string(Due.ByTomorrow) + " more";
}

std::string FormsSeenText(int Seen, int All) {
    return "Forms seen: " + std::to_string(Seen) + " of " + std::to_string(All);
}

std::string WeakFormText(const TWeakForm& Form) {
    std::string t = PercentText(Form.Recall) + "  " + ItemText(Form.Item);
    if (Form.Lapses == 1) {
        t += ", forgotten once";
    } else if (Form.Lapses > 1) {
        t += ", forgotten " + std::to_string(Form.Lapses) + " times";
    }
    return t;
}

std::string WhenText(TMillis When, TMillis Now, const TCalendar& Calendar) {
    const int minute = Calendar.MinuteOfDay(When);
    const std::string at = " at " + TwoDigits(minute / 60) + ":" + TwoDigits(minute % 60);
    const int day = Calendar.DayOf(When);
    const int today = Calendar.DayOf(Now);
    if (day == today) {
        return "today" + at;
    }
    if (day == today + 1) {
        return "tomorrow" + at;
    }
    const TDate d = DateOfDay(day);
    std::string date = "on " + std::to_string(d.Day) + " " +
                       MonthNames[static_cast<std::size_t>(std::clamp(d.Month, 1, 12))];
    if (d.Year != DateOfDay(today).Year) {
        date += " " + std::to_string(d.Year);
    }
    return date + at;
}

std::string NothingDueText(const std::optional<TMillis>& NextDue, TMillis Now,
                           const TCalendar& Calendar) {
    const std::string offer = "\n\nStart a new exercise instead?";
    if (!NextDue) {
        return "Nothing is due now: none of the forms you have chosen has been asked while "
               "Quillora remembers your progress." +
               offer;
    }
    return "Nothing is due now among the forms you have chosen: the next one falls due " +
           WhenText(*NextDue, Now, Calendar) + "." + offer;
}

std::string NotRememberedText() {
    return "Nothing is due: Quillora remembers your answers only while \"Remember my "
           "progress\" (menu \"Options\") is on, and it has none yet.\n\nStart a new exercise "
           "instead?";
}

} // namespace quil
