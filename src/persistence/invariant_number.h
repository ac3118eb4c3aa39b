#pragma once

#include <string>

namespace pw {

// Number text as the saves write it, independent of the device's locale.
class InvariantNumber {
public:
    // General format with "." as decimal point and at most seven significant
    // digits, the exponent form only for very small or large values: 0.3, 1E-05.
    static std::string FormatFloat(float value);
};

}  // namespace pw
