#pragma once

#include <cstdint>
#include <string>
#include <variant>

namespace pw {

// A tag that groups tweens for Tween::Complete / Tween::Kill: a number (the
// popup animations use 101) or a text. Numbers and texts never match each other.
class TweenId {
public:
    TweenId() = default;
    TweenId(int value) : _value(static_cast<std::int64_t>(value)) {}
    TweenId(std::int64_t value) : _value(value) {}
    TweenId(std::string value) : _value(std::move(value)) {}
    TweenId(const char* value) : _value(std::string(value)) {}

    bool operator==(const TweenId& other) const = default;

private:
    std::variant<std::monostate, std::int64_t, std::string> _value;
};

}  // namespace pw
