#include "persistence/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

namespace pw {
namespace {

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

// Sign, digits with at most one decimal point (at least one digit), then an
// optional exponent with at least one digit. Rejects "inf", "nan" and hex,
// which from_chars would otherwise take.
bool IsDecimalNumber(std::string_view text) {
    std::size_t i = 0;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
    std::size_t digits = 0;
    while (i < text.size() && IsDigit(text[i]))
        ++i, ++digits;
    if (i < text.size() && text[i] == '.') {
        ++i;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++digits;
    }
    if (digits == 0) return false;
    if (i < text.size() && (text[i] == 'e' || text[i] == 'E')) {
        ++i;
        if (i < text.size() && (text[i] == '+' || text[i] == '-')) ++i;
        std::size_t exponentDigits = 0;
        while (i < text.size() && IsDigit(text[i]))
            ++i, ++exponentDigits;
        if (exponentDigits == 0) return false;
    }
    return i == text.size();
}

// For a well-formed number that does not fit a double: whether it is too large
// (reads as infinity) rather than too small (reads as zero). Decided by the
// decimal magnitude: integer digits after leading zeros plus the exponent.
bool OverflowsUpward(std::string_view text) {
    std::size_t exponentAt = text.find_first_of("eE");
    std::string_view mantissa = text.substr(0, exponentAt);
    long long magnitude = 0;
    bool leading = true;
    for (char c : mantissa) {
        if (c == '.') break;
        if (leading && c == '0') continue;
        leading = false;
        ++magnitude;
    }
    if (magnitude == 0) {
        // 0.000ddd: count the zeros after the point as negative magnitude.
        std::size_t point = mantissa.find('.');
        if (point != std::string_view::npos) {
            for (std::size_t i = point + 1; i < mantissa.size() && mantissa[i] == '0'; ++i) {
                --magnitude;
            }
        }
    }
    if (exponentAt != std::string_view::npos) {
        std::string_view exponent = text.substr(exponentAt + 1);
        bool negative = !exponent.empty() && exponent.front() == '-';
        if (!exponent.empty() && (exponent.front() == '+' || exponent.front() == '-')) {
            exponent.remove_prefix(1);
        }
        long long value = 0;
        for (char c : exponent) {
            value = std::min(value * 10 + (c - '0'), 1'000'000'000LL);
        }
        magnitude += negative ? -value : value;
    }
    return magnitude > 0;
}

}  // namespace

std::string InvariantNumber::FormatFloat(float value) {
    if (std::isnan(value)) return "NaN";
    if (std::isinf(value)) return value > 0 ? "Infinity" : "-Infinity";
    // %G switches to the exponent form below 1E-04 and from 1E+07, with at
    // least two exponent digits, the same as the general format the saves use.
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%.7G", static_cast<double>(value));
    return buffer;
}

double InvariantNumber::ParseDouble(std::string_view text) {
    while (!text.empty() && IsBlank(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && IsBlank(text.back()))
        text.remove_suffix(1);
    if (!IsDecimalNumber(text)) return 0.0;
    bool negative = text.front() == '-';
    if (text.front() == '+' || text.front() == '-') text.remove_prefix(1);
    double value = 0.0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range) {
        value = OverflowsUpward(text) ? std::numeric_limits<double>::infinity() : 0.0;
    } else if (error != std::errc() || end != text.data() + text.size()) {
        return 0.0;
    }
    return negative ? -value : value;
}

std::int32_t InvariantNumber::ToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<std::int32_t>::max();
    if (value <= -2147483648.0) return std::numeric_limits<std::int32_t>::min();
    return static_cast<std::int32_t>(value);
}

}  // namespace pw
