#include <gtest/gtest.h>

#include <stdexcept>

#include "platform/services/device.h"

namespace pw {
namespace {

TEST(DeviceTest, ReadsTotalMemoryFromMemInfo) {
    EXPECT_EQ(Device::ParseMemInfoMegabytes("MemTotal:       16318412 kB\nMemFree: 1 kB\n"), 15935);
    EXPECT_EQ(Device::ParseMemInfoMegabytes("SwapTotal: 5 kB\nMemTotal: 2048 kB\n"), 2);
    for (const char* bad : {"", "MemFree: 10 kB\n", "MemTotal: lots\n", "MemTotal: 100 MB\n",
                            "XMemTotal: 100 kB\n", "MemTotal:\n"}) {
        EXPECT_THROW(Device::ParseMemInfoMegabytes(bad), std::runtime_error) << bad;
    }
    EXPECT_GT(Device::SystemMemoryMegabytes(), 0);
}

TEST(DeviceTest, ScreenSizeComesFromTheAppOrFailsWithoutVideo) {
    Device::SetScreenSize(Device::Size{1000, 1000});
    EXPECT_EQ(Device::ScreenSize().Width, 1000);
    EXPECT_EQ(Device::ScreenSize().Height, 1000);
    Device::SetScreenSize(std::nullopt);
    // This test program never starts SDL video.
    EXPECT_THROW(Device::ScreenSize(), std::runtime_error);
}

TEST(DeviceTest, OsVersionFailsOnTheDesktop) {
    EXPECT_THROW(Device::OsVersion(), std::runtime_error);
}

}  // namespace
}  // namespace pw
