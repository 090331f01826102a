// What the progress window shows, from a history built here answer by answer as the store
// builds it: the grid's figures, the weakest forms, the due counts, the answers per day
// and the days in a row, the colours, and the texts that say them.
#include "contrast.h"
#include "progress.h"
#include "question.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <numeric>
#include <set>

using namespace quil;

namespace {

// Builds one catalogue line with the class letter always at column 15, counted from 0: "amar" gets
// 11 spaces before its letter. An infinitive longer than 15 bytes would wrap the unsigned
// subtraction and make the string constructor throw.
std::string Line(const std::string& infinitive, char cls) {
    return infinitive + std::string(15 - infinitive.size(), ' ') + cls + " meaning\n";
}

// 2026-03-10 12:00 UTC, 13:00 in the test's calendar (UTC+1).
constexpr TMillis Now = 1'773'144'000'000;
constexpr TMillis Hour = 3'600'000;
constexpr TMillis Day = MillisPerDay;

// The answers as the store takes them: the log, and each form's state after its answers.
struct TBuiltHistory {
    // Log and state get the same key and time, so figures taken from either one agree. The tests
    // that read States give the answers of one form oldest first, because each review starts from
    // the state the previous one left.
    void Answer(const std::string& verb, const std::string& slot, TOutcome outcome, TMillis t) {
        const TItemKey key{verb, slot};
        Log.Add(t, key, outcome);
        // The subscript creates an empty state on a form's first answer, so the first and the
        // later answers take the same path through ReviewItem.
        States[key] = ReviewItem(States[key], GradeOf(outcome), t);
    }
    TAnswerLog Log;
    TItemStates States;
};

// A catalogue with traps in it: an empty line, hablar listed twice and vivir with the class "?".
// Six verbs are left for the grid, and the expected totals below rest on that number.
class ProgressTest : public ::testing::Test {
protected:
    void SetUp() override {
        ReadVerbsText(Line("amar", 'T') + Line("buscar", 's') + Line("estar", 'I') +
                          Line("explicar", 'S') + Line("hablar", 'R') + "\n" + Line("pensar", 'I') +
                          Line("hablar", 'R') + Line("vivir", '?'),
                      verbs, count);
    }
    TVerbs verbs;
    int count = 0;
    // A fixed offset keeps the day boundaries independent of the time zone of the machine that
    // runs the tests.
    const TCalendar calendar = FixedCalendar(60);
};

} // namespace

// Day numbers count from 1 January 1970 as day 0, and dates before it are negative.
TEST(ProgressCalendar, DatesAndDayNumbers) {
    EXPECT_EQ(DayOfDate(1970, 1, 1), 0);
    EXPECT_EQ(DayOfDate(2000, 3, 1), 11017);
    EXPECT_EQ(DayOfDate(1969, 12, 31), -1);
    // The round trip runs from 1967 to 2189, so it crosses 2000, which is a leap year, and 2100,
    // which is not.
    for (int d = -800; d < 80000; d += 13) {
        const TDate date = DateOfDay(d);
        ASSERT_EQ(DayOfDate(date.Year, date.Month, date.Day), d);
    }
    const TDate leap = DateOfDay(DayOfDate(2028, 2, 29));
    EXPECT_EQ(leap.Month, 2);
    EXPECT_EQ(leap.Day, 29);

    // One hour east of UTC: 23:30 UTC is half past midnight of the next day.
    const TCalendar c = FixedCalendar(60);
    const TMillis lateUtc = DayOfDate(2026, 3, 9) * Day + 23 * Hour + 30 * 60'000;
    EXPECT_EQ(c.DayOf(lateUtc), DayOfDate(2026, 3, 10));
    EXPECT_EQ(c.MinuteOfDay(lateUtc), 30);
    // A day's start is local midnight expressed in UTC, so 10 March begins at 23:00 UTC on 9
    // March.
    EXPECT_EQ(c.DayStart(DayOfDate(2026, 3, 10)), DayOfDate(2026, 3, 9) * Day + 23 * Hour);
    // One millisecond before the epoch belongs to day -1. The division has to round down, since
    // cutting towards zero would give day 0.
    EXPECT_EQ(FixedCalendar(0).DayOf(-1), -1);
}

