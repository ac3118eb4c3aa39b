/*
 * Holds a duration as one signed 64-bit tick count, so comparing and adding are plain integer
 * operations, while the fractional totals are worked out in double when asked for.
 */
#pragma once

#include <compare>
#include <cstdint>

namespace pw {

// A signed duration in ticks of 100 ns.
class TimeSpan {
public:
    static constexpr std::int64_t TicksPerMillisecond = 10'000;
    static constexpr std::int64_t TicksPerSecond = 10'000'000;
    static constexpr std::int64_t TicksPerMinute = TicksPerSecond * 60;
    static constexpr std::int64_t TicksPerHour = TicksPerMinute * 60;
    static constexpr std::int64_t TicksPerDay = TicksPerHour * 24;

    constexpr TimeSpan() = default;
    constexpr explicit TimeSpan(std::int64_t ticks) : _ticks(ticks) {}
    // The parts are not limited to clock ranges and simply add up: (0, 90, 0) equals (1, 30, 0).
    // The 64-bit constants widen the int products.
    constexpr TimeSpan(int hours, int minutes, int seconds)
        : _ticks(hours * TicksPerHour + minutes * TicksPerMinute + seconds * TicksPerSecond) {}

    static constexpr TimeSpan Zero() { return TimeSpan(0); }

    constexpr std::int64_t Ticks() const { return _ticks; }
    constexpr double TotalSeconds() const { return static_cast<double>(_ticks) / TicksPerSecond; }
    constexpr double TotalMilliseconds() const {
        return static_cast<double>(_ticks) / TicksPerMillisecond;
    }
    constexpr double TotalDays() const { return static_cast<double>(_ticks) / TicksPerDay; }

    // Components, truncated towards zero like the usual clock display.
    constexpr int Days() const { return static_cast<int>(_ticks / TicksPerDay); }
    // The remainder leaves out whole days: 25 hours read as Days 1 and Hours 1. A negative span
    // gives negative parts, so -90 s is Minutes -1 and Seconds -30.
    constexpr int Hours() const { return static_cast<int>((_ticks / TicksPerHour) % 24); }
    constexpr int Minutes() const { return static_cast<int>((_ticks / TicksPerMinute) % 60); }
    constexpr int Seconds() const { return static_cast<int>((_ticks / TicksPerSecond) % 60); }

    // Unlike the From factories, arithmetic does not saturate: results must fit in 64 bits.
    constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(_ticks + o._ticks); }
    constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(_ticks - o._ticks); }
    constexpr TimeSpan operator-() const { return TimeSpan(-_ticks); }
    // Being defaulted, this also supplies ==.
    constexpr auto operator<=>(const TimeSpan&) const = default;

private:
    std::int64_t _ticks = 0;
};

}  // namespace pw
