/*
 * Gives the game its wall-clock and monotonic time through one replaceable source. Now and
 * Realtime both go through Source, which picks the installed source or, when there is none, a
 * system clock built on first use. The installed source is a plain pointer, held without ownership
 * or locking.
 */
#include "platform/engine/clock.h"

#include <chrono>
#include <ctime>

namespace pw {

namespace {

class SystemClock : public ClockSource {
public:
    DateTime Now() override {
        using namespace std::chrono;
        auto now = system_clock::now();
        std::time_t seconds = system_clock::to_time_t(now);
        std::tm local{};
        localtime_r(&seconds, &local);
        // The calendar fields stop at whole seconds, so the fraction comes from the same reading
        // and is added as ticks: 250,000 microseconds become 2,500,000 ticks.
        auto sub = duration_cast<microseconds>(now.time_since_epoch()) % 1'000'000;
        if (sub.count() < 0) sub += microseconds(1'000'000);
        return DateTime(local.tm_year + 1900, local.tm_mon + 1, local.tm_mday, local.tm_hour,
                        local.tm_min, local.tm_sec)
            .AddTicks(sub.count() * 10);
    }

    double Realtime() override {
        using namespace std::chrono;
        return duration<double>(steady_clock::now().time_since_epoch()).count();
    }
};

SystemClock& System() {
    static SystemClock clock;
    return clock;
}

ClockSource* g_source = nullptr;

}  // namespace

ClockSource& Clock::Source() {
    return g_source != nullptr ? *g_source : System();
}

void Clock::SetSource(ClockSource* source) {
    g_source = source;
}

DateTime Clock::Now() {
    return Source().Now();
}

double Clock::Realtime() {
    return Source().Realtime();
}

}  // namespace pw