// The system's zone: a day of the change to summer time has 23 hours.
TEST(ProgressCalendar, LocalDaysFollowSummerTime) {
    // The value is copied at once because setenv may invalidate the pointer getenv returned.
    // Afterwards the pointer serves only to tell whether the variable was set at all.
    const char* old = std::getenv("TZ");
    const std::string saved = old ? old : "";
    ::setenv("TZ", "CET-1CEST,M3.5.0,M10.5.0/3", 1);
    ::tzset();
    // The calendar is made after tzset, when the C library already follows the new zone.
    const TCalendar c = LocalCalendar();
    // 29 March 2026 is the last Sunday of March, which is what M3.5.0 names. The clock skips an
    // hour that night, so a day's start cannot be found by adding 24 hours to the one before.
    const int change = DayOfDate(2026, 3, 29);
    EXPECT_EQ(c.DayStart(change + 1) - c.DayStart(change), 23 * Hour);
    EXPECT_EQ(c.DayStart(change) - c.DayStart(change - 1), 24 * Hour);
    // The first millisecond belongs to the day itself and the one before it to the previous day,
    // also next to a day of 23 hours.
    EXPECT_EQ(c.DayOf(c.DayStart(change)), change);
    EXPECT_EQ(c.DayOf(c.DayStart(change) - 1), change - 1);
    // 10:00 UTC in summer is 12:00 in Madrid.
    EXPECT_EQ(c.MinuteOfDay(DayOfDate(2026, 6, 1) * Day + 10 * Hour), 12 * 60);
    // The zone belongs to the whole process, so it is put back for the tests that follow, and
    // removed if there was none.
    if (old) {
        ::setenv("TZ", saved.c_str(), 1);
    } else {
        ::unsetenv("TZ");
    }
    ::tzset();
}

// Columns are addressed by index throughout these tests: 0 to 6 hold six forms each, 7 the ten
// imperative forms, 8 and 9 one form each. That adds up to 42 + 10 + 2 = 54 forms for a verb.
TEST(ProgressGrid, ColumnsAndTheirForms) {
    const struct {
        std::size_t Column;
        const char* Label;
        std::size_t Forms;
        const char* First;
    } cases[] = {
        {0, "indicative present", 6, "indicative_present/P11"},
        {4, "indicative conditional", 6, "indicative_conditional/P11"},
        {6, "subjunctive imperfect", 6, "subjunctive_imperfect/P11"},
        {7, "imperative", 10, "imperative/P12/affirmative"},
        {8, "gerund", 1, "gerund/P00"},
        {9, "past participle", 1, "past_participle/P00"},
    };
    for (const auto& c : cases) {
        const std::vector<std::string> slots = ColumnSlots(GridColumns[c.Column]);
        EXPECT_EQ(ColumnLabel(GridColumns[c.Column]), c.Label);
        ASSERT_EQ(slots.size(), c.Forms) << c.Label;
        EXPECT_EQ(slots[0], c.First);
        for (const std::string& s : slots) {
            // ColumnOfSlot has to be the inverse of ColumnSlots: each slot a column lists leads
            // back to that column.
            EXPECT_EQ(ColumnOfSlot(s), c.Column) << s;
        }
    }
    const std::vector<std::string> imperative = ColumnSlots(GridColumns[7]);
    // Ten distinct slots: five persons, since the first person singular has no imperative, each in
    // the affirmative and the negative.
    EXPECT_EQ(std::set<std::string>(imperative.begin(), imperative.end()).size(), 10u);
    EXPECT_EQ(imperative[1], "imperative/P12/negative");
    // A slot outside the grid, whether a real form such as the infinitive or plain nonsense, gives
    // no column.
    EXPECT_FALSE(ColumnOfSlot("infinitive/P00"));
    EXPECT_FALSE(ColumnOfSlot("nonsense"));
}

TEST_F(ProgressTest, RowsByGroupAsTheHelpListsThem) {
    const std::vector<TGridGroup> groups = GridGroups(count, verbs);
    ASSERT_EQ(groups.size(), 3u);
    const struct {
        const char* Title;
        std::vector<std::string> Verbs;
    } expected[] = {{"Regular verbs", {"amar", "hablar"}},
                    {"Semi-irregular verbs", {"buscar", "explicar"}},
                    {"Irregular verbs", {"estar", "pensar"}}};
    for (std::size_t g = 0; g < 3; ++g) {
        EXPECT_EQ(groups[g].Title, expected[g].Title);
        std::vector<std::string> names;
        for (const TVerb& v : groups[g].Verbs) {
            names.push_back(v.Infinitive);
        }
        EXPECT_EQ(names, expected[g].Verbs) << "catalogue order, a verb listed twice once";
    }
    // Every form of the six verbs: 5 x 6 + 2 x 6 + 10 + 2 each.
    EXPECT_EQ(CatalogueForms(count, verbs).size(), 6u * 54u);
}

