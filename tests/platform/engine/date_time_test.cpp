/*
 * Checks DateTime's calendar arithmetic, formatting and parsing, then how Clock can be driven by a
 * fake source. The first test ties the constructor to tick zero and to a known day count, and the
 * later tests build their expected values with that same constructor. The last test depends on
 * scope: the fake feeds Clock while it lives, and the earlier source must be back once its block
 * ends.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/engine/clock.h"
#include "platform/engine/date_time.h"
#include "support/fake_clock.h"

namespace pw {
namespace {

TEST(DateTimeTest, TicksCountFromYearOne) {
    EXPECT_EQ(DateTime(1, 1, 1).Ticks(), 0);
    // 1970-01-01 is 719162 days after 0001-01-01.
    EXPECT_EQ(DateTime(1970, 1, 1).Ticks(), 719162LL * TimeSpan::TicksPerDay);
    DateTime t(2024, 2, 29, 13, 45, 30, 250);
    EXPECT_EQ(t.Year(), 2024);
    EXPECT_EQ(t.Month(), 2);
    EXPECT_EQ(t.Day(), 29);
    EXPECT_EQ(t.Hour(), 13);
    EXPECT_EQ(t.Minute(), 45);
    EXPECT_EQ(t.Second(), 30);
    EXPECT_EQ(t.Millisecond(), 250);
    EXPECT_EQ(t.DayOfWeek(), DayOfWeek::Thursday);
    // Day numbers start at 1, so 31 days of January plus 29 of February give 60.
    EXPECT_EQ(t.DayOfYear(), 60);
    EXPECT_EQ(t.Date(), DateTime(2024, 2, 29));
}

// One row of the addition table. Days are applied before Seconds, and both may be negative or
// fractional: 2027-01-01 minus one day is 2026-12-31 00:00:00, and half a second less is
// 2026-12-30 23:59:59.500.
struct AddCase {
    DateTime Start;
    double Days;
    double Seconds;
    DateTime Expected;
};

class DateTimeAddTest : public ::testing::TestWithParam<AddCase> {};

TEST_P(DateTimeAddTest, AddsAcrossCalendarBoundaries) {
    const AddCase& c = GetParam();
    EXPECT_EQ(c.Start.AddDays(c.Days).AddSeconds(c.Seconds), c.Expected);
    // Runs the sum backwards, so subtraction must agree with addition. The last row gives -1 *
    // 86400 - 0.5 = -86400.5 seconds.
    EXPECT_DOUBLE_EQ(c.Expected.SecondsSince(c.Start), c.Days * 86400.0 + c.Seconds);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, DateTimeAddTest,
    ::testing::Values(
        AddCase{DateTime(2026, 12, 31), 1, 0, DateTime(2027, 1, 1)},
        AddCase{DateTime(2024, 2, 28), 1, 0, DateTime(2024, 2, 29)},
        AddCase{DateTime(2023, 2, 28), 1, 0, DateTime(2023, 3, 1)},
        AddCase{DateTime(2026, 12, 23, 23, 59, 59), 0, 1, DateTime(2026, 12, 24)},
        AddCase{DateTime(2026, 12, 23, 10, 0, 0), 0, 43200, DateTime(2026, 12, 23, 22, 0, 0)},
        AddCase{DateTime(2027, 1, 1), -1, -0.5, DateTime(2026, 12, 30, 23, 59, 59, 500)}));

TEST(DateTimeTest, DifferencesAndComparisons) {
    DateTime a(2026, 12, 23, 10, 0, 0);
    DateTime b = a.AddSeconds(601);
    EXPECT_LT(a, b);
    EXPECT_DOUBLE_EQ((b - a).TotalSeconds(), 601.0);
    EXPECT_DOUBLE_EQ((a - b).TotalSeconds(), -601.0);
    TimeSpan left = DateTime(2026, 12, 24) - a;
    // From 10:00 to the next midnight is 14 hours with no minutes left over.
    EXPECT_EQ(left.Hours(), 14);
    EXPECT_EQ(left.Minutes(), 0);
    EXPECT_EQ(a.AddMonths(2), DateTime(2027, 2, 23, 10, 0, 0));
    // February has no 31st, so the day is cut back to the last one of the month, the 29th in a
    // leap year.
    EXPECT_EQ(DateTime(2024, 1, 31).AddMonths(1), DateTime(2024, 2, 29));
    // Going below the smallest date stops at MinValue instead of wrapping or failing.
    EXPECT_EQ(DateTime::MinValue().AddDays(-1), DateTime::MinValue());
}

TEST(DateTimeTest, FormatsWithCustomPatterns) {
    DateTime t(2026, 3, 7, 9, 5, 4, 120);
    EXPECT_EQ(t.ToString("yyyyMMdd"), "20260307");
    EXPECT_EQ(t.ToString("MMdd"), "0307");
    // A single d or M prints no leading zero, while fff pads to three digits.
    EXPECT_EQ(t.ToString("d/M/yy HH:mm:ss.fff"), "7/3/26 09:05:04.120");
    EXPECT_EQ(t.ToString("hh:mm tt"), "09:05 AM");
    // Quoted text is copied as it stands; without the quotes the d in "day" would be read as a
    // pattern letter.
    EXPECT_EQ(t.ToString("'day' d"), "day 7");
    EXPECT_EQ(t.ToString(), "2026-03-07 09:05:04");
}

TEST(DateTimeTest, ParsesItsRoundTripTextAndRejectsOthers) {
    EXPECT_EQ(DateTime::Parse("2026-12-23 10:30:00"), DateTime(2026, 12, 23, 10, 30, 0));
    // The digits after the point are a fraction of a second, so .5 means 500 milliseconds and not
    // 5.
    EXPECT_EQ(DateTime::Parse("2026-12-23T10:30:00.5"), DateTime(2026, 12, 23, 10, 30, 0, 500));
    EXPECT_EQ(DateTime::Parse("2026-12-23"), DateTime(2026, 12, 23));
    // Covers empty text, days and hours that do not exist, a time without seconds and the wrong
    // separator. Each must give an empty result.
    for (const char* bad : {"", "yesterday", "2026-02-30", "2026-13-01", "2026-12-23 25:00:00",
                            "2026-12-23 10:30", "2026/12/23"}) {
        EXPECT_FALSE(DateTime::Parse(bad).has_value()) << bad;
    }
}

TEST(ClockTest, FakeClockDrivesNowAndRestoresTheSystemClock) {
    // The address is kept so that the check after the block proves the same source object is back,
    // not just an equal one.
    ClockSource* system = &Clock::Source();
    {
        FakeClock clock(DateTime(2026, 12, 23, 23, 59, 0));
        EXPECT_EQ(Clock::Now(), DateTime(2026, 12, 23, 23, 59, 0));
        clock.Advance(120);
        // 23:59:00 plus 120 seconds is 00:01:00 on the 24th, and Today drops the time part.
        EXPECT_EQ(Clock::Today(), DateTime(2026, 12, 24));
        EXPECT_DOUBLE_EQ(Clock::Realtime(), 120.0);
        clock.SetNow(DateTime(2026, 1, 1));
        EXPECT_EQ(Clock::Now(), DateTime(2026, 1, 1));
    }
    EXPECT_EQ(&Clock::Source(), system);
    EXPECT_GT(Clock::Now().Year(), 2000);
}

}  // namespace
}  // namespace pw
