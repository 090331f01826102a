/*
 * Turns fixed-width date texts into milliseconds since 1970 and gives the commands their current
 * time. Both parsers go through DateAt, which refuses impossible dates before any arithmetic. UTC
 * times are then computed with integers alone, while local dates go to mktime and so depend on the
 * system's time zone. CliNow falls back on the system clock when the variable is unset or does not
 * parse.
 */
#include "cli_clock.h"

#include <chrono>
#include <cstdlib>
#include <ctime>

namespace quil {
namespace {

// Digits at [pos, pos + n) as a number; -1 when they are not all digits.
int Digits(std::string_view text, std::size_t pos, std::size_t n) {
    int value = 0;
    for (std::size_t i = pos; i < pos + n; ++i) {
        if (text[i] < '0' || text[i] > '9') {
            return -1;
        }
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

bool LeapYear(int y) {
    return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

// The month is tested before it indexes days, and the lower bounds also refuse the -1 that Digits
// gives for non-digits.
bool ValidDate(int y, int m, int d) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return y >= 1970 && m >= 1 && m <= 12 && d >= 1 &&
           d <= days[m - 1] + (m == 2 && LeapYear(y) ? 1 : 0);
}

// Days from 1970-01-01 to a date of the proleptic Gregorian calendar.
std::int64_t DaysFromCivil(int y, int m, int d) {
    // Counting years from March puts the leap day last. 1970-01-01 becomes year 1969 with doy 306:
    // era 4, yoe 369, doe 135080, and 584388 + 135080 - 719468 = 0.
    y -= m <= 2 ? 1 : 0;
    const std::int64_t era = y / 400;
    const std::int64_t yoe = y - era * 400;
    const std::int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const std::int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 719468;
}

bool DateAt(std::string_view text, int& y, int& m, int& d) {
    if (text.size() < 10 || text[4] != '-' || text[7] != '-') {
        return false;
    }
    y = Digits(text, 0, 4);
    m = Digits(text, 5, 2);
    d = Digits(text, 8, 2);
    return ValidDate(y, m, d);
}

} // namespace

std::optional<TMillis> ParseUtcTime(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 20 || !DateAt(text, y, m, d) || text[10] != 'T' || text[13] != ':' ||
        text[16] != ':' || text[19] != 'Z') {
        return std::nullopt;
    }
    const int h = Digits(text, 11, 2), min = Digits(text, 14, 2), s = Digits(text, 17, 2);
    if (h < 0 || h > 23 || min < 0 || min > 59 || s < 0 || s > 59) {
        return std::nullopt;
    }
    return ((DaysFromCivil(y, m, d) * 24 + h) * 60 + min) * 60'000 + s * 1000;
}

std::optional<TMillis> ParseLocalDate(std::string_view text) {
    int y = 0, m = 0, d = 0;
    if (text.size() != 10 || !DateAt(text, y, m, d)) {
        return std::nullopt;
    }
    std::tm tm{};
    tm.tm_year = y - 1900;
    tm.tm_mon = m - 1;
    tm.tm_mday = d;
    // A negative value leaves mktime to work out whether summer time holds on that date.
    tm.tm_isdst = -1;
    const std::time_t t = std::mktime(&tm);
    if (t == static_cast<std::time_t>(-1)) {
        return std::nullopt;
    }
    return static_cast<TMillis>(t) * 1000;
}

TMillis CliNow() {
    if (const char* fixed = std::getenv(TestNowVariable)) {
        if (const std::optional<TMillis> t = ParseUtcTime(fixed)) {
            return *t;
        }
    }
    return std::chrono::duration_cast<std::chrono::milliseconds>(
               std::chrono::system_clock::now().time_since_epoch())
        .count();
}

} // namespace quil