// Five of the seven answers belong to hablar's preterite: two for P11, two for P13 and one for
// P23. The answer in the present and the one for amar are there to show that another column or
// another verb does not leak into the cell.
TEST_F(ProgressTest, TheFiguresOfACell) {
    TBuiltHistory h;
    const std::string verb = "hablar";
    h.Answer(verb, "indicative_preterite/P11", TOutcome::Exact, Now - 20 * Day);
    h.Answer(verb, "indicative_preterite/P11", TOutcome::Exact, Now - 10 * Day);
    h.Answer(verb, "indicative_preterite/P13", TOutcome::Wrong, Now - 3 * Day);
    h.Answer(verb, "indicative_preterite/P13", TOutcome::LookedUp, Now - 2 * Day);
    h.Answer(verb, "indicative_preterite/P23", TOutcome::Accepted, Now - Hour);
    h.Answer(verb, "indicative_present/P11", TOutcome::Exact, Now - Hour);
    h.Answer("amar", "indicative_preterite/P11", TOutcome::Wrong, Now - Hour);
    const TItemTallies tallies = TallyAnswers(h.Log);

    const TCellFigures cell = CellFigures(verb, GridColumns[2], h.States, tallies, Now);
    EXPECT_EQ(cell.Forms, 6);
    EXPECT_EQ(cell.Asked, 3);
    EXPECT_EQ(cell.Answers, 5);
    EXPECT_EQ(cell.Right, 3) << "exact and accepted; looked up is not right";
    const TItemKey p11{verb, "indicative_preterite/P11"}, p13{verb, "indicative_preterite/P13"},
        p23{verb, "indicative_preterite/P23"};
    // The expected recalls come from ItemRetrievability at the same moment, so the test checks how
    // a cell combines them and does not depend on the parameters of the memory model.
    const double r11 = ItemRetrievability(h.States[p11], Now);
    const double r13 = ItemRetrievability(h.States[p13], Now);
    const double r23 = ItemRetrievability(h.States[p23], Now);
    // The mean is taken over the three forms asked and not over the six of the column, so forms
    // never asked do not pull it down.
    EXPECT_NEAR(cell.MeanRecall, (r11 + r13 + r23) / 3, 1e-12);
    ASSERT_TRUE(cell.Weakest);
    EXPECT_EQ(*cell.Weakest, p13);
    EXPECT_DOUBLE_EQ(cell.WeakestRecall, std::min({r11, r13, r23}));
    // Each comparison adds 0 or 1. A form due exactly at Now counts as due, hence "<=".
    const int due =
        (h.States[p11].Due <= Now) + (h.States[p13].Due <= Now) + (h.States[p23].Due <= Now);
    EXPECT_EQ(cell.Due, due);
    EXPECT_GE(cell.Due, 1) << "p13 was missed two days ago";

    // In a column without answers the number of forms is still filled in, while Weakest stays
    // empty, so it must be tested before it is read.
    const TCellFigures never = CellFigures(verb, GridColumns[7], h.States, tallies, Now);
    EXPECT_EQ(never.Forms, 10);
    EXPECT_EQ(never.Asked, 0);
    EXPECT_EQ(never.Answers, 0);
    EXPECT_FALSE(never.Weakest);
    EXPECT_EQ(CellColor(never), NeverAskedColor);
    EXPECT_EQ(CellText(never), "");
    EXPECT_EQ(CellSummary(never), "not asked yet, 10 forms");
}

