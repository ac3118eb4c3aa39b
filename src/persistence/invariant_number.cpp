#include "persistence/invariant_number.h"

#include <charconv>
#include <cmath>

namespace pw {

std::string InvariantNumber::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // to_chars ignores the C locale. Its general format switches to the
    // exponent form below 1e-04 and from 1e+07, with at least two exponent
    // digits, as the saves' format does; only the letter's case differs.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, static_cast<double>(value),
                                std::chars_format::general, 7);
    std::string text(buffer, result.ptr);
    for (char& c : text) {
        if (c == 'e') c = 'E';
    }
    return text;
}

}  // namespace pw
