// What the progress window shows, worked out from the memory of the forms (the item
// states), the log of answers and the moment it is shown: the grid of verbs and tenses,
// the answers per day and the days in a row, the forms due, the forms seen, the weakest
// forms, and the texts that say each of these in words.
#pragma once

#include "display.h"
#include "due.h"
#include "fsrs.h"
#include "recall.h"
#include "verbs.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace quil {

// The log of answers as the figures read it: each form once, and each answer by the place
// of its form, so that 100,000 answers cost a few thousand keys, not 100,000.
class TAnswerLog {
public:
    struct TAnswer {
        TMillis Time = 0;
        std::uint32_t Form = 0; // the index of its form in Forms()
        TOutcome Outcome = TOutcome::Wrong;
    };

    // Appends an answer; its form is found among those there, or added.
    void Add(TMillis Time, std::string_view Verb, std::string_view Slot, TOutcome Outcome);
    void Add(TMillis Time, const TItemKey& Form, TOutcome Outcome) {
        Add(Time, Form.Verb, Form.Slot, Outcome);
    }
    void Reserve(std::size_t answers) { answers_.reserve(answers); }

    const std::vector<TItemKey>& Forms() const { return forms_; }
    const std::vector<TAnswer>& Answers() const { return answers_; }
    const TItemKey& FormOf(const TAnswer& a) const { return forms_[a.Form]; }
    std::size_t size() const { return answers_.size(); }
    bool empty() const { return answers_.empty(); }

private:
    // Found without a copy of the text: std::string_view looks up std::string.
    struct THash {
        using is_transparent = void;
        std::size_t operator()(std::string_view s) const {
            return std::hash<std::string_view>{}(s);
        }
    };
    using TIndex = std::unordered_map<std::string, std::uint32_t, THash, std::equal_to<>>;
    static std::uint32_t Place(TIndex& index, std::string_view text);

    std::vector<TItemKey> forms_;
    std::vector<TAnswer> answers_;
    // A form by its verb's and its slot's places: few verbs, fewer slots, small tables.
    TIndex verbs_, slots_;
    std::vector<std::vector<std::uint32_t>> formOf_; // [verb][slot], NoForm where none
    static constexpr std::uint32_t NoForm = 0xffffffff;
};

// The learner's calendar. Days are numbered from 1970-01-01 (day 0) in the learner's time
// zone; a day starts at local midnight.
struct TCalendar {
    std::function<int(TMillis)> DayOf;
    std::function<TMillis(int)> DayStart;    // the first moment of a day
    std::function<int(TMillis)> MinuteOfDay; // the wall clock: 0 .. 1439
};

// The system's time zone, daylight saving time included.
TCalendar LocalCalendar();
// A fixed offset from UTC, in minutes: the tests' calendar.
TCalendar FixedCalendar(int offsetMinutes = 0);

// The day number of a date of the Gregorian calendar, and back.
int DayOfDate(int year, int month, int day);
struct TDate {
    int Year = 1970;
    int Month = 1; // 1 .. 12
    int Day = 1;
};
TDate DateOfDay(int day);

// The columns of the grid: the tenses grouped by mood, in the order of the table window.
struct TGridColumn {
    TMood Mood{};
    TTense Tense{};
};
inline constexpr std::size_t GridColumnCount = 10;
inline constexpr std::array<TGridColumn, GridColumnCount> GridColumns = {{
    {TMood::Indicative, TTense::Present},
    {TMood::Indicative, TTense::Imperfect},
    {TMood::Indicative, TTense::Preterite},
    {TMood::Indicative, TTense::Future},
    {TMood::Indicative, TTense::Conditional},
    {TMood::Subjunctive, TTense::Present},
    {TMood::Subjunctive, TTense::Imperfect},
    {TMood::Imperative, TTense::Imperative},
    {TMood::Participle, TTense::Gerund},
    {TMood::Participle, TTense::PastParticiple},
}};