// The order is lowest recall first, then most lapses. Fifteen forms are asked, three of amar and
// twelve of buscar, so the list has to be cut to ten.
TEST_F(ProgressTest, TheWeakestFormsLowestRecallThenMostLapses) {
    TBuiltHistory h;
    // Three forms answered at the same moment alike: the same recall; the lapses decide.
    for (const char* slot :
         {"indicative_present/P11", "indicative_present/P12", "indicative_present/P13"}) {
        h.Answer("amar", slot, TOutcome::Exact, Now - 40 * Day);
    }
    // P12 is missed once and P13 twice after a first right answer, which gives them 1 and 2
    // lapses, while P11 keeps 0.
    h.Answer("amar", "indicative_present/P12", TOutcome::Wrong, Now - 30 * Day);
    h.Answer("amar", "indicative_present/P12", TOutcome::Exact, Now - 29 * Day);
    h.Answer("amar", "indicative_present/P13", TOutcome::Wrong, Now - 30 * Day);
    h.Answer("amar", "indicative_present/P13", TOutcome::Exact, Now - 29 * Day);
    h.Answer("amar", "indicative_present/P13", TOutcome::Wrong, Now - 28 * Day);
    h.Answer("amar", "indicative_present/P13", TOutcome::Exact, Now - 27 * Day);
    for (int i = 0; i < 12; ++i) {
        // Gives twelve distinct forms: i from 0 to 6 takes the first slot of columns 0 to 6, and i
        // from 7 to 11 the second slot of columns 0 to 4. For example, i = 8 is column 1, slot 1.
        h.Answer("buscar", ColumnSlots(GridColumns[i % 7])[static_cast<std::size_t>(i / 7)],
                 TOutcome::Exact, Now - i * Hour);
    }
    // A verb no longer in the catalogue plays no part.
    h.Answer("bailar", "indicative_present/P11", TOutcome::Wrong, Now - 300 * Day);

    const std::vector<TWeakForm> weak = WeakestForms(h.States, CatalogueForms(count, verbs), Now);
    ASSERT_EQ(weak.size(), 10u) << "of 15 forms asked";
    for (std::size_t i = 1; i < weak.size(); ++i) {
        EXPECT_LE(weak[i - 1].Recall, weak[i].Recall);
        EXPECT_NE(weak[i].Item.Verb, "bailar");
    }
    double lowest = 1;
    for (const TItemKey& key : CatalogueForms(count, verbs)) {
        // The count comes first because the subscript alone would add an empty state for each
        // catalogue form never asked.
        if (h.States.count(key)) {
            lowest = std::min(lowest, ItemRetrievability(h.States[key], Now));
        }
    }
    EXPECT_DOUBLE_EQ(weak[0].Recall, lowest);
    // The three amar forms, the longest ago, are among them; P13 was forgotten twice.
    int amar = 0;
    for (const TWeakForm& w : weak) {
        if (w.Item.Verb == "amar") {
            ++amar;
            EXPECT_EQ(w.Lapses, w.Item.Slot == "indicative_present/P11"   ? 0
                                : w.Item.Slot == "indicative_present/P12" ? 1
                                                                          : 2);
        }
        if (w.Item.Slot == "indicative_present/P13") {
            // The percentage is taken from the result because it depends on the memory model. The
            // rest of the text is fixed, and the part about forgetting disappears when there are
            // no lapses.
            EXPECT_EQ(WeakFormText(w),
                      PercentText(w.Recall) + "  amar, present, 3rd pers sg, forgotten 2 times");
        }
        if (w.Item.Slot == "indicative_present/P11") {
            EXPECT_EQ(WeakFormText(w), PercentText(w.Recall) + "  amar, present, 1st pers sg");
        }
    }
    EXPECT_EQ(amar, 3);

    // Recall equal: most lapses first.
    TItemStates same;
    TItemState a = ReviewItem({}, TGrade::Good, Now - 5 * Day);
    // A copy with only the lapses changed has exactly the same recall, so nothing but the second
    // criterion can decide. With a limit of 1, P12 must win although P11 comes first in the
    // catalogue.
    TItemState b = a;
    b.Lapses = 2;
    same[{"amar", "indicative_present/P11"}] = a;
    same[{"amar", "indicative_present/P12"}] = b;
    const std::vector<TWeakForm> tied = WeakestForms(same, CatalogueForms(count, verbs), Now, 1);
    ASSERT_EQ(tied.size(), 1u);
    EXPECT_EQ(tied[0].Item.Slot, "indicative_present/P12");
    // Cutting at the first comma drops the percentage and the verb, which leaves text that does
    // not depend on the recall.
    EXPECT_EQ(WeakFormText(tied[0]).substr(WeakFormText(tied[0]).find(',')),
              ", present, 2nd pers sg, forgotten 2 times");
}

