// What the progress window says: the cells' colours and texts, the figures in words, when due.
#include "progress.h"

#include "contrast.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace quil {
namespace {

// The empty first entry lets a month from 1 to 12 serve as the index.
const std::array<const char*, 13> MonthNames = {
    "",     "January", "February",  "March",   "April",    "May",     "June",
    "July", "August",  "September", "October", "November", "December"};

// Meant for 0 to 99: 7 gives "07". From 100 on the first character would no longer be a digit.
std::string TwoDigits(int n) {
    return std::string(1, static_cast<char>('0' + n / 10)) + static_cast<char>('0' + n % 10);
}

// Only 1 takes the singular, so zero reads "0 forms".
std::string Plural(long long n, const char* one, const char* many) {
    return std::to_string(n) + " " + (n == 1 ? one : many);
}

} // namespace

// Recall up to the first stop gives its red, recall from the last stop on its green. Between two
// stops each channel is mixed in a straight line.
TColor RecallColor(double Recall) {
    struct TStop {
        double At;
        int R, G, B;
    };
    // Each stop, and every colour between two, has at least 4.5:1 against black.
    constexpr TStop stops[] = {
        {RecallRed, 235, 80, 64}, {RecallYellow, 242, 205, 60}, {RecallGreen, 88, 190, 88}};
    // Written as a negation so that a NaN, for which every comparison is false, ends here too and
    // never reaches the mixing.
    if (!(Recall > stops[0].At)) {
        return MakeColor(stops[0].R, stops[0].G, stops[0].B);
    }
    for (std::size_t i = 1; i < std::size(stops); ++i) {
        const TStop& a = stops[i - 1];
        const TStop& b = stops[i];
        // The stops before this one have been passed, so Recall is not below a.At and x lies from
        // 0 up to 1. Halfway from red to yellow, x = 0.5 gives 239, 143, 62.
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
    // MeanRecall is set only when a form has been asked; without the test, an unasked cell would
    // look like a forgotten one.
    return Cell.Asked > 0 ? RecallColor(Cell.MeanRecall) : NeverAskedColor;
}

// Rounds down, so 0.999 reads 99% and the text does not promise full recall too early. Values
// outside 0 to 1 are cut to the nearer end.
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

// Reads like "70%, 2 of 6 forms asked, none due"; the plural follows the number of all forms, not
// of those asked.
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
    // Weakest may be read here because CellOf sets it whenever Asked is above 0, and the other
    // case has returned.
    t += "Weakest: " + ItemText(*Cell.Weakest) + " (" + PercentText(Cell.WeakestRecall) + ")";
    return t;
}

// Expects the oldest day first and today last, as PerDayOf gives them, and lists them the other
// way round. For {3, 0, 5} the text is "8 answers on 2 of the last 3 days: today 5, 2 days ago 3."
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
        // The first entry brings the colon that joins the list to the sentence before it, the
        // later ones a comma.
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

// Without lapses nothing is added after the form.
std::string WeakFormText(const TWeakForm& Form) {
    std::string t = PercentText(Form.Recall) + "  " + ItemText(Form.Item);
    if (Form.Lapses == 1) {
        t += ", forgotten once";
    } else if (Form.Lapses > 1) {
        t += ", forgotten " + std::to_string(Form.Lapses) + " times";
    }
    return t;
}

// Names the day as today or tomorrow, and any other day, past ones included, by date. Days are
// compared by the calendar's numbers, so a time ten minutes ahead can already be tomorrow.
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
    // The clamp keeps the index within the month names and off the empty entry.
    std::string date = "on " + std::to_string(d.Day) + " " +
                       MonthNames[static_cast<std::size_t>(std::clamp(d.Month, 1, 12))];
    // The year is given only when it differs from the present one, so that 2 January seen in
    // December is clear.
    if (d.Year != DateOfDay(today).Year) {
        date += " " + std::to_string(d.Year);
    }
    return date + at;
}

// An empty NextDue means that no chosen form has a due time at all; otherwise the text says when
// the next one comes. Both texts end with the same offer.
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