// "indicative present", "subjunctive imperfect", "imperative", "gerund", "past participle".
std::string ColumnLabel(const TGridColumn& Column);

// The slot keys of a column's forms: six persons; the imperative's five persons, each
// affirmative and negative; one form for the gerund and the past participle.
std::vector<std::string> ColumnSlots(const TGridColumn& Column);

// The column that holds a slot key, if any.
std::optional<std::size_t> ColumnOfSlot(std::string_view SlotKey);

// The rows of the grid: the catalogue's verbs by group, as the help lists them (regular,
// semi-irregular, irregular), each group in catalogue order; a verb listed twice once.
struct TGridGroup {
    std::string Title; // "Regular verbs", "Semi-irregular verbs", "Irregular verbs"
    std::vector<TVerb> Verbs;
};
std::vector<TGridGroup> GridGroups(int NVerbs, const TVerbs& Verbs);

// Every form the program can ask of the grid's verbs, whatever the settings, in the order
// of the grid.
std::vector<TItemKey> CatalogueForms(int NVerbs, const TVerbs& Verbs);

// Answers and right answers of each form. Right is exact or accepted; a question looked up
// is not right, however it was answered.
struct TItemTally {
    int Answers = 0;
    int Right = 0;
};
using TItemTallies = std::map<TItemKey, TItemTally>;
TItemTallies TallyAnswers(const TAnswerLog& Log);

// One cell: one verb in one tense.
struct TCellFigures {
    int Forms = 0;   // the forms of the tense
    int Asked = 0;   // of them answered at least once
    int Answers = 0; // answers given to them
    int Right = 0;
    int Due = 0;           // forms due now
    double MeanRecall = 0; // the mean retrievability now of the forms asked; 0 when none is
    std::optional<TItemKey> Weakest; // the asked form of the lowest retrievability
    double WeakestRecall = 0;
};

TCellFigures CellFigures(const std::string& Verb, const TGridColumn& Column,
                         const TItemStates& States, const TItemTallies& Tallies, TMillis Now,
                         const TFsrsParams& Params = {});

// A form among the weakest: the lowest retrievability now, then the most lapses.
struct TWeakForm {
    TItemKey Item;
    double Recall = 0;
    int Lapses = 0;
};

// The `Count` weakest of the forms asked, weakest first; states of forms outside `Forms`
// (verbs no longer in the catalogue) play no part.
std::vector<TWeakForm> WeakestForms(const TItemStates& States, const std::vector<TItemKey>& Forms,
                                    TMillis Now, std::size_t Count = 10,
                                    const TFsrsParams& Params = {});

// The answers of each of the last `Days` days, the oldest first and today last.
std::vector<int> AnswersPerDay(const TAnswerLog& Log, TMillis Now, int Days,
                               const TCalendar& Calendar);

// The days in a row with at least one answer, up to today. Until the first answer of
// today, the row up to yesterday still counts: it is broken only by a whole day without.
int DaysInARow(const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar);

// The forms due now, and those falling due after now until the end of tomorrow.
struct TDueCounts {
    int Now = 0;
    int ByTomorrow = 0;
};
TDueCounts DueCounts(const TItemStates& States, const std::vector<TItemKey>& Forms, TMillis Now,
                     const TCalendar& Calendar);

// Everything the progress window shows.
struct TGridRow {
    TVerb Verb;
    std::array<TCellFigures, GridColumnCount> Cells;
};
struct TGridRows {
    std::string Title;
    std::vector<TGridRow> Rows;
};
inline constexpr int ChartDays = 30;
inline constexpr std::size_t WeakestShown = 10;
struct TProgressFigures {
    std::vector<TGridRows> Grid;
    std::vector<int> PerDay; // ChartDays days, today last
    int DaysInARow = 0;
    TDueCounts Due;
    int FormsSeen = 0;
    int FormsAll = 0;
    std::int64_t Answers = 0;
    std::vector<TWeakForm> Weakest;
};

