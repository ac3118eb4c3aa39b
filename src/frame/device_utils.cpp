/*
 * Passes on the device service's OS version, exceptions included.
 */
#include "frame/device_utils.h"

#include "platform/services/device.h"

namespace pw {

int DeviceUtils::GetAndroidAPILevel() {
    return Device::OsVersion();
}

}  // namespace pw
