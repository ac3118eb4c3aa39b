#pragma once

#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace pw {

// One ad request as built by AdRequestBuilder: extra key-value parameters for
// the network (the game adds "npa" = "1" for non-personalised ads).
class AdRequest {
public:
    std::vector<std::pair<std::string, std::string>> Extras;

    // The value of an extra, or nothing.
    std::optional<std::string> Extra(const std::string& key) const {
        for (const auto& [name, value] : Extras) {
            if (name == key) return value;
        }
        return std::nullopt;
    }
};

}  // namespace pw
