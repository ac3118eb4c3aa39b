#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <variant>
#include <vector>

namespace pw {

class SaveValue;

// A list of document values, written in order.
using SaveList = std::vector<SaveValue>;
// String-keyed members kept in insertion order, because the document's member
// order is part of its format.
using SaveMap = std::vector<std::pair<std::string, SaveValue>>;

// One value of a document tree handed to JSONUtils::ConvertToJsonString: a map,
// a list, a string, a boolean or an integer.
class SaveValue {
public:
    using Storage = std::variant<bool, std::int64_t, std::string, SaveList, SaveMap>;

    SaveValue() : Value(std::int64_t{0}) {}
    SaveValue(bool value) : Value(value) {}
    SaveValue(int value) : Value(std::int64_t{value}) {}
    SaveValue(std::int64_t value) : Value(value) {}
    SaveValue(const char* value) : Value(std::string(value)) {}
    SaveValue(std::string value) : Value(std::move(value)) {}
    SaveValue(SaveList value) : Value(std::move(value)) {}
    SaveValue(SaveMap value) : Value(std::move(value)) {}

    Storage Value;
};

}  // namespace pw
