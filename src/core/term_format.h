#pragma once

#include <initializer_list>
#include <string>
#include <string_view>

namespace pw {

// Fills "{0}", "{1}"... in term and file name formats. Formats may come from scene
// fields, so anything else in braces is copied as it is instead of failing.
class TermFormat {
public:
    static std::string Format(std::string_view format,
                              std::initializer_list<std::string_view> args);
};

}  // namespace pw
