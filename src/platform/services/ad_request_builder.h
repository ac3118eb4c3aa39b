/*
 * Collects the extras of an ad request through chained calls and hands out copies of it.
 */
#pragma once

#include <string>

#include "platform/services/ad_request.h"

namespace pw {

class AdRequestBuilder {
public:
    // A key added twice keeps the last value.
    AdRequestBuilder& AddExtra(const std::string& key, const std::string& value) {
        for (auto& [name, existing] : _request.Extras) {
            if (name == key) {
                // Overwriting in place keeps the key at its first position in the list.
                existing = value;
                return *this;
            }
        }
        _request.Extras.emplace_back(key, value);
        return *this;
    }

    // The builder keeps its request, so it can be extended and built again.
    AdRequest Build() const { return _request; }

private:
    AdRequest _request;
};

}  // namespace pw
