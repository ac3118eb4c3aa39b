/*
 * Queries memory, screen size and system version on a desktop, where a screen size or version that
 * cannot be had is reported by an exception.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/device.h"

namespace pw {
namespace {

TEST(DeviceTest, ReportsSystemMemory) {
    EXPECT_GT(Device::SystemMemoryMegabytes(), 0);
}

TEST(DeviceTest, ScreenSizeComesFromTheAppOrFailsWithoutVideo) {
    Device::SetScreenSize(Device::Size{1000, 1000});
    EXPECT_EQ(Device::ScreenSize().Width, 1000);
    EXPECT_EQ(Device::ScreenSize().Height, 1000);
    // Takes back the size set above, which is static and would otherwise carry over into later
    // tests.
    Device::SetScreenSize(std::nullopt);
    // This test program never starts SDL video.
    EXPECT_THROW(Device::ScreenSize(), std::runtime_error);
}

TEST(DeviceTest, OsVersionFailsOnTheDesktop) {
    EXPECT_THROW(Device::OsVersion(), std::runtime_error);
}

}  // namespace
}  // namespace pw
