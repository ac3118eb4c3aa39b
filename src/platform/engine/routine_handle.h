#pragma once

#include <cstdint>

namespace pw {

// Refers to a started routine; inert once it has ended or been stopped.
struct RoutineHandle {
    std::uint64_t Id = 0;

    bool IsRunning() const;
    void Stop() const;
    bool operator==(const RoutineHandle&) const = default;
};

}  // namespace pw
