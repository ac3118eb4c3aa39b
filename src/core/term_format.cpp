/*
 * Replaces numbered placeholders in a format with the given arguments in a single pass, copying
 * everything else unchanged. With the one argument "7", "Level {0}/{x}" becomes "Level 7/{x}".
 */
#include "core/term_format.h"

#include <vector>

namespace pw {

std::string TermFormat::Format(std::string_view format,
                               std::initializer_list<std::string_view> args) {
    std::vector<std::string_view> values(args);
    std::string result;
    result.reserve(format.size() + 16);
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{') {
            std::size_t close = format.find('}', i + 1);
            if (close != std::string_view::npos && close > i + 1) {
                std::string_view digits = format.substr(i + 1, close - i - 1);
                // At most two digits are accepted, which keeps std::stoul far from overflow.
                // "{01}" means argument 1, while "{007}" is copied as text.
                bool numeric = digits.size() <= 2 &&
                               digits.find_first_not_of("0123456789") == std::string_view::npos;
                if (numeric) {
                    std::size_t index = std::stoul(std::string(digits));
                    if (index < values.size()) {
                        result.append(values[index]);
                        // Jumps to the closing brace, and the loop's increment then steps past it.
                        // Inserted text is not scanned again, so braces inside an argument stay
                        // literal.
                        i = close;
                        continue;
                    }
                }
            }
        }
        result.push_back(format[i]);
    }
    return result;
}

}  // namespace pw
