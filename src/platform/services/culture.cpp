/*
 * Answers questions of case, order, dates and language names through ICU, taking and returning
 * UTF-8 while ICU's strings are UTF-16. Get turns a code into a locale with LocaleOf, which throws
 * when ICU lacks the data, and Build then stores name, locale and date pattern in an Impl that
 * copies of a Culture share. The collator alone is filled in later, by the first Compare. That
 * happens without a lock, so cultures sharing an Impl must stay on one thread.
 */
#include "platform/services/culture.h"

#include <memory>
#include <stdexcept>

#include <fmt/format.h>
#include <unicode/coll.h>
#include <unicode/dtptngen.h>
#include <unicode/locid.h>
#include <unicode/smpdtfmt.h>
#include <unicode/ucal.h>
#include <unicode/unistr.h>

#include "platform/services/text.h"

namespace pw {

struct Culture::Impl {
    std::string Name;
    icu::Locale Locale;
    icu::UnicodeString MonthDayPattern;
    // Made at the first comparison: most cultures asked for never sort anything,
    // and the collation tables are the biggest data a culture reads.
    mutable std::unique_ptr<icu::Collator> Collator;  // null when ICU has none; then ordinal
    // Stays true after a failed attempt, so a locale without a collator is not tried again at each
    // comparison.
    mutable bool CollatorTried = false;