// These figures are read from the log alone. The answers are added out of time order here, so
// neither the daily counts nor the row may rely on the order of the log.
TEST_F(ProgressTest, AnswersPerDayAndDaysInARow) {
    TBuiltHistory h;
    // Today (13:00 local) twice; yesterday twice, once at 23:30 UTC of the day before,
    // which is already yesterday here; two and three days ago none; four days ago twice,
    // five days ago once; 40 days ago.
    const TMillis today = calendar.DayStart(calendar.DayOf(Now));
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today + 9 * Hour);
    h.Answer("amar", "gerund/P00", TOutcome::Wrong, today + 10 * Hour);
    // Twenty hours before local midnight is 04:00 yesterday.
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - 20 * Hour);
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - Day + 30 * 60'000);
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - 4 * Day + Hour);
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - 4 * Day + 2 * Hour);
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - 5 * Day + Hour);
    h.Answer("amar", "gerund/P00", TOutcome::Exact, today - 40 * Day);

    // The last element is today, so index 29 - n holds the answers of n days ago.
    const std::vector<int> perDay = AnswersPerDay(h.Log, Now, 30, calendar);
    ASSERT_EQ(perDay.size(), 30u);
    EXPECT_EQ(perDay[29], 2);
    EXPECT_EQ(perDay[28], 2) << "23:30 UTC of the day before is yesterday at 00:30 here";
    EXPECT_EQ(perDay[27], 0);
    EXPECT_EQ(perDay[26], 0);
    EXPECT_EQ(perDay[25], 2);
    EXPECT_EQ(perDay[24], 1);
    EXPECT_EQ(std::accumulate(perDay.begin(), perDay.end(), 0), 7) << "40 days ago is outside";
    // The sentence goes from the newest day to the oldest and leaves out days without answers: 2 +
    // 2 + 2 + 1 makes 7 answers on 4 days.
    EXPECT_EQ(PerDayText(perDay),
              "7 answers on 4 of the last 30 days: today 2, yesterday 2, 4 days ago 2, "
              "5 days ago 1.");
    EXPECT_EQ(PerDayText(std::vector<int>(30, 0)), "No answers in the last 30 days.");

    // Today and yesterday have answers and the day before has none, so the row is 2.
    EXPECT_EQ(DaysInARow(h.Log, Now, calendar), 2);
    // Tomorrow morning, before its first answer, the row still holds; a day later it is gone.
    EXPECT_EQ(DaysInARow(h.Log, today + Day + 8 * Hour, calendar), 2);
    EXPECT_EQ(DaysInARow(h.Log, today + 2 * Day + 8 * Hour, calendar), 0);
    EXPECT_EQ(DaysInARow({}, Now, calendar), 0);
    EXPECT_EQ(DaysInARowText(5), "Days in a row: 5");
}

TEST_F(ProgressTest, DueNowAndByTheEndOfTomorrow) {
    TItemStates s;
    const TMillis today = calendar.DayStart(calendar.DayOf(Now));
    const std::vector<TItemKey> forms = CatalogueForms(count, verbs);
    // Each state comes from a real review, so it counts as a form already asked. Its due time is
    // then overwritten, which leaves that as the only difference between the forms.
    auto put = [&](std::size_t i, TMillis due) {
        TItemState st = ReviewItem({}, TGrade::Good, Now - 10 * Day);
        st.Due = due;
        s[forms[i]] = st;
    };
    put(0, Now - Day);
    put(1, Now);                 // due at this moment counts as due
    put(2, Now + Hour);          // later today
    put(3, today + 2 * Day - 1); // the last moment of tomorrow
    put(4, today + 2 * Day);     // the day after tomorrow
    s[{"bailar", "gerund/P00"}] = ReviewItem({}, TGrade::Again, Now - 10 * Day); // not ours
    const TDueCounts due = DueCounts(s, forms, Now, calendar);
    // Forms 0 and 1 are due now, and 2 and 3 fall due by the end of tomorrow. The second figure
    // leaves out the first two, which is why its text says "more". Form 4 falls on the midnight
    // that ends tomorrow and is in neither.
    EXPECT_EQ(due.Now, 2);
    EXPECT_EQ(due.ByTomorrow, 2);
    EXPECT_EQ(DueNowText(due), "Due now: 2");
    EXPECT_EQ(DueTomorrowText(due), "Due by the end of tomorrow: 2 more");
}

