/*
 * Turns a SaveValue tree into compact JSON text by walking it depth first. The type held by each
 * value selects a WriteAlternative overload, containers call back into Write for their children,
 * and everything is appended to one string that is moved out at the end. Member names and string
 * values share WriteString, so the choice of quoting is applied in one place.
 */
#include "persistence/json_utils.h"

#include <fmt/format.h>

namespace pw {
namespace {

// Standard JSON escaping; an ordinary word passes through unchanged.
std::string EscapeJson(const std::string& text) {
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\b':
                out += "\\b";
                break;
            case '\f':
                out += "\\f";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (static_cast<unsigned char>(c) < 0x20) {
                    out += fmt::format("\\u{:04x}", static_cast<unsigned char>(c));
                } else {
                    out += c;
                }
        }
    }
    return out;
}

class Writer {
public:
    explicit Writer(bool addQuoteEscapes) : _addQuoteEscapes(addQuoteEscapes) {}

    void Write(const SaveValue& value) {
        std::visit([this](const auto& v) { WriteAlternative(v); }, value.Value);
    }

    // Moves the buffer out, so call it once, after the last Write.
    std::string Take() { return std::move(_out); }

private:
    void WriteAlternative(const SaveMap& map) {
        _out += '{';
        bool first = true;
        // The map is a vector of pairs: a repeated key is written twice, not merged.
        for (const auto& [key, value] : map) {
            if (!first) _out += ',';
            first = false;
            WriteString(key);
            _out += ':';
            Write(value);
        }
        _out += '}';
    }

    void WriteAlternative(const SaveList& list) {
        _out += '[';
        bool first = true;
        for (const auto& item : list) {
            if (!first) _out += ',';
            first = false;
            Write(item);
        }
        _out += ']';
    }

    void WriteAlternative(const std::string& text) { WriteString(text); }
    void WriteAlternative(bool value) { _out += value ? "true" : "false"; }
    void WriteAlternative(std::int64_t value) { _out += fmt::format("{}", value); }

    // The text a"b comes out as "a\"b" without the flag and as \"a\\\"b\" with it.
    void WriteString(const std::string& text) {
        const char* quote = _addQuoteEscapes ? "\\\"" : "\"";
        _out += quote;
        // Inside an outer string the escaped text is escaped once more, so the
        // outer string still decodes to this document.
        _out += _addQuoteEscapes ? EscapeJson(EscapeJson(text)) : EscapeJson(text);
        _out += quote;
    }

    bool _addQuoteEscapes;
    std::string _out;
};

}  // namespace

std::string JSONUtils::ConvertToJsonString(const SaveValue& data, bool addQuoteEscapes) {
    Writer writer(addQuoteEscapes);
    writer.Write(data);
    return writer.Take();
}

}  // namespace pw
