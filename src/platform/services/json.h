#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pw {

// A JSON value with lenient reading, the way the game's documents are read:
// an absent member is an empty value whose text is "" and whose array form is
// empty, and numbers are read from a value's text whatever its JSON type.
//
// Copies are cheap and share the tree until one of them is changed.
class Json {
public:
    Json();  // null
    Json(std::nullptr_t) : Json() {}
    Json(bool value);
    Json(int value);
    Json(std::int64_t value);
    Json(unsigned value) : Json(static_cast<std::int64_t>(value)) {}
    Json(std::uint64_t value);
    Json(double value);
    Json(float value) : Json(static_cast<double>(value)) {}
    Json(const char* value);
    Json(std::string_view value);
    Json(const std::string& value) : Json(std::string_view(value)) {}

    // Throws std::runtime_error with the parser's description on bad text.
    // Text nested deeper than MaxDepth is refused as damaged, so that no later
    // copy, comparison or dump of a tree recurses further than that.
    static Json Parse(std::string_view text);
    static constexpr int MaxDepth = 512;
    // Throws std::runtime_error when arrays and objects in the text nest deeper
    // than MaxDepth; reads the text once, without recursion. For readers that
    // parse with the underlying library themselves.
    static void CheckNesting(std::string_view text);
    // An error text cut to a few hundred bytes: a parser quotes damaged tokens whole.
    static std::string Clip(std::string message);
    static Json Object();
    static Json Array();

    // True for the value handed out for a member or index that is not there.
    bool IsAbsent() const;
    bool IsNull() const;  // explicit null or absent
    bool IsObject() const;
    bool IsArray() const;
    bool IsString() const;
    bool IsNumber() const;
    bool IsBool() const;
    bool Has(std::string_view key) const;

    // Members and elements; an absent value when not there or not a container.
    Json operator[](std::string_view key) const;
    Json operator[](const char* key) const { return (*this)[std::string_view(key)]; }
    Json operator[](std::size_t index) const;
    Json operator[](int index) const;

    // Elements of an array, member values of an object, else nothing.
    std::vector<Json> Items() const;
    std::vector<std::string> Keys() const;  // object members in document order
    std::size_t Size() const;               // elements or members, else 0

    // Lenient reads. The number rule: a number gives its value; a string is
    // parsed (surrounding white space, sign, decimal point, exponent, "."
    // only); anything else, or text that does not parse, gives 0. Integers are
    // truncated toward zero and clamped to 32 bits.
    double AsDouble() const;
    int AsInt() const;
    std::int64_t AsInt64() const;
    float AsFloat() const;
    // true for the literal true, a non-zero number, or the text "true" in any case.
    bool AsBool() const;
    // A string's text, a number's or boolean's JSON text, "" for anything else.
    std::string AsString() const;

    // Strict reads for members whose type is part of a format: a member that
    // is absent gives an empty list / 0; one of the wrong type throws
    // std::runtime_error naming the member.
    std::vector<Json> ArrayItems(std::string_view key) const;
    int AsIntStrict() const;  // a whole number in range (see ExactInt), else throws
    // The int a number or numeric string spells when it is a whole number in the
    // 32-bit range ("500", 500.0, 5e2 give 500); nothing for anything else,
    // 3000000000, 2.5, infinities and non-numbers included.
    std::optional<int> AsExactInt() const;
    // A finite number, or a string that spells one; nothing otherwise.
    std::optional<double> AsFiniteNumber() const;
    // The same rules over plain values, for readers of other formats.
    static std::optional<int> ExactInt(double value);
    static std::optional<double> ParseNumber(std::string_view text);

    // Building. Set turns a null value into an object, Push into an array;
    // both throw std::logic_error on other kinds.
    Json& Set(std::string_view key, Json value);
    Json& Push(Json value);
    bool Remove(std::string_view key);

    // Compact text, or pretty-printed with the given indent.
    std::string Dump() const;
    std::string Dump(int indent) const;
    // A short description for error messages: a scalar's text clipped to a few
    // hundred bytes, or the kind and size of a container.
    std::string ClippedText() const;

    bool operator==(const Json& other) const;

    struct Node;

private:
    Json(std::shared_ptr<Node> root, const void* node);
    void MakeUnique();

    std::shared_ptr<Node> _root;  // owner of the whole tree
    const void* _node = nullptr;  // the value inside _root this refers to; null = absent
};

}  // namespace pw