    const icu::Collator* GetCollator() const {
        if (!CollatorTried) {
            CollatorTried = true;
            UErrorCode status = U_ZERO_ERROR;
            Collator.reset(icu::Collator::createInstance(Locale, status));
            // A null pointer is how Compare learns of the failure; the status itself is not kept.
            if (U_FAILURE(status)) Collator.reset();
        }
        return Collator.get();
    }
};

namespace {

icu::UnicodeString FromUtf8(std::string_view text) {
    return icu::UnicodeString::fromUTF8(
        icu::StringPiece(text.data(), static_cast<int32_t>(text.size())));
}

std::string ToUtf8String(const icu::UnicodeString& text) {
    std::string out;
    text.toUTF8String(out);
    return out;
}

// Needed because ICU builds a Locale from almost any text, with or without data behind it. "de"
// passes on its language alone, while "pt_BR" also needs an entry whose base name is exactly
// "pt_BR".
bool HasLocaleData(const icu::Locale& locale) {
    int32_t count = 0;
    const icu::Locale* available = icu::Locale::getAvailableLocales(count);
    for (int32_t i = 0; i < count; ++i) {
        if (std::string_view(available[i].getLanguage()) != locale.getLanguage()) continue;
        // A bare language is enough; a region or script must exist as well.
        if (locale.getCountry()[0] == '\0' && locale.getScript()[0] == '\0') return true;
        if (std::string_view(available[i].getBaseName()) == locale.getBaseName()) return true;
    }
    return false;
}

std::shared_ptr<const Culture::Impl> Build(std::string name, const icu::Locale& locale,
                                           bool invariant) {
    auto impl = std::make_shared<Culture::Impl>();
    impl->Name = std::move(name);
    impl->Locale = locale;
    // The invariant culture takes a fixed pattern and returns before the generator, so it cannot
    // fail for want of one.
    if (invariant) {
        impl->MonthDayPattern = icu::UnicodeString(u"MMMM dd");
        return impl;
    }
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::DateTimePatternGenerator> generator(
        icu::DateTimePatternGenerator::createInstance(locale, status));
    if (U_SUCCESS(status)) {
        // "MMMMd" only names the wanted fields, a full month name and a day. ICU picks their order
        // and punctuation, such as "d. MMMM" for German.
        impl->MonthDayPattern = generator->getBestPattern(icu::UnicodeString(u"MMMMd"), status);
    }
    // An empty pattern is refused here, at creation, rather than showing up later as blank dates.
    if (U_FAILURE(status) || impl->MonthDayPattern.isEmpty()) {
        throw std::runtime_error(fmt::format("Culture {} has no month and day pattern: {}",
                                             impl->Name, u_errorName(status)));
    }
    return impl;
}

// The ICU locale of a culture code; throws when ICU has no data for it.
icu::Locale LocaleOf(const std::string& code) {
    // Works on a copy so that the error below quotes the code as the caller spelled it.
    std::string icuCode = code;
    for (char& c : icuCode) {
        if (c == '-') c = '_';
    }
    icu::Locale locale = icu::Locale::createCanonical(icuCode.c_str());
    if (locale.isBogus() || locale.getLanguage()[0] == '\0' || !HasLocaleData(locale)) {
        throw std::runtime_error(fmt::format(
            "Culture is not supported: \"{}\" is not a known culture identifier", code));
    }
    return locale;
}

// The locale is passed twice: once as the language to be named, once as the language to name it
// in.
std::string NativeName(const icu::Locale& locale, const std::string& fallback) {
    icu::UnicodeString name;
    locale.getDisplayLanguage(locale, name);
    if (name.isEmpty()) return fallback;
    // Only the first letter: CLDR writes many names in lower case ("español").
    int32_t end = name.moveIndex32(0, 1);
    // The end index was moved by one code point, not one UTF-16 unit, so a surrogate pair is not
    // cut in half. The capital may be longer than the letter it replaces, which replace() allows
    // for.
    icu::UnicodeString first(name, 0, end);
    first.toUpper(locale);
    name.replace(0, end, first);
    return ToUtf8String(name);
}

}  // namespace

// The name keeps the caller's spelling, while the locale holds ICU's canonical form.
Culture Culture::Get(const std::string& code) {
    if (code.empty()) return Invariant();
    return Culture(Build(code, LocaleOf(code), false));
}

// LocaleOf does the same checking as in Get, but Build is skipped, so no pattern generator is made
// just to show a name.
std::string Culture::NativeNameOf(const std::string& code) {
    if (code.empty()) return Invariant().NativeLanguageName();
    return NativeName(LocaleOf(code), code);
}

// Built once, at the first call; later calls hand out the same Impl and with it the same cached
// collator.
Culture Culture::Invariant() {
    // English names and ordering with the fixed invariant patterns.
    static const std::shared_ptr<const Impl> invariant =
        Build("", icu::Locale("en_US_POSIX"), true);
    return Culture(invariant);
}

const std::string& Culture::Name() const {
    return _impl->Name;
}

// The empty name is the marker: Get sends an empty code to Invariant(), so cultures built from a
// code have a name.
bool Culture::IsInvariant() const {
    return _impl->Name.empty();
}

std::string Culture::FormatMonthDay(int year, int month, int day) const {
    UErrorCode status = U_ZERO_ERROR;
    icu::SimpleDateFormat format(_impl->MonthDayPattern, _impl->Locale, status);
    if (U_FAILURE(status))
        throw std::runtime_error(fmt::format("Could not format a date: {}", u_errorName(status)));
    // Noon in UTC keeps the date the same whatever the zone.
    std::unique_ptr<icu::Calendar> calendar(icu::Calendar::createInstance(
        icu::TimeZone::getGMT()->clone(), icu::Locale::getRoot(), status));
    if (U_FAILURE(status))
        throw std::runtime_error(fmt::format("Could not format a date: {}", u_errorName(status)));
    // Drops the current time the calendar was created with, including the milliseconds that set()
    // does not touch.
    calendar->clear();
    // ICU counts months from 0, so December goes in as 11. The calendar is lenient by default:
    // February 30, 2023 rolls over to March 2 instead of failing.
    calendar->set(year, month - 1, day, 12, 0, 0);
    UDate date = calendar->getTime(status);
    // Must match the calendar's zone. The formatter otherwise uses the host's, and at UTC+13 noon
    // UTC is already the next day.
    format.setTimeZone(*icu::TimeZone::getGMT());
    icu::UnicodeString text;
    format.format(date, text);
    if (U_FAILURE(status))
        throw std::runtime_error(fmt::format("Could not format a date: {}", u_errorName(status)));
    return ToUtf8String(text);
}

// The locale matters even for plain letters: Turkish turns "i" into a dotted capital "İ".
std::string Culture::ToUpper(std::string_view utf8) const {
    icu::UnicodeString text = FromUtf8(utf8);
    text.toUpper(_impl->Locale);
    return ToUtf8String(text);
}

std::string Culture::ToLower(std::string_view utf8) const {
    icu::UnicodeString text = FromUtf8(utf8);
    text.toLower(_impl->Locale);
    return ToUtf8String(text);
}

std::string Culture::NativeLanguageName() const {
    if (IsInvariant()) return Name();
    return NativeName(_impl->Locale, Name());
}

// Without a collator, or when ICU reports an error, the order falls back to comparing bytes, which
// for UTF-8 is code point order. ICU may give 0 for strings whose bytes differ, so 0 means equal
// in sorting, not identical.
int Culture::Compare(std::string_view utf8A, std::string_view utf8B) const {
    const icu::Collator* collator = _impl->GetCollator();
    if (collator == nullptr) return utf8A.compare(utf8B) < 0 ? -1 : (utf8A == utf8B ? 0 : 1);
    UErrorCode status = U_ZERO_ERROR;
    UCollationResult result = collator->compareUTF8(
        icu::StringPiece(utf8A.data(), static_cast<int32_t>(utf8A.size())),
        icu::StringPiece(utf8B.data(), static_cast<int32_t>(utf8B.size())), status);
    if (U_FAILURE(status)) return utf8A.compare(utf8B) < 0 ? -1 : (utf8A == utf8B ? 0 : 1);
    return result == UCOL_LESS ? -1 : (result == UCOL_EQUAL ? 0 : 1);
}

// Converts both strings on each call, a cost that adds up when sorting a long list.
int Culture::Compare(std::u32string_view a, std::u32string_view b) const {
    return Compare(ToUtf8(a), ToUtf8(b));
}

}  // namespace pw
