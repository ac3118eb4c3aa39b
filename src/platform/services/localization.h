#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace pw {

// The localisation package: term tables per language and the current
// language. Tables come from <assets>/i18n/<code>/*.json, each file a flat
// object {"term/path": "text", ...}; all files of a language's folder merge.
// A language's files are read when it becomes the current one, and the other
// languages' texts are not kept.
//
// Term texts:
//   {NAME}   the named parameter's value (upper-case letters, digits, "_").
//   {NAME, plural, one {# level} other {# levels}}
//            a count with words that follow the language's plural rules (ICU
//            plural syntax). The categories are the language's own: en, de,
//            nl use one/other; es, fr, pt also many (large round numbers);
//            pl one/few/many/other. "other" must be there; "=0 {...}" matches
//            an exact number. "#" is the number as given; {OTHER_NAME} works
//            inside a form.
// Main thread only.
class Localization {
public:
    // Named parameters for {NAME} placeholders.
    using Parameters = std::vector<std::pair<std::string, std::string>>;
    using Table = std::map<std::string, std::string, std::less<>>;

    // The process-wide package. Loads <assets>/i18n on first use.
    static Localization& Default();
    // Drops the default package; the next Default() loads it again.
    static void ResetDefault();

    Localization();  // empty tables, language "en"

    // Replaces every table with the ones under the folder (one subfolder per
    // language code). Unreadable files are logged and skipped. The current
    // language becomes the system language ($LANG) when a table exists for it,
    // else "en"; an already chosen language is kept when it is still available.
    void LoadFrom(const std::string& folder);
    // Adds or replaces one language's terms (tests, tools).
    void AddTerms(const std::string& languageCode, Table terms);

    std::vector<std::string> AvailableLanguages() const;  // sorted codes
    const std::string& CurrentLanguageCode() const { return _current; }
    // Switches when a table exists for the code (exact, else its language part
    // before "-" or "_"), notifies listeners and returns true; otherwise logs a
    // warning, keeps the current language and returns false.
    bool SetCurrentLanguageCode(const std::string& code);

    // The term's text in the current language; absent when the term is not in
    // that language's table.
    std::optional<std::string> Translate(std::string_view term) const;
    std::optional<std::string> Translate(std::string_view term, const Parameters& parameters) const;
    bool TermExists(std::string_view term) const;

    // Replaces {NAME} (upper-case letters, digits, underscores) with the value of
    // the parameter of that name and picks plural forms by the language's rules;
    // unknown names and {0}-style positional placeholders are left as they are.
    static std::string ApplyParameters(std::string_view text, const Parameters& parameters,
                                       const std::string& languageCode = "en");

    // Called after the current language changed. The id removes the listener.
    int AddLanguageChangedListener(std::function<void()> listener);
    void RemoveLanguageChangedListener(int id);

    // The language part of $LANG ("de_DE.UTF-8" gives "de"), or "" when unset.
    static std::string SystemLanguageCode();

private:
    const Table* CurrentTable() const;
    std::string ResolveCode(const std::string& code) const;
    void NotifyLanguageChanged();
    bool Has(const std::string& code) const { return _tables.contains(code) || _folders.contains(code); }

    // Read tables (the current language's, and those added by AddTerms).
    mutable std::map<std::string, Table, std::less<>> _tables;
    // Languages on disk, read when they become current.
    std::map<std::string, std::filesystem::path, std::less<>> _folders;
    std::string _current = "en";
    bool _chosenByCaller = false;  // an explicit choice survives a reload
    std::vector<std::pair<int, std::function<void()>>> _listeners;
    int _nextListenerId = 1;
};

}  // namespace pw
