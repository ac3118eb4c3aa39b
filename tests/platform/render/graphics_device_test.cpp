#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "platform/render/graphics_device.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

struct DeviceCase {
    std::vector<std::string> Nodes;
    bool Present;
};

TEST(GraphicsDeviceTest, FindsADeviceOnlyWhereADriverCouldDraw) {
    const std::vector<DeviceCase> cases{
        {{}, false},
        {{"dri/"}, false},
        {{"dri/by-path/"}, false},
        {{"null", "zero", "tty0"}, false},
        {{"dri/renderD128"}, true},
        {{"dri/card0"}, true},
        {{"nvidia0"}, true},
        {{"dxg"}, true},
    };
    for (const DeviceCase& c : cases) {
        TempDir dev;
        std::string names;
        for (const std::string& node : c.Nodes) {
            // A trailing slash asks for an empty directory; any other name becomes an empty file.
            if (node.ends_with("/")) {
                std::filesystem::create_directories(dev.File(node));
            } else {
                dev.Write(node, "");
            }
            names += node + " ";
        }
        EXPECT_EQ(GraphicsDevicePresent(dev.Path()), c.Present) << "with " << names;
    }
    // A directory that does not exist counts as having no device and must not throw.
    EXPECT_FALSE(GraphicsDevicePresent("/nonexistent/dev"));
}

}  // namespace
}  // namespace pw
