#pragma once

#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/engine/time_span.h"

namespace pw {

enum class DayOfWeek { Sunday = 0, Monday, Tuesday, Wednesday, Thursday, Friday, Saturday };

// A local wall-clock value: ticks of 100 ns since 0001-01-01 00:00:00 in the
// proleptic Gregorian calendar. No time zone is stored; every time the game keeps
// is local.
class DateTime {
public:
    static constexpr std::int64_t MaxTicks = 3'155'378'975'999'999'999LL;  // 9999-12-31 end

    constexpr DateTime() = default;
    constexpr explicit DateTime(std::int64_t ticks) : _ticks(Clamp(ticks)) {}
    // Out-of-range fields are clamped into a valid date rather than wrapping.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             int millisecond = 0);

    static constexpr DateTime MinValue() { return DateTime(0); }
    static constexpr DateTime MaxValue() { return DateTime(MaxTicks); }
    static bool IsLeapYear(int year);
    static int DaysInMonth(int year, int month);

    constexpr std::int64_t Ticks() const { return _ticks; }
    DateTime Date() const { return DateTime(_ticks - _ticks % TimeSpan::TicksPerDay); }
    TimeSpan TimeOfDay() const { return TimeSpan(_ticks % TimeSpan::TicksPerDay); }
    int Year() const;
    int Month() const;
    int Day() const;
    int DayOfYear() const;
    pw::DayOfWeek DayOfWeek() const;
    int Hour() const { return static_cast<int>((_ticks / TimeSpan::TicksPerHour) % 24); }
    int Minute() const { return static_cast<int>((_ticks / TimeSpan::TicksPerMinute) % 60); }
    int Second() const { return static_cast<int>((_ticks / TimeSpan::TicksPerSecond) % 60); }
    int Millisecond() const {
        return static_cast<int>((_ticks / TimeSpan::TicksPerMillisecond) % 1000);
    }

    DateTime AddTicks(std::int64_t ticks) const { return DateTime(Saturate(_ticks, ticks)); }
    DateTime Add(TimeSpan span) const { return AddTicks(span.Ticks()); }
    DateTime AddSeconds(double seconds) const;
    DateTime AddHours(double hours) const;
    DateTime AddDays(double days) const;
    // Calendar months; the day is clamped to the length of the target month.
    DateTime AddMonths(int months) const;

    // Seconds from `earlier` to this value (negative when this is earlier).
    double SecondsSince(DateTime earlier) const { return (*this - earlier).TotalSeconds(); }

    // Custom pattern with the usual letters: yyyy yy MM M dd d HH H hh h mm m ss s fff tt;
    // anything in single quotes or after a backslash is copied. Invariant culture.
    std::string ToString(std::string_view format) const;
    // "yyyy-MM-dd HH:mm:ss", the round-trip text used for logs and storage.
    std::string ToString() const;
    // Reads "yyyy-MM-dd", "yyyy-MM-dd HH:mm:ss" (a 'T' also separates) with optional
    // ".fffffff"; nothing on any other text or an impossible date.
    static std::optional<DateTime> Parse(std::string_view text);

    constexpr TimeSpan operator-(DateTime other) const { return TimeSpan(_ticks - other._ticks); }
    DateTime operator+(TimeSpan span) const { return Add(span); }
    DateTime operator-(TimeSpan span) const { return AddTicks(-span.Ticks()); }
    constexpr auto operator<=>(const DateTime&) const = default;

private:
    static constexpr std::int64_t Clamp(std::int64_t ticks) {
        return ticks < 0 ? 0 : (ticks > MaxTicks ? MaxTicks : ticks);
    }
    static std::int64_t Saturate(std::int64_t a, std::int64_t b);
    void Civil(int& year, int& month, int& day) const;

    std::int64_t _ticks = 0;
};

}  // namespace pw
