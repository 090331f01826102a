// The learner's days: the calendar, the answers per day and the days in a row.
#include "progress.h"

#include "progress_parts.h"

#include <algorithm>
#include <ctime>

namespace quil {
namespace {

// Integer division that rounds down, for a positive b. Plain division rounds toward zero and would
// put -1 ms into second 0 along with +1 ms. With a = -1 and b = 1000 this gives -((1 + 999) /
// 1000) = -1.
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
    // The two platforms' functions take the same two pointers in opposite order.
    localtime_s(&tm, &s);
#else
    localtime_r(&s, &tm);
#endif
    return tm;
}

} // namespace

// The answers of each day that has any, by day number. The log comes in the order it was
// written, which is nearly the order of time: a day is worked out only when an answer
// falls outside the day of the one before.
std::map<int, int> AnswersByDay(const TAnswerLog& Log, const TCalendar& Calendar) {
    std::map<int, int> days;
    TMillis start = 0, end = 0;
    int day = 0;
    int* count = nullptr;
    for (const TAnswerLog::TAnswer& a : Log.Answers()) {
        // The range is half open, so an answer at exactly `end` belongs to the next day. The null
        // test sends the first answer through whatever its time.
        if (!count || a.Time < start || a.Time >= end) {
            day = Calendar.DayOf(a.Time);
            start = Calendar.DayStart(day);
            // The end is the next day's start, not 24 hours on: a local day can last 23 or 25
            // hours when the clocks change.
            end = Calendar.DayStart(day + 1);
            // A new day starts at zero. The pointer stays good while other days are added, because
            // a std::map never moves its elements.
            count = &days[day];
        }
        ++*count;
    }
    return days;
}

// The oldest day comes first and today last; days without answers stay 0. Days after today are
// left out.
std::vector<int> PerDayOf(const std::map<int, int>& ByDay, TMillis Now, int Days,
                          const TCalendar& Calendar) {
    std::vector<int> perDay(static_cast<std::size_t>(std::max(Days, 0)), 0);
    const int today = Calendar.DayOf(Now);
    for (auto it = ByDay.lower_bound(today - Days + 1); it != ByDay.end() && it->first <= today;
         ++it) {
        // With Days = 7 and today = 100, day 94 goes to 7 - 1 - 6 = 0 and day 100 to 6.
        perDay[static_cast<std::size_t>(Days - 1 - (today - it->first))] = it->second;
    }
    return perDay;
}

int RowOf(const std::map<int, int>& ByDay, TMillis Now, const TCalendar& Calendar) {
    int day = Calendar.DayOf(Now);
    // Answers on days 8 and 9 with today = 10 still make a row of 2. Without any on day 9 either,
    // the row is 0.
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

// Gives day 0 for 1 January 1970. The year is counted from March, so that a leap day comes last
// and shifts no other month.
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

// The inverse of DayOfDate. Day 0 gives era 4, year 369 of the era and day 306 of the March year:
// month index 10, so 1 January, and 1600 + 369 + 1 = 1970.
TDate DateOfDay(int day) {
    const int z = day + 719468;
    const int era = (z >= 0 ? z : z - 146096) / 146097;
    const int doe = z - era * 146097;
    const int yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const int mp = (5 * doy + 2) / 153;
    const int d = doy - (153 * mp + 2) / 5 + 1;
    const int m = mp < 10 ? mp + 3 : mp - 9;
    // January and February belong to the March year that began the calendar year before, hence the
    // 1.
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
        // Lets mktime find out whether summer time holds on that date; the 0 left by tm{} would
        // declare standard time.
        tm.tm_isdst = -1;
        return static_cast<TMillis>(std::mktime(&tm)) * 1000;
    };
    c.MinuteOfDay = [](TMillis t) {
        const std::tm tm = LocalTm(t);
        return tm.tm_hour * 60 + tm.tm_min;
    };
    return c;
}

// A calendar at a constant distance from UTC, with days of equal length. With an offset of 60, day
// 0 starts at -3,600,000 ms.
TCalendar FixedCalendar(int offsetMinutes) {
    const TMillis offset = static_cast<TMillis>(offsetMinutes) * 60'000;
    TCalendar c;
    c.DayOf = [offset](TMillis t) { return static_cast<int>(FloorDiv(t + offset, MillisPerDay)); };
    c.DayStart = [offset](int day) { return static_cast<TMillis>(day) * MillisPerDay - offset; };
    c.MinuteOfDay = [offset](TMillis t) {
        // Rounding down keeps the remainder from going negative, so one minute before day 0 is
        // minute 1439 of day -1.
        const TMillis ms = t + offset - FloorDiv(t + offset, MillisPerDay) * MillisPerDay;
        return static_cast<int>(ms / 60'000);
    };
    return c;
}

std::vector<int> AnswersPerDay(const TAnswerLog& Log, TMillis Now, int Days,
                               const TCalendar& Calendar) {
    return PerDayOf(AnswersByDay(Log, Calendar), Now, Days, Calendar);
}

int DaysInARow(const TAnswerLog& Log, TMillis Now, const TCalendar& Calendar) {
    return RowOf(AnswersByDay(Log, Calendar), Now, Calendar);
}

} // namespace quil
