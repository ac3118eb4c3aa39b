#pragma once

namespace pw {

// Platform facts that the capability check needs beyond the plain device queries.
class DeviceUtils {
public:
    // The platform API level of the phone build. Throws std::runtime_error where
    // the platform has none to give (the desktop), and the caller decides what
    // that means.
    static int GetAndroidAPILevel();
};

}  // namespace pw
