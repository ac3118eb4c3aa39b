/*
 * Converts between calendar fields and a single tick count, and writes and reads that count as
 * text. Calendar work goes through day numbers relative to 1970-01-01, which kEpochDays shifts to
 * the year 1 origin. Additions pass through Saturate and then the clamping tick constructor, so
 * results stay within years 1 to 9999. The field constructor also clamps bad input, whereas Parse
 * rejects it.
 */
#include "platform/engine/date_time.h"

#include <algorithm>
#include <charconv>
#include <limits>

#include <fmt/format.h>

namespace pw {

namespace {

// Days from 1970-01-01 for a proleptic Gregorian date (H. Hinnant's algorithm).
std::int64_t DaysFromCivil(std::int64_t y, unsigned m, unsigned d) {
    // Years are counted from 1 March here, so January and February belong to the year before and a
    // leap day falls at the very end of a year.
    y -= m <= 2;
    // An era is 400 years, or 146097 days. Subtracting 399 makes the division round down for
    // negative years, which keeps yoe in 0..399.
    const std::int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day within the March-based year: 1 March gives 0 and 1 January gives 306.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 719468 is the number of days from 0000-03-01 to 1970-01-01. For 1970-01-01 itself, era is 4
    // and doe is 135080, so 584388 + 135080 - 719468 gives 0.
    return era * 146097 + static_cast<std::int64_t>(doe) - 719468;
}

void CivilFromDays(std::int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const std::int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    // Removes the leap days before dividing by 365. On the last day of an era, 146096 is reduced
    // to 145999 and gives year 399; undivided by this correction it would give 400.
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const std::int64_t y = static_cast<std::int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts months from March, so 0 is March and 10 is January. January and February then need
    // the year moved forward by one.
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

const std::int64_t kEpochDays = DaysFromCivil(1, 1, 1);  // 0001-01-01 from 1970

std::int64_t TicksFromDouble(double value, std::int64_t scale) {
    double ticks = value * static_cast<double>(scale);
    // Only NaN differs from itself. It becomes zero ticks here because casting it to an integer is
    // undefined.
    if (!(ticks == ticks)) return 0;
    // The limits sit just inside the 64-bit range, so the cast below cannot overflow.
    if (ticks > 9.2e18) return std::numeric_limits<std::int64_t>::max();
    if (ticks < -9.2e18) return std::numeric_limits<std::int64_t>::min();
    // The cast drops the fraction, so half a tick is added away from zero first: 1.6 becomes 2 and
    // -1.6 becomes -2.
    return static_cast<std::int64_t>(ticks < 0 ? ticks - 0.5 : ticks + 0.5);
}

}  // namespace

bool DateTime::IsLeapYear(int year) {
    return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int DateTime::DaysInMonth(int year, int month) {
    static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    month = std::clamp(month, 1, 12);
    return month == 2 && IsLeapYear(year) ? 29 : kDays[month - 1];
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second,
                   int millisecond) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // Year and month must be clamped first, because the day limit depends on them: 2023-02-31
    // becomes 2023-02-28.
    day = std::clamp(day, 1, DaysInMonth(year, month));
    hour = std::clamp(hour, 0, 23);
    minute = std::clamp(minute, 0, 59);
    second = std::clamp(second, 0, 59);
    millisecond = std::clamp(millisecond, 0, 999);
    std::int64_t days =
        DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) - kEpochDays;
    _ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour +
             minute * TimeSpan::TicksPerMinute + second * TimeSpan::TicksPerSecond +
             millisecond * TimeSpan::TicksPerMillisecond;
}

std::int64_t DateTime::Saturate(std::int64_t a, std::int64_t b) {
    std::int64_t result = 0;
    if (__builtin_add_overflow(a, b, &result)) {
        // A sum overflows only when both operands have the same sign, so the sign of b alone gives
        // the direction.
        return b > 0 ? MaxTicks : 0;
    }
    return result;
}

void DateTime::Civil(int& year, int& month, int& day) const {
    CivilFromDays(_ticks / TimeSpan::TicksPerDay + kEpochDays, year, month, day);
}

int DateTime::Year() const {
    int y, m, d;
    Civil(y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    Civil(y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    Civil(y, m, d);
    return d;
}

int DateTime::DayOfYear() const {
    // One is added because no days have passed on 1 January; 1 February gives 31 + 1 = 32.
    return static_cast<int>((Date() - DateTime(Year(), 1, 1)).TotalDays()) + 1;
}

pw::DayOfWeek DateTime::DayOfWeek() const {
    // 0001-01-01 was a Monday.
    return static_cast<pw::DayOfWeek>((_ticks / TimeSpan::TicksPerDay + 1) % 7);
}

DateTime DateTime::AddSeconds(double seconds) const {
    return AddTicks(TicksFromDouble(seconds, TimeSpan::TicksPerSecond));
}
DateTime DateTime::AddHours(double hours) const {
    return AddTicks(TicksFromDouble(hours, TimeSpan::TicksPerHour));
}
DateTime DateTime::AddDays(double days) const {
    return AddTicks(TicksFromDouble(days, TimeSpan::TicksPerDay));
}

DateTime DateTime::AddMonths(int months) const {
    int y, m, d;
    Civil(y, m, d);
    // Months are counted from year 0, so 12 is January of year 1 and anything lower is before the
    // calendar. 2024-01-31 plus one month gives 24289, which splits into year 2024 and month 2,
    // and the day drops to 29.
    std::int64_t total = static_cast<std::int64_t>(y) * 12 + (m - 1) + months;
    if (total < 12) return MinValue();
    if (total >= 10000LL * 12) return MaxValue();
    int ny = static_cast<int>(total / 12);
    int nm = static_cast<int>(total % 12) + 1;
    DateTime date(ny, nm, std::min(d, DaysInMonth(ny, nm)));
    return date.Add(TimeOfDay());
}

std::string DateTime::ToString(std::string_view format) const {
    int y, mo, d;
    Civil(y, mo, d);
    std::string out;
    std::size_t i = 0;
    while (i < format.size()) {
        char c = format[i];
        // A run of the same letter forms one field, and its length picks the width.
        std::size_t run = 1;
        while (i + run < format.size() && format[i + run] == c)
            ++run;
        switch (c) {
            case 'y':
                out += run <= 2 ? fmt::format("{:02}", y % 100) : fmt::format("{:0{}}", y, run);
                break;
            case 'M':
                out += fmt::format("{:0{}}", mo, std::min<std::size_t>(run, 2));
                break;
            case 'd':
                out += fmt::format("{:0{}}", d, std::min<std::size_t>(run, 2));
                break;
            case 'H':
                out += fmt::format("{:0{}}", Hour(), std::min<std::size_t>(run, 2));
                break;
            case 'h': {
                // Hours 0 and 12 both show as 12, and 13 shows as 1.
                int h12 = Hour() % 12 == 0 ? 12 : Hour() % 12;
                out += fmt::format("{:0{}}", h12, std::min<std::size_t>(run, 2));
                break;
            }
            case 'm':
                out += fmt::format("{:0{}}", Minute(), std::min<std::size_t>(run, 2));
                break;
            case 's':
                out += fmt::format("{:0{}}", Second(), std::min<std::size_t>(run, 2));
                break;
            case 'f': {
                // The fraction is cut, not rounded: 1,239,000 ticks become "1239000", and "fff"
                // shows "123".
                std::string digits = fmt::format("{:07}", _ticks % TimeSpan::TicksPerSecond);
                out += digits.substr(0, std::min<std::size_t>(run, 7));
                break;
            }
            case 't':
                out += Hour() < 12 ? (run == 1 ? "A" : "AM") : (run == 1 ? "P" : "PM");
                break;
            case '\'': {
                // A quote with no partner copies the rest of the pattern. The index is moved past
                // the closing quote here, so continue skips the usual step by run.
                std::size_t end = format.find('\'', i + 1);
                if (end == std::string_view::npos) end = format.size();
                out += format.substr(i + 1, end - i - 1);
                i = end + 1;
                continue;
            }
            case '\\':
                if (i + 1 < format.size()) out += format[i + 1];
                i += 2;
                continue;
            default:
                out.append(run, c);
                break;
        }
        i += run;
    }
    return out;
}

std::string DateTime::ToString() const {
    return ToString("yyyy-MM-dd HH:mm:ss");
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
    // Checks the digits first because from_chars would accept a minus sign and stop quietly at the
    // first other character.
    auto number = [&](std::size_t pos, std::size_t len, int& value) {
        if (pos + len > text.size()) return false;
        for (std::size_t k = pos; k < pos + len; ++k) {
            if (text[k] < '0' || text[k] > '9') return false;
        }
        std::from_chars(text.data() + pos, text.data() + pos + len, value);
        return true;
    };
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    // The length test must come before text[4] and text[7] are read; short-circuit evaluation
    // keeps that order.
    if (!number(0, 4, y) || text.size() < 10 || text[4] != '-' || !number(5, 2, mo) ||
        text[7] != '-' || !number(8, 2, d)) {
        return std::nullopt;
    }
    std::int64_t fraction = 0;
    if (text.size() > 10) {
        if ((text[10] != ' ' && text[10] != 'T') || text.size() < 19 || !number(11, 2, h) ||
            text[13] != ':' || !number(14, 2, mi) || text[16] != ':' || !number(17, 2, s)) {
            return std::nullopt;
        }
        if (text.size() > 19) {
            // Position 19 holds the dot, so the digits start at 20; a dot with nothing after it is
            // rejected.
            std::size_t digits = text.size() - 20;
            if (text[19] != '.' || digits == 0 || digits > 7) return std::nullopt;
            int part = 0;
            if (!number(20, digits, part)) return std::nullopt;
            fraction = part;
            // Pads the fraction to seven digits so that it counts ticks: ".5" becomes 5,000,000,
            // half a second.
            for (std::size_t k = digits; k < 7; ++k)
                fraction *= 10;
        }
    }
    // Checked here because the constructor would silently turn 2023-02-30 into 2023-02-28. Four
    // digits already cap the year at 9999, and no field can be negative.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo) || h > 23 || mi > 59 ||
        s > 59) {
        return std::nullopt;
    }
    return DateTime(y, mo, d, h, mi, s).AddTicks(fraction);
}

}  // namespace pw
