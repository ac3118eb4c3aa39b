/*
 * Checks how device readings are weighed against minimum graphics requirements. A table of devices
 * supplies the readings through replaceable queries, which can also throw. Each row states the
 * expected verdict and warning. A reading that fails is logged and does not count against the
 * device, so the remaining requirements decide. A last test uses the validator with its default
 * queries on the desktop.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "frame/device_utils.h"
#include "frame/graphic_requirement_validator.h"
#include "support/log_capture.h"

namespace pw {
namespace {

// A negative marker cannot be mistaken for a real memory size, width or version.
constexpr int Fails = -1;

// One row of the table; the name also becomes the name of the generated test.
struct DeviceCase {
    const char* name;
    int ramMegabytes;  // Fails: the reading throws
    int width;
    int height;  // width Fails: the reading throws
    int osVersion;
    GraphicRequirements requirements;
    bool passes;
    const char* warning;  // expected warning, or empty
};

// Sets the flag together with the minimum, because a minimum without its flag is not checked.
GraphicRequirements Ram(int min) {
    GraphicRequirements r;
    r.HasRAMRequirement = true;
    r.MinRAMMegabytes = min;
    return r;
}
// Screens are compared by pixel count, not side by side. 1280 x 720 is 921,600, so 1000 x 1000
// passes with 1,000,000 although it is narrower, and 1000 x 900 fails with 900,000.
GraphicRequirements Screen(int width, int height) {
    GraphicRequirements r;
    r.HasResolutionRequirement = true;
    r.MinResolution = {width, height};
    return r;
}
GraphicRequirements Os(int min) {
    GraphicRequirements r;
    r.HasOSVersionRequirement = true;
    r.MinOSVersion = min;
    return r;
}
// Turns on the three checks together, for the rows where one reading fails or falls short while
// the others are good.
GraphicRequirements All(int ram, int width, int height, int os) {
    GraphicRequirements r = Ram(ram);
    r.HasResolutionRequirement = true;
    r.MinResolution = {width, height};
    r.HasOSVersionRequirement = true;
    r.MinOSVersion = os;
    return r;
}

// The queries copy the device row, so they do not depend on the reference after this function
// returns. The text of a thrown error reappears at the end of the expected warning.
GraphicRequirementValidator ValidatorFor(const DeviceCase& device) {
    return GraphicRequirementValidator(GraphicRequirementValidator::DeviceQueries{
        [device] {
            if (device.ramMegabytes == Fails) throw std::runtime_error("no meminfo");
            return device.ramMegabytes;
        },
        [device] {
            if (device.width == Fails) throw std::runtime_error("no display");
            return GraphicRequirements::Resolution{device.width, device.height};
        },
        [device] {
            if (device.osVersion == Fails) throw std::runtime_error("no runtime bridge");
            return device.osVersion;
        }});
}

class GraphicRequirementValidatorTest : public ::testing::TestWithParam<DeviceCase> {};

TEST_P(GraphicRequirementValidatorTest, Decides) {
    const DeviceCase& device = GetParam();
    // Has to exist before the validator runs, or its warnings would be missed.
    LogCapture log;
    EXPECT_EQ(ValidatorFor(device).PassesRequirements(device.requirements), device.passes);
    if (std::string(device.warning).empty()) {
        // An empty log also shows that no failing query was called, since a failed reading leaves
        // a warning.
        EXPECT_TRUE(log.Warnings().empty());
    } else {
        EXPECT_EQ(log.CountWarnings(device.warning), 1);
    }
}

// A requirement whose flag is off is never read: the failing readings below would
// otherwise log.
INSTANTIATE_TEST_SUITE_P(
    Devices, GraphicRequirementValidatorTest,
    ::testing::Values(
        DeviceCase{"NoRequirements", Fails, Fails, 0, Fails, GraphicRequirements{}, true, ""},
        DeviceCase{"EnoughRam", 4096, Fails, 0, Fails, Ram(3000), true, ""},
        DeviceCase{"TooLittleRam", 2048, Fails, 0, Fails, Ram(3000), false, ""},
        DeviceCase{"RamUnreadable", Fails, 0, 0, 0, Ram(3000), true,
                   "Could not get device RAM: no meminfo"},
        DeviceCase{"SquareScreenPassesByPixelCount", Fails, 1000, 1000, Fails, Screen(1280, 720),
                   true, ""},
        DeviceCase{"TooFewPixels", Fails, 1000, 900, Fails, Screen(1280, 720), false, ""},
        DeviceCase{"ScreenUnreadable", Fails, Fails, 0, Fails, Screen(1280, 720), true,
                   "Could not get device resolution: no display"},
        DeviceCase{"NewEnoughOs", Fails, Fails, 0, 28, Os(26), true, ""},
        DeviceCase{"OldOs", Fails, Fails, 0, 24, Os(26), false, ""},
        DeviceCase{"OsUnreadable", Fails, Fails, 0, Fails, Os(26), true,
                   "Could not get device OS version: no runtime bridge"},
        DeviceCase{"RamFailsFirstEvenWithGoodRest", 1024, 1920, 1080, 30, All(2048, 1280, 720, 26),
                   false, ""},
        DeviceCase{"UnreadableRamLeavesTheRestToDecide", Fails, 1920, 1080, 24,
                   All(2048, 1280, 720, 26), false, "Could not get device RAM: no meminfo"},
        DeviceCase{"EverythingMet", 4096, 1920, 1080, 30, All(2048, 1280, 720, 26), true, ""}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(GraphicRequirementValidatorDesktopTest, TheDesktopHasNoOsVersionAndPasses) {
    // Confirms the premise of this test: reading the version throws here, so the passes below come
    // from the rule for unreadable values.
    EXPECT_THROW(DeviceUtils::GetAndroidAPILevel(), std::runtime_error);
    LogCapture log;
    GraphicRequirementValidator validator;
    EXPECT_TRUE(validator.PassesRequirements(Os(21)));
    // Every group of effects asks; the log hears it once.
    EXPECT_TRUE(validator.PassesRequirements(Os(26)));
    // Two calls with different minimums, 21 and 26, leave a single warning between them.
    EXPECT_EQ(log.CountWarnings("Could not get device OS version: "), 1);
}

}  // namespace
}  // namespace pw
