#pragma once

#include <string>
#include <string_view>

// Text helpers shared by the whole game. Everything outside the word model is
// UTF-8; words are UTF-32 so that one position is one character as players see
// it. Case rules here are per code point and never change a text's length.

namespace pw {

// Malformed UTF-8 becomes U+FFFD, one per bad byte, so nothing is lost silently.
std::u32string ToU32(std::string_view utf8);
std::string ToUtf8(std::u32string_view text);
std::string ToUtf8(char32_t character);
// Decodes the character at utf8[i] and moves i past it; a malformed sequence
// (overlong, surrogate, out of range, truncated) reads as U+FFFD and moves one byte.
char32_t DecodeUtf8(std::string_view utf8, std::size_t& i);

// Simple case folding: the ordinal, case-insensitive rule for letters and words.
char32_t FoldCase(char32_t character);
bool EqualsIgnoreCase(char32_t a, char32_t b);
bool EqualsIgnoreCase(std::u32string_view a, std::u32string_view b);
bool EqualsIgnoreCase(std::string_view utf8A, std::string_view utf8B);
// Ordinal order of the folded code points: <0, 0 or >0.
int CompareIgnoreCase(std::u32string_view a, std::u32string_view b);

// Invariant (culture-free) case mapping, one code point to one code point:
// ß stays ß, so a word keeps its letter count.
char32_t ToUpperInvariant(char32_t character);
std::u32string ToUpperInvariant(std::u32string_view text);
std::string ToUpperInvariant(std::string_view utf8);
char32_t ToLowerInvariant(char32_t character);
std::u32string ToLowerInvariant(std::u32string_view text);
std::string ToLowerInvariant(std::string_view utf8);

// Unicode white space (spaces, tabs, line breaks, no-break spaces...).
bool IsWhiteSpace(char32_t character);
std::string Trim(std::string_view utf8);
std::u32string Trim(std::u32string_view text);

}  // namespace pw
