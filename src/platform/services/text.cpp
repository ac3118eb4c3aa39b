/*
 * Converts between UTF-8 and UTF-32 and builds case mapping, comparison and trimming on single
 * code points. The UTF-8 overloads for case and comparison decode with ToU32, run the UTF-32
 * version and, where they return text, encode again. DecodeUtf8 and AppendUtf8 hold the encoding
 * rules for both directions, and ICU supplies the character properties. Nothing here keeps state
 * between calls.
 */
#include "platform/services/text.h"

#include <unicode/uchar.h>

namespace pw {

namespace {

constexpr char32_t Replacement = 0xFFFD;

bool IsContinuation(unsigned char byte) {
    return (byte & 0xC0) == 0x80;
}

void AppendUtf8(std::string& out, char32_t c) {
    // Checked first, so the branches below only choose a length from one to four bytes. For é
    // (U+00E9) the two-byte branch gives 0xC0 | 3 = 0xC3 and 0x80 | 0x29 = 0xA9.
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF)) c = Replacement;
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

template <typename Map>
std::u32string MapEach(std::u32string_view text, Map map) {
    std::u32string out(text);
    for (char32_t& c : out)
        c = map(c);
    return out;
}

}  // namespace

// Needs i < text.size(), as the lead byte is read unchecked. The bytes E2 82 AC start with value
// 2, then give 2 * 64 + 2 = 130 and 130 * 64 + 44 = 8364, which is U+20AC.
char32_t DecodeUtf8(std::string_view text, std::size_t& i) {
    auto lead = static_cast<unsigned char>(text[i]);
    if (lead < 0x80) {
        ++i;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    // The smallest value that needs this length. C0 AF decodes to 0x2F, below 0x80, so it is
    // refused as overlong.
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0) {
        length = 2, value = lead & 0x1F, minimum = 0x80;
    } else if ((lead & 0xF0) == 0xE0) {
        length = 3, value = lead & 0x0F, minimum = 0x800;
    } else if ((lead & 0xF8) == 0xF0) {
        length = 4, value = lead & 0x07, minimum = 0x10000;
    } else {
        ++i;
        return Replacement;
    }
    if (i + length > text.size()) {
        ++i;
        return Replacement;
    }
    for (int k = 1; k < length; ++k) {
        auto byte = static_cast<unsigned char>(text[i + k]);
        if (!IsContinuation(byte)) {
            // Moves one byte only, so good characters after a broken lead survive: E2 41 42 reads
            // as U+FFFD, A, B.
            ++i;
            return Replacement;
        }
        value = (value << 6) | (byte & 0x3F);
    }
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF)) {
        ++i;
        return Replacement;
    }
    i += length;
    return value;
}

std::u32string ToU32(std::string_view utf8) {
    std::u32string out;
    // Each decoded character uses at least one byte, so the byte count is always enough room.
    out.reserve(utf8.size());
    for (std::size_t i = 0; i < utf8.size();)
        out += DecodeUtf8(utf8, i);
    return out;
}

std::string ToUtf8(std::u32string_view text) {
    std::string out;
    out.reserve(text.size());
    for (char32_t c : text)
        AppendUtf8(out, c);
    return out;
}

std::string ToUtf8(char32_t character) {
    std::string out;
    AppendUtf8(out, character);
    return out;
}

char32_t FoldCase(char32_t character) {
    return static_cast<char32_t>(u_foldCase(static_cast<UChar32>(character), U_FOLD_CASE_DEFAULT));
}

bool EqualsIgnoreCase(char32_t a, char32_t b) {
    return a == b || FoldCase(a) == FoldCase(b);
}

bool EqualsIgnoreCase(std::u32string_view a, std::u32string_view b) {
    // Folding maps one code point to one, so texts of different length cannot match: "ß" and "ss"
    // are unequal.
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (!EqualsIgnoreCase(a[i], b[i])) return false;
    }
    return true;
}

bool EqualsIgnoreCase(std::string_view utf8A, std::string_view utf8B) {
    // Lengths are compared after decoding, not in bytes: the three-byte Kelvin sign U+212A equals
    // "k". Different malformed bytes also compare equal, since both become U+FFFD.
    return EqualsIgnoreCase(ToU32(utf8A), ToU32(utf8B));
}

int CompareIgnoreCase(std::u32string_view a, std::u32string_view b) {
    std::size_t common = a.size() < b.size() ? a.size() : b.size();
    for (std::size_t i = 0; i < common; ++i) {
        char32_t x = FoldCase(a[i]);
        char32_t y = FoldCase(b[i]);
        if (x != y) return x < y ? -1 : 1;
    }
    // With an equal common part the shorter text comes first, so "cat" against "CATS" gives -1.
    if (a.size() == b.size()) return 0;
    return a.size() < b.size() ? -1 : 1;
}

char32_t ToUpperInvariant(char32_t character) {
    return static_cast<char32_t>(u_toupper(static_cast<UChar32>(character)));
}

std::u32string ToUpperInvariant(std::u32string_view text) {
    return MapEach(text, [](char32_t c) { return ToUpperInvariant(c); });
}

std::string ToUpperInvariant(std::string_view utf8) {
    // Malformed bytes do not survive the round trip; they come back as the encoding of U+FFFD.
    return ToUtf8(ToUpperInvariant(ToU32(utf8)));
}

char32_t ToLowerInvariant(char32_t character) {
    return static_cast<char32_t>(u_tolower(static_cast<UChar32>(character)));
}

std::u32string ToLowerInvariant(std::u32string_view text) {
    return MapEach(text, [](char32_t c) { return ToLowerInvariant(c); });
}

std::string ToLowerInvariant(std::string_view utf8) {
    return ToUtf8(ToLowerInvariant(ToU32(utf8)));
}

bool IsWhiteSpace(char32_t character) {
    return u_isUWhiteSpace(static_cast<UChar32>(character)) != 0;
}

std::u32string Trim(std::u32string_view text) {
    std::size_t begin = 0;
    std::size_t end = text.size();
    while (begin < end && IsWhiteSpace(text[begin]))
        ++begin;
    while (end > begin && IsWhiteSpace(text[end - 1]))
        --end;
    return std::u32string(text.substr(begin, end - begin));
}

std::string Trim(std::string_view utf8) {
    // Trimming by code point keeps any malformed bytes inside the text as they are.
    std::size_t begin = 0;
    while (begin < utf8.size()) {
        // A separate position, so begin stays on the first character that is not white space.
        std::size_t next = begin;
        if (!IsWhiteSpace(DecodeUtf8(utf8, next))) break;
        begin = next;
    }
    std::size_t end = begin;
    for (std::size_t i = begin; i < utf8.size();) {
        // DecodeUtf8 has already moved i, so end lands just past the last visible character. For
        // two spaces, "a b" and two spaces, begin is 2 and end goes to 3, then 5. Text that is all
        // white space leaves end equal to begin and gives an empty string.
        if (!IsWhiteSpace(DecodeUtf8(utf8, i))) end = i;
    }
    return std::string(utf8.substr(begin, end - begin));
}

}  // namespace pw