// Checks that the parts tested above are joined with the same catalogue, history and moment, so
// each answer must turn up in its own group, row and column.
TEST_F(ProgressTest, AllTheFiguresOfTheWindow) {
    TBuiltHistory h;
    h.Answer("hablar", "indicative_present/P11", TOutcome::Exact, Now - 3 * Day);
    h.Answer("hablar", "indicative_present/P11", TOutcome::Exact, Now - Day);
    h.Answer("pensar", "imperative/P12/negative", TOutcome::Wrong, Now - 2 * Day);
    h.Answer("buscar", "gerund/P00", TOutcome::Exact, Now - Hour);
    const TProgressFigures f = ProgressFigures(count, verbs, h.States, h.Log, Now, calendar);
    ASSERT_EQ(f.Grid.size(), 3u);
    EXPECT_EQ(f.Grid[2].Title, "Irregular verbs");
    ASSERT_EQ(f.Grid[2].Rows.size(), 2u);
    // Rows follow the catalogue within the group: estar is row 0, pensar row 1.
    const TGridRow& pensar = f.Grid[2].Rows[1];
    EXPECT_EQ(pensar.Verb.Infinitive, "pensar");
    EXPECT_EQ(pensar.Cells[7].Asked, 1);
    EXPECT_EQ(pensar.Cells[7].Forms, 10);
    EXPECT_EQ(pensar.Cells[7].Due, 1);
    EXPECT_EQ(pensar.Cells[0].Asked, 0);
    EXPECT_EQ(f.Grid[0].Rows[1].Cells[0].Answers, 2);
    EXPECT_EQ(f.Grid[1].Rows[0].Cells[8].Asked, 1);
    // hablar's present was answered twice, so four answers make three forms seen.
    EXPECT_EQ(f.FormsSeen, 3);
    EXPECT_EQ(f.FormsAll, 6 * 54);
    EXPECT_EQ(f.Answers, 4);
    EXPECT_EQ(f.Due.Now, 1);
    EXPECT_EQ(f.Weakest.size(), 3u);
    // The extra parentheses keep the macro from taking the comma inside the braces as a separator
    // of its arguments.
    EXPECT_EQ(f.Weakest[0].Item, (TItemKey{"pensar", "imperative/P12/negative"}));
    EXPECT_EQ(f.PerDay.size(), static_cast<std::size_t>(ChartDays));
    // The answers fall three, two and one days ago and at 12:00 today, which makes four days
    // without a gap.
    EXPECT_EQ(f.DaysInARow, 4);
    EXPECT_EQ(FormsSeenText(f.FormsSeen, f.FormsAll), "Forms seen: 3 of 324");

    // An empty history: every cell grey, nothing due.
    const TProgressFigures none = ProgressFigures(count, verbs, {}, {}, Now, calendar);
    EXPECT_EQ(none.FormsSeen, 0);
    EXPECT_TRUE(none.Weakest.empty());
    EXPECT_EQ(none.DaysInARow, 0);
    for (const TGridRows& g : none.Grid) {
        for (const TGridRow& r : g.Rows) {
            for (const TCellFigures& c : r.Cells) {
                EXPECT_EQ(CellColor(c), NeverAskedColor);
            }
        }
    }
}

TEST(ProgressColours, RedThroughYellowToGreenEachReadableWithDarkText) {
    // Below RecallRed and above RecallGreen the colour stays that of the nearer end.
    EXPECT_EQ(RecallColor(0), RecallColor(RecallRed));
    EXPECT_EQ(RecallColor(1), RecallColor(RecallGreen));
    EXPECT_NE(RecallColor(RecallYellow), RecallColor(RecallRed));
    // Red at the bottom, green at the top, yellow between.
    EXPECT_GT(RedOf(RecallColor(0.5)), GreenOf(RecallColor(0.5)));
    EXPECT_GT(GreenOf(RecallColor(0.95)), RedOf(RecallColor(0.95)));
    EXPECT_GT(RedOf(RecallColor(RecallYellow)), 200);
    EXPECT_GT(GreenOf(RecallColor(RecallYellow)), 200);
    const TColor black = MakeColor(0, 0, 0);
    // Steps of a thousandth also test the blends between the fixed colours, where the contrast
    // could drop although the ends are readable.
    for (int i = 0; i <= 1000; ++i) {
        const TColor c = RecallColor(i / 1000.0);
        ASSERT_GE(ContrastRatio(c, black), MinContrast) << i;
    }
    EXPECT_GE(ContrastRatio(NeverAskedColor, black), MinContrast);
    // The mean recall colours a cell; one never asked is grey.
    TCellFigures asked;
    // Asked must be set as well, because a cell with Asked at 0 is grey whatever its mean says.
    asked.Asked = 1;
    asked.MeanRecall = 0.7;
    EXPECT_EQ(CellColor(asked), RecallColor(0.7));
}

