#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace pw {

// Number text as the saves write and read it, independent of the device's
// locale: "." as decimal point, no group separators.
class InvariantNumber {
public:
    // General format with at most seven significant digits: 0.3, 1E-05, 1234567.
    static std::string FormatFloat(float value);
    // Surrounding white space, a leading sign, a decimal point and an exponent
    // are accepted; anything else gives 0.
    static double ParseDouble(std::string_view text);
    // Truncated toward zero and clamped to the 32-bit range; NaN gives 0.
    static std::int32_t ToInt(double value);
    static float ToFloat(double value) { return static_cast<float>(value); }
};

}  // namespace pw
