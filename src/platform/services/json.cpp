/*
 * Wraps an nlohmann ordered_json tree in a small value type. A Json holds a shared pointer to the
 * root that owns the tree and a raw pointer to one value inside it; a null raw pointer means
 * absent. Lookups share the root and change only the raw pointer, so a child keeps the whole tree
 * alive and a missing member leads to further absent values instead of an exception. The plain
 * readers convert leniently, with strict ones beside them. Writers call MakeUnique first, so a
 * change does not reach other Json objects that shared the tree.
 */
#include "platform/services/json.h"

#include <cmath>
#include <cstdlib>
#include <limits>
#include <optional>
#include <stdexcept>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

namespace pw {

// Member order is kept, because documents are written in a fixed order.
struct Json::Node {
    nlohmann::ordered_json Value;
};

namespace {

using Tree = nlohmann::ordered_json;

// The cast is unchecked: node must be non-null and point to a Tree. Callers test for an absent
// value first.
const Tree& At(const void* node) {
    return *static_cast<const Tree*>(node);
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f';
}

// Invariant number text: optional white space, sign, digits with at most one
// ".", an optional exponent, optional white space. Nothing else is accepted,
// so "0x10", "inf" and "1,5" give nothing.
std::optional<double> ParseNumberText(std::string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsSpace(text[begin]))
        ++begin;
    while (end > begin && IsSpace(text[end - 1]))
        --end;
    std::string_view body = text.substr(begin, end - begin);
    std::size_t i = 0;
    if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
    // One flag covers both sides of the point, so ".5" and "5." are accepted while "." and "-" are
    // not.
    bool digits = false;
    while (i < body.size() && body[i] >= '0' && body[i] <= '9')
        ++i, digits = true;
    if (i < body.size() && body[i] == '.') {
        ++i;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9')
            ++i, digits = true;
    }
    if (!digits) return std::nullopt;
    if (i < body.size() && (body[i] == 'e' || body[i] == 'E')) {
        ++i;
        if (i < body.size() && (body[i] == '+' || body[i] == '-')) ++i;
        bool exponentDigits = false;
        while (i < body.size() && body[i] >= '0' && body[i] <= '9')
            ++i, exponentDigits = true;
        // An exponent mark without digits rejects the whole text: "1e+" is not read as 1.
        if (!exponentDigits) return std::nullopt;
    }
    // Anything left over rejects the text; "1.2.3" stops at its second point.
    if (i != body.size()) return std::nullopt;
    // strtod needs a terminated string, which a string_view does not promise. A huge value such as
    // "1e999" comes back as infinity, so callers that need a finite number must test for it.
    std::string copy(body);
    // strtod follows the C locale, which the game never changes.
    return std::strtod(copy.c_str(), nullptr);
}

// Text counts as a number when it parses, so "12" gives 12. Booleans, null and containers give
// nothing.
std::optional<double> NumberOf(const Tree& value) {
    if (value.is_number()) return value.get<double>();
    if (value.is_string()) return ParseNumberText(value.get_ref<const std::string&>());
    return std::nullopt;
}

std::int64_t ClampToInt64(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
    if (value <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
    return static_cast<std::int64_t>(value);
}

// Clamps like ClampToInt64 but to the int range: 1e12 gives 2147483647, -3.9 gives -3 and NaN
// gives 0.
int ClampToInt(double value) {
    if (std::isnan(value)) return 0;
    if (value >= 2147483647.0) return std::numeric_limits<int>::max();
    if (value <= -2147483648.0) return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

std::shared_ptr<Json::Node> NewNode(Tree value) {
    auto node = std::make_shared<Json::Node>();
    node->Value = std::move(value);
    return node;
}

}  // namespace

// node must point into the tree that root owns, or be null for an absent value; nothing here
// checks it.
Json::Json(std::shared_ptr<Node> root, const void* node) : _root(std::move(root)), _node(node) {}

Json::Json() : _root(NewNode(Tree())) {
    _node = &_root->Value;
}
Json::Json(bool value) : _root(NewNode(Tree(value))) {
    _node = &_root->Value;
}
Json::Json(int value) : _root(NewNode(Tree(value))) {
    _node = &_root->Value;
}
Json::Json(std::int64_t value) : _root(NewNode(Tree(value))) {
    _node = &_root->Value;
}
Json::Json(std::uint64_t value) : _root(NewNode(Tree(value))) {
    _node = &_root->Value;
}
Json::Json(double value) : _root(NewNode(Tree(value))) {
    _node = &_root->Value;
}
// Without this overload a string literal would convert to bool before string_view. The pointer
// must not be null, since a std::string is built from it.
Json::Json(const char* value) : _root(NewNode(Tree(std::string(value)))) {
    _node = &_root->Value;
}
Json::Json(std::string_view value) : _root(NewNode(Tree(std::string(value)))) {
    _node = &_root->Value;
}

namespace {

// A damaged file can hold a megabyte-long token; the parser quotes it whole.
std::string ClipMessage(std::string message) {
    constexpr std::size_t kMaxLength = 300;
    // Length is counted in bytes: a message of 500 becomes 303 with the dots, and one of exactly
    // 300 stays whole.
    if (message.size() <= kMaxLength) return message;
    message.resize(kMaxLength);
    return message + "...";
}

}  // namespace

std::string Json::Clip(std::string message) {
    return ClipMessage(std::move(message));
}

// Limits the depth of parsed text before a tree is built, since dumping a tree recurses into each
// level. It only counts brackets outside strings; whether they match is left to the parser.
void Json::CheckNesting(std::string_view text) {
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    for (std::size_t i = 0; i < text.size(); ++i) {
        char c = text[i];
        if (inString) {
            if (escaped) {
                // A backslash covers just the next character, so an escaped quote does not end the
                // string, while a quote after an escaped backslash does.
                escaped = false;
            } else if (c == '\\') {
                escaped = true;
            } else if (c == '"') {
                inString = false;
            }
            continue;
        }
        if (c == '"') {
            inString = true;
        } else if (c == '[' || c == '{') {
            // The depth is raised before the test, so exactly MaxDepth levels pass and the next
            // opening bracket throws.
            if (++depth > MaxDepth) {
                throw std::runtime_error(
                    fmt::format("The JSON text nests deeper than {} levels at byte {}", MaxDepth, i));
            }
        } else if ((c == ']' || c == '}') && depth > 0) {
            // The count stops at zero, so stray closing brackets cannot make room for deeper
            // nesting later on.
            --depth;
        }
    }
}

Json Json::Parse(std::string_view text) {
    CheckNesting(text);
    try {
        auto root = NewNode(Tree::parse(text.begin(), text.end()));
        // Taken before root is moved from, because the order in which the constructor's arguments
        // are initialised is not fixed. The value's address stays the same, as only the owning
        // pointer moves.
        const void* node = &root->Value;
        return Json(std::move(root), node);
    } catch (const nlohmann::json::exception& e) {
        // Library exceptions become std::runtime_error, so callers need not know the library's
        // types.
        throw std::runtime_error(ClipMessage(e.what()));
    }
}

Json Json::Object() {
    auto root = NewNode(Tree::object());
    const void* node = &root->Value;
    return Json(std::move(root), node);
}

Json Json::Array() {
    auto root = NewNode(Tree::array());
    const void* node = &root->Value;
    return Json(std::move(root), node);
}

bool Json::IsAbsent() const {
    return _node == nullptr;
}
// True for an absent value as well as a stored null; IsAbsent() tells the two apart.
bool Json::IsNull() const {
    return _node == nullptr || At(_node).is_null();
}
bool Json::IsObject() const {
    return _node != nullptr && At(_node).is_object();
}
bool Json::IsArray() const {
    return _node != nullptr && At(_node).is_array();
}
bool Json::IsString() const {
    return _node != nullptr && At(_node).is_string();
}
bool Json::IsNumber() const {
    return _node != nullptr && At(_node).is_number();
}
bool Json::IsBool() const {
    return _node != nullptr && At(_node).is_boolean();
}

bool Json::Has(std::string_view key) const {
    return IsObject() && At(_node).find(key) != At(_node).end();
}

// A missing key and a value that is not an object both give an absent result, so
// doc["a"]["b"].AsInt() is 0 when either member is missing.
Json Json::operator[](std::string_view key) const {
    if (!IsObject()) return Json(_root, nullptr);
    auto it = At(_node).find(key);
    if (it == At(_node).end()) return Json(_root, nullptr);
    // Points into the shared tree without copying. The pointer stays valid because the writers
    // change a tree in place only when a single Json holds it.
    return Json(_root, &*it);
}

Json Json::operator[](std::size_t index) const {
    if (!IsArray() || index >= At(_node).size()) return Json(_root, nullptr);
    return Json(_root, &At(_node)[index]);
}

Json Json::operator[](int index) const {
    if (index < 0) return Json(_root, nullptr);
    return (*this)[static_cast<std::size_t>(index)];
}

// For an object this gives the member values without their names, in the same order as Keys().
std::vector<Json> Json::Items() const {
    std::vector<Json> items;
    if (!IsArray() && !IsObject()) return items;
    items.reserve(At(_node).size());
    for (const Tree& item : At(_node))
        items.push_back(Json(_root, &item));
    return items;
}

std::vector<std::string> Json::Keys() const {
    std::vector<std::string> keys;
    if (!IsObject()) return keys;
    for (auto it = At(_node).begin(); it != At(_node).end(); ++it)
        keys.push_back(it.key());
    return keys;
}

std::size_t Json::Size() const {
    if (!IsArray() && !IsObject()) return 0;
    return At(_node).size();
}

// Falls back to 0 for absent, null, boolean, container and non-numeric text, so 0 alone does not
// show that a number was there.
double Json::AsDouble() const {
    if (_node == nullptr) return 0.0;
    return NumberOf(At(_node)).value_or(0.0);
}

int Json::AsInt() const {
    return ClampToInt(AsDouble());
}

std::int64_t Json::AsInt64() const {
    // Integers skip the double, which loses digits above 2^53: 9007199254740993 would come back as
    // 9007199254740992.
    if (_node != nullptr && At(_node).is_number_integer()) return At(_node).get<std::int64_t>();
    return ClampToInt64(AsDouble());
}

float Json::AsFloat() const {
    return static_cast<float>(AsDouble());
}

bool Json::AsBool() const {
    if (_node == nullptr) return false;
    const Tree& value = At(_node);
    if (value.is_boolean()) return value.get<bool>();
    if (value.is_number()) return value.get<double>() != 0.0;
    if (!value.is_string()) return false;
    const std::string& text = value.get_ref<const std::string&>();
    // Of all texts only the word true counts, in upper or lower case; "1" and "yes" give false,
    // although the number 1 gives true.
    if (text.size() != 4) return false;
    std::string lower;
    for (char c : text)
        lower += static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
    return lower == "true";
}

std::string Json::AsString() const {
    if (_node == nullptr) return "";
    const Tree& value = At(_node);
    if (value.is_string()) return value.get<std::string>();
    // Numbers and booleans give their JSON text, so true becomes "true"; null and containers give
    // an empty string.
    if (value.is_number() || value.is_boolean()) return value.dump();
    return "";
}

std::vector<Json> Json::ArrayItems(std::string_view key) const {
    Json member = (*this)[key];
    // A missing member reads as an empty list, but one that is present with another type, null
    // included, throws.
    if (member.IsAbsent()) return {};
    if (!member.IsArray()) {
        throw std::runtime_error(fmt::format("The member \"{}\" is not an array", key));
    }
    return member.Items();
}

int Json::AsIntStrict() const {
    std::optional<int> number = AsExactInt();
    if (!number) {
        throw std::runtime_error(fmt::format("Not a whole number in range: {}", ClippedText()));
    }
    return *number;
}

// Accepts 3.0 as 3 and refuses 3.5, NaN and 2147483648. The range is tested before the cast, which
// would otherwise be undefined.
std::optional<int> Json::ExactInt(double value) {
    if (!std::isfinite(value) || value != std::trunc(value)) return std::nullopt;
    if (value < -2147483648.0 || value > 2147483647.0) return std::nullopt;
    return static_cast<int>(value);
}

std::optional<double> Json::ParseNumber(std::string_view text) {
    std::optional<double> number = ParseNumberText(text);
    // Text such as "1e999" has valid syntax but overflows to infinity, so it gives nothing.
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

std::optional<int> Json::AsExactInt() const {
    if (_node == nullptr) return std::nullopt;
    const Tree& value = At(_node);
    // Whole numbers beyond a double's exact range are read as themselves.
    if (value.is_number_unsigned()) {
        // Unsigned values are handled first because is_number_integer() is true for them too, and
        // a large one does not fit the signed read below.
        auto number = value.get<std::uint64_t>();
        if (number > 2147483647u) return std::nullopt;
        return static_cast<int>(number);
    }
    if (value.is_number_integer()) {
        auto number = value.get<std::int64_t>();
        if (number < -2147483648LL || number > 2147483647LL) return std::nullopt;
        return static_cast<int>(number);
    }
    // What remains is a fraction type or text: 5.0 and "5" both give 5, while 5.5 gives nothing.
    std::optional<double> number = AsFiniteNumber();
    return number ? ExactInt(*number) : std::nullopt;
}

std::optional<double> Json::AsFiniteNumber() const {
    if (_node == nullptr) return std::nullopt;
    std::optional<double> number = NumberOf(At(_node));
    if (!number || !std::isfinite(*number)) return std::nullopt;
    return number;
}

// Must run before any edit. Because a child view gets its own copy here, doc["a"].Set(...) changes
// that temporary and leaves doc as it was; the changed child has to be set back.
void Json::MakeUnique() {
    if (_node == nullptr) throw std::logic_error("Cannot change an absent JSON value");
    // Both tests are needed: a sole holder may still be viewing a child of its tree, and editing
    // _root->Value would then change the parent.
    if (_root.use_count() == 1 && _node == &_root->Value) return;
    // Shared or a view into a larger tree: take a private copy of this value.
    _root = NewNode(At(_node));
    _node = &_root->Value;
}

Json& Json::Set(std::string_view key, Json value) {
    MakeUnique();
    Tree& tree = _root->Value;
    // A null value turns into an object on the first Set, so a default-constructed Json can be
    // filled directly.
    if (tree.is_null()) tree = Tree::object();
    if (!tree.is_object()) throw std::logic_error("Set needs a JSON object");
    // An absent value is stored as null. Setting an object into itself works: the argument shares
    // _root, so MakeUnique has already given this object a separate tree.
    Tree copy = value._node == nullptr ? Tree() : At(value._node);
    tree[std::string(key)] = std::move(copy);
    return *this;
}

Json& Json::Push(Json value) {
    MakeUnique();
    Tree& tree = _root->Value;
    // As in Set, null becomes the needed container and an absent argument is stored as null.
    if (tree.is_null()) tree = Tree::array();
    if (!tree.is_array()) throw std::logic_error("Push needs a JSON array");
    tree.push_back(value._node == nullptr ? Tree() : At(value._node));
    return *this;
}

bool Json::Remove(std::string_view key) {
    // Tested before MakeUnique, so an absent value returns false instead of throwing and a missing
    // key costs no copy.
    if (!Has(key)) return false;
    MakeUnique();
    return _root->Value.erase(std::string(key)) > 0;
}

std::string Json::Dump() const {
    if (_node == nullptr) return "null";
    // Invalid UTF-8 in a string is replaced rather than failing the whole write.
    return At(_node).dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::string Json::ClippedText() const {
    if (_node == nullptr) return "absent";
    const Tree& value = At(_node);
    // Containers are named, not dumped: their text can be as large as the file.
    if (value.is_array()) return fmt::format("an array of {} elements", value.size());
    if (value.is_object()) return fmt::format("an object of {} members", value.size());
    return ClipMessage(Dump());
}

std::string Json::Dump(int indent) const {
    if (_node == nullptr) return "null";
    return At(_node).dump(indent, ' ', false, nlohmann::json::error_handler_t::replace);
}

bool Json::operator==(const Json& other) const {
    // Two absent values are equal, but an absent value differs from a stored null.
    if (_node == nullptr || other._node == nullptr) return _node == other._node;
    // Member order counts in an ordered tree, so objects with the same members in another order
    // are not equal.
    return At(_node) == At(other._node);
}

}  // namespace pw