TProgressFigures ProgressFigures(int NVerbs, const TVerbs& Verbs, const TItemStates& States,
                                 const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar,
                                 const TFsrsParams& Params = {});

// The practice of a cell: every form of the verb in the tense, each once, in the order of
// a due drill (due, then never asked, then the rest), without vosotros when the settings
// leave it out; form kind and gender as the settings allow.
std::vector<TAskedQuestion>
CellPractice(TEngine& Engine, const std::filesystem::path& Folder, int NVerbs, const TVerbs& Verbs,
             const TVerb& Verb, const TGridColumn& Column, const TExerciseSettings& Options,
             const TItemStates& States, TMillis Now, const TFsrsParams& Params = {});

// "Practise these": the weakest forms, each once, weakest first.
std::vector<TAskedQuestion> WeakestPractice(TEngine& Engine, const std::filesystem::path& Folder,
                                            int NVerbs, const TVerbs& Verbs,
                                            const std::vector<TWeakForm>& Weakest,
                                            const TExerciseSettings& Options);

// The colour scale of the grid: red up to RecallRed, through yellow at RecallYellow to
// green from RecallGreen (the desired retention: a form that green is not due). Every
// colour of the scale, and the grey of a cell never asked, reads with a dark text.
inline constexpr double RecallRed = 0.6;
inline constexpr double RecallYellow = 0.8;
inline constexpr double RecallGreen = 0.9;
TColor RecallColor(double Recall);
inline constexpr TColor NeverAskedColor = 0x00C8C8C8; // grey
TColor CellColor(const TCellFigures& Cell);

// A chance of recall in whole per cent, cut as the success rate is: "89%" for 0.899, so
// that a form shown 90% is never due.
std::string PercentText(double Recall);

// What a cell shows: its mean recall ("85%"), or "" when none of its forms was asked.
std::string CellText(const TCellFigures& Cell);
// A screen reader's name of a cell: "hablar, indicative preterite".
std::string CellName(const TVerb& Verb, const TGridColumn& Column);
// The cell in one line: "85%, 4 of 6 forms asked, 1 due now" or "not asked yet, 6 forms".
std::string CellSummary(const TCellFigures& Cell);
// The tooltip: the name, then the forms asked, the answers and how many were right, the
// forms due and the weakest form, a line each.
std::string CellTooltip(const TVerb& Verb, const TGridColumn& Column, const TCellFigures& Cell);

// "312 answers on 12 of the last 30 days: today 25, yesterday none, 3 days ago 40, ..."
// (the days with answers, the latest first), or "No answers in the last 30 days."
std::string PerDayText(const std::vector<int>& PerDay);
// "Days in a row: 5"
std::string DaysInARowText(int Days);
// "Due now: 12"; "Due by the end of tomorrow: 30 more"
std::string DueNowText(const TDueCounts& Due);
std::string DueTomorrowText(const TDueCounts& Due);
// "Forms seen: 412 of 5454"
std::string FormsSeenText(int Seen, int All);
// "62%  hablar, preterite, 2nd pers pl" and ", forgotten 3 times" when it lapsed.
std::string WeakFormText(const TWeakForm& Form);

// When the next form falls due, as a box says it: "today at 18:30", "tomorrow at 09:05",
// "on 12 March at 09:05", "on 2 January 2027 at 09:05".
std::string WhenText(TMillis When, TMillis Now, const TCalendar& Calendar);

// "Practise what is due" when nothing is: when the next form falls due, or that none of
// the chosen forms has been asked yet, and the offer of a new exercise instead.
std::string NothingDueText(const std::optional<TMillis>& NextDue, TMillis Now,
                           const TCalendar& Calendar);
// The same when the program remembers no answer at all: the option is off, and no
// history was kept before.
std::string NotRememberedText();

} // namespace quil
