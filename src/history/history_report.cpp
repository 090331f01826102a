// What the history tells of itself: the summary of the answers, and the log as CSV.
#include "history.h"

#include "history_parts.h"
#include "review.h"
#include "sqlite_db.h"

#include <algorithm>
#include <ctime>
#include <ostream>
#include <tuple>
#include <utility>

namespace quil {

namespace {

// localtime_s and localtime_r take their arguments in opposite orders. Both fill the caller's tm
// rather than a shared static one.
std::tm LocalTm(std::time_t t) {
    std::tm tm{};
#ifdef _WIN32
    localtime_s(&tm, &t);
#else
    localtime_r(&t, &tm);
#endif
    return tm;
}

// 2026-03-05T11:04:05+01:00
std::string LocalTimeText(TMillis t) {
    // Seconds rounds down, so the milliseconds do not appear in the text.
    const std::tm tm = LocalTm(Seconds(t));
    char text[40];
    std::strftime(text, sizeof text, "%Y-%m-%dT%H:%M:%S%z", &tm);
    std::string s = text;
    // %z writes the offset without a colon, so +0100 becomes +01:00. Where %z gives nothing, the
    // fifth character from the end is a digit of the minutes and the text stays as it is.
    if (s.size() >= 5 && (s[s.size() - 5] == '+' || s[s.size() - 5] == '-')) {
        s.insert(s.size() - 2, ":");
    }
    return s;
}

// The start of the local day that holds `t`, and of the day after it, in milliseconds.
std::pair<TMillis, TMillis> LocalDay(TMillis t) {
    std::tm tm = LocalTm(Seconds(t));
    tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
    // -1 lets mktime work out whether summer time holds at midnight; the flag of `t` itself may
    // differ on the day the clocks change.
    tm.tm_isdst = -1;
    std::tm next = tm;
    // mktime normalises an overflowing day, so 32 January becomes 1 February. Stepping the
    // calendar rather than adding 24 hours keeps days of 23 or 25 hours right.
    next.tm_mday += 1;
    const TMillis start = static_cast<TMillis>(std::mktime(&tm)) * 1000;
    const TMillis end = static_cast<TMillis>(std::mktime(&next)) * 1000;
    // The range holds at least one millisecond, even if both mktime calls fail and return the same
    // value.
    return {start, std::max(end, start + 1)};
}

} // namespace

// `since` limits the answers, days and forms seen; DueNow and Weakest come from all stored states
// whatever it is. While the history is off, all figures stay zero.
THistorySummary THistory::Summary(TMillis now, TMillis since) {
    THistorySummary sum;
    if (!db_) {
        return sum;
    }
    const bool all = since == SinceEver;
    {
        // Order by time puts the answers of one day side by side, so LocalDay runs once a day and
        // not once an answer: answers at 09:00, 17:00 and 08:00 the next day give two calls and
        // Days = 2.
        TStatement days(*db_, "SELECT time FROM answers WHERE time >= ?1 ORDER BY time");
        days.Bind(1, since);
        TMillis start = 0, end = 0;
        while (days.Step()) {
            const TMillis t = days.Int(0);
            ++sum.Answers;
            if (sum.Answers == 1 || t < start || t >= end) {
                std::tie(start, end) = LocalDay(t);
                ++sum.Days;
            }
        }
    }
    const TItemStates states = States();
    // The items table has one row per form answered, so its size serves for the whole log. A state
    // does not tell which answers fall after `since`, so a limited count goes to the log.
    if (all) {
        sum.FormsSeen = static_cast<int>(states.size());
    } else {
        TStatement seen(*db_, "SELECT count(*) FROM (SELECT DISTINCT verb, slot FROM answers "
                              "WHERE time >= ?1)");
        seen.Bind(1, since).Step();
        sum.FormsSeen = static_cast<int>(seen.Int(0));
    }
    for (const auto& [key, st] : states) {
        if (st.Reviews == 0) {
            continue;
        }
        sum.DueNow += st.Due <= now ? 1 : 0;
        sum.Weakest.push_back({key, ItemRetrievability(st, now, options_.Params)});
    }
    // Only the first ten places are put in order. Equal retrievabilities are ordered by item, so
    // the list does not depend on how the states were iterated.
    const std::size_t shown = std::min<std::size_t>(10, sum.Weakest.size());
    std::partial_sort(sum.Weakest.begin(), sum.Weakest.begin() + static_cast<std::ptrdiff_t>(shown),
                      sum.Weakest.end(), [](const auto& a, const auto& b) {
                          return a.Retrievability != b.Retrievability
                                     ? a.Retrievability < b.Retrievability
                                     : a.Item < b.Item;
                      });
    sum.Weakest.resize(shown);
    return sum;
}

// The header is written even when the history is off. Rows follow the order of storing (id), which
// need not be the order of time.
void THistory::WriteCsv(std::ostream& out, TMillis since) {
    out << "time,exercise,verb,slot,expected,typed,verdict,grade,finding,explanation\r\n";
    if (!db_) {
        return;
    }
    TStatement s(*db_, "SELECT time, exercise, verb, slot, expected, typed, verdict, grade, "
                       "finding, finding_text FROM answers WHERE time >= ?1 ORDER BY id");
    s.Bind(1, since);
    std::string row;
    while (s.Step()) {
        row = LocalTimeText(s.Int(0));
        row += ',';
        row += std::to_string(s.Int(1));
        // Columns 2 to 6 and 8 to 9 are text and may hold commas, quotes or line breaks, so they
        // go through CsvField; the time and the numbers cannot.
        for (int c : {2, 3, 4, 5, 6}) {
            row += ',';
            row += CsvField(s.Text(c));
        }
        row += ',';
        row += std::to_string(s.Int(7));
        for (int c : {8, 9}) {
            row += ',';
            row += CsvField(s.Text(c));
        }
        row += "\r\n";
        out << row;
    }
}

} // namespace quil
