#pragma once

#include <string>

namespace pw {

// Whether the machine shows a graphics device that OpenGL could draw on, from
// the device nodes under `devices`. Without one, Mesa runs OpenGL on the CPU.
// Where that cannot be told, assumes a device.
bool GraphicsDevicePresent(const std::string& devices = "/dev");

}  // namespace pw
