/*
 * Compares device readings with the minimums that a requirement set switches on: memory, then
 * pixel count, then OS version, stopping at the first that falls short. The readings come through
 * replaceable functions, so the checks do not depend on the real device. Each check has its own
 * try block, so one failed reading leaves the others in force.
 */
#include "frame/graphic_requirement_validator.h"

#include <cstdint>
#include <exception>
#include <utility>

#include <fmt/format.h>

#include "frame/device_utils.h"
#include "platform/services/common_logger.h"
#include "platform/services/device.h"

namespace pw {

GraphicRequirementValidator::GraphicRequirementValidator()
    : GraphicRequirementValidator(
          DeviceQueries{[] { return Device::SystemMemoryMegabytes(); },
                        [] {
                            Device::Size size = Device::ScreenSize();
                            return GraphicRequirements::Resolution{size.Width, size.Height};
                        },
                        [] { return DeviceUtils::GetAndroidAPILevel(); }}) {}

GraphicRequirementValidator::GraphicRequirementValidator(DeviceQueries queries)
    : _queries(std::move(queries)) {}

bool GraphicRequirementValidator::PassesRequirements(
    const GraphicRequirements& requirements) const {
    if (requirements.HasRAMRequirement) {
        try {
            if (_queries.SystemMemoryMegabytes() < requirements.MinRAMMegabytes) return false;
        } catch (const std::exception& e) {
            WarnOnce(1, fmt::format("Could not get device RAM: {}", e.what()));
        }
    }
    if (requirements.HasResolutionRequirement) {
        try {
            // Pixel counts, not sides: a square screen may pass a wide requirement.
            auto screen = _queries.ScreenResolution();
            // Widened to 64 bits before multiplying, so large sides cannot overflow an int.
            // Against a minimum of 1920 x 1080 (2,073,600 pixels), a 1440 x 1440 screen has
            // exactly as many and passes.
            std::int64_t pixels = std::int64_t{screen.Width} * screen.Height;
            std::int64_t needed =
                std::int64_t{requirements.MinResolution.Width} * requirements.MinResolution.Height;
            if (pixels < needed) return false;
        } catch (const std::exception& e) {
            WarnOnce(2, fmt::format("Could not get device resolution: {}", e.what()));
        }
    }
    if (requirements.HasOSVersionRequirement) {
        try {
            return _queries.OsVersion() >= requirements.MinOSVersion;
        } catch (const std::exception& e) {
            WarnOnce(4, fmt::format("Could not get device OS version: {}", e.what()));
            return true;
        }
    }
    return true;
}

void GraphicRequirementValidator::WarnOnce(unsigned reading, const std::string& text) const {
    // The readings are the bits 1, 2 and 4. After memory and OS version have failed, _warned is 5,
    // so a resolution failure (2) is still logged.
    if ((_warned & reading) != 0) return;
    _warned |= reading;
    CommonLogger::LogWarn(text);
}

}  // namespace pw
