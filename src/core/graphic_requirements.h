#pragma once

namespace pw {

// Minimum device capabilities for a group of effects. A requirement whose flag is off
// is met by every device.
struct GraphicRequirements {
    struct Resolution {
        int Width = 0;
        int Height = 0;
    };

    bool HasRAMRequirement = false;
    int MinRAMMegabytes = 0;
    bool HasOSVersionRequirement = false;
    int MinOSVersion = 0;  // platform API level
    bool HasResolutionRequirement = false;
    Resolution MinResolution;
};

}  // namespace pw
