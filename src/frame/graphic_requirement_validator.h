#pragma once

#include <functional>

#include "core/graphic_requirements.h"

namespace pw {

// Decides whether the device is strong enough for a group of effects. A reading
// that fails never holds the device back: it is logged and counts as met.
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
    DeviceQueries _queries;
};

}  // namespace pw
