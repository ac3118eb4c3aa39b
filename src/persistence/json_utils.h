#pragma once

#include <string>

#include "persistence/save_value.h"

namespace pw {

// The compact JSON writer of the level document: no white space, members in
// the map's own order.
class JSONUtils {
public:
    // With addQuoteEscapes the result can itself be placed inside a JSON string:
    // every quote it writes is preceded by a backslash.
    static std::string ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes);
};

}  // namespace pw
