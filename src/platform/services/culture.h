#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace pw {

// Formatting, case and sorting rules of one language, over ICU.
// Copies share the same rules. Main thread only.
class Culture {
public:
    // Throws std::runtime_error for a code that names no culture ICU has data
    // for; callers log "Could not get current culture: ..." and use Invariant().
    // "" is the invariant culture. "pt-BR" and "pt_BR" are both accepted.
    static Culture Get(const std::string& code);
    static Culture Invariant();
    // NativeLanguageName of Get(code), without reading the culture's sorting and
    // date rules; throws like Get.
    static std::string NativeNameOf(const std::string& code);

    // The code as given ("de", "pt-BR"); "" for the invariant culture.
    const std::string& Name() const;
    bool IsInvariant() const;

    // Month and day in the culture's own pattern: "December 18" (en),
    // "18. Dezember" (de). The invariant culture gives "December 18".
    std::string FormatMonthDay(int year, int month, int day) const;

    // Full case mapping by the culture's rules (may change the length: ß → SS).
    std::string ToUpper(std::string_view utf8) const;
    std::string ToLower(std::string_view utf8) const;

    // The language's name in itself, starting with a capital: "Deutsch",
    // "Español", "English"; the code itself when ICU has no name for it.
    std::string NativeLanguageName() const;

    // Alphabetical order in this culture: <0, 0 or >0.
    int Compare(std::string_view utf8A, std::string_view utf8B) const;
    int Compare(std::u32string_view a, std::u32string_view b) const;

    struct Impl;

private:
    explicit Culture(std::shared_ptr<const Impl> impl) : _impl(std::move(impl)) {}

    std::shared_ptr<const Impl> _impl;
};

}  // namespace pw