// Percentages are cut, not rounded, so 0.9999 stays at 99% and only full recall reads 100%. Yet
// 0.29 must give 29%, although 0.29 * 100 is slightly below 29 in double precision. Values outside
// 0 to 1 are brought back to the nearer end.
TEST(ProgressTexts, PercentsAndCells) {
    const struct {
        double Recall;
        const char* Text;
    } percents[] = {{0, "0%"},       {0.29, "29%"}, {0.899, "89%"}, {0.9, "90%"},
                    {0.9999, "99%"}, {1, "100%"},   {-0.1, "0%"},   {1.5, "100%"}};
    for (const auto& p : percents) {
        EXPECT_EQ(PercentText(p.Recall), p.Text) << p.Recall;
    }
    TCellFigures c;
    c.Forms = 6;
    c.Asked = 4;
    c.Answers = 9;
    c.Right = 7;
    c.Due = 1;
    c.MeanRecall = 0.857;
    // In a slot the first digit is the number and the second the person: P22 is the second person
    // plural, P12 the second person singular.
    c.Weakest = TItemKey{"hablar", "indicative_preterite/P22"};
    c.WeakestRecall = 0.62;
    const TVerb hablar{"hablar", "to speak", 'R'};
    EXPECT_EQ(CellText(c), "85%");
    EXPECT_EQ(CellName(hablar, GridColumns[2]), "hablar, indicative preterite");
    EXPECT_EQ(CellSummary(c), "85%, 4 of 6 forms asked, 1 due now");
    EXPECT_EQ(CellTooltip(hablar, GridColumns[2], c),
              "hablar, indicative preterite\nForms asked: 4 of 6\nAnswers: 9, right: 7\n"
              "Due now: 1\nWeakest: hablar, preterite, 2nd pers pl (62%)");
    c.Due = 0;
    EXPECT_EQ(CellSummary(c), "85%, 4 of 6 forms asked, none due");
    TCellFigures one;
    one.Forms = 1;
    EXPECT_EQ(CellTooltip(hablar, GridColumns[8], one), "hablar, gerund\nNot asked yet: 1 form");
}

// The day is named relative to Now in the calendar given, and the year appears only when it
// differs from the present one: 300 days after 10 March 2026 is 4 January 2027.
TEST(ProgressTexts, WhenTheNextFormFallsDue) {
    const TCalendar c = FixedCalendar(60);
    // Now: 2026-03-10 13:00 local.
    const TMillis today = c.DayStart(c.DayOf(Now));
    const struct {
        TMillis When;
        const char* Text;
    } cases[] = {
        {today + 18 * Hour + 30 * 60'000, "today at 18:30"},
        {today + Day + 9 * Hour + 5 * 60'000, "tomorrow at 09:05"},
        {today + 2 * Day, "on 12 March at 00:00"},
        {today + 300 * Day + 23 * Hour + 59 * 60'000, "on 4 January 2027 at 23:59"},
    };
    for (const auto& w : cases) {
        EXPECT_EQ(WhenText(w.When, Now, c), w.Text);
    }
    EXPECT_EQ(NothingDueText(today + Day + 9 * Hour, Now, c),
              "Nothing is due now among the forms you have chosen: the next one falls due "
              "tomorrow at 09:00.\n\nStart a new exercise instead?");
    // Without a next due time the text must not promise one, so it says that none of the chosen
    // forms has been asked.
    EXPECT_EQ(NothingDueText(std::nullopt, Now, c),
              "Nothing is due now: none of the forms you have chosen has been asked while "
              "Quillora remembers your progress.\n\nStart a new exercise instead?");
}
