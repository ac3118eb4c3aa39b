#pragma once

#include <functional>
#include <string>

#include "core/graphic_requirements.h"

namespace pw {

// Decides whether the device is strong enough for a group of effects. A reading
// that fails never holds the device back: it is logged, once per reading, and
// counts as met.
class GraphicRequirementValidator {
public:
    // Where the readings come from; each may throw std::exception.
    struct DeviceQueries {
        std::function<int()> SystemMemoryMegabytes;
        std::function<GraphicRequirements::Resolution()> ScreenResolution;
        std::function<int()> OsVersion;
    };

    // Reads the real device.
    GraphicRequirementValidator();
    explicit GraphicRequirementValidator(DeviceQueries queries);

    bool PassesRequirements(const GraphicRequirements& requirements) const;

private:
    void WarnOnce(unsigned reading, const std::string& text) const;

    DeviceQueries _queries;
    mutable unsigned _warned = 0;  // one bit per reading that failed
};

}  // namespace pw
