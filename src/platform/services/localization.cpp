/*
 * Finds the text of a term in the current language and fills in its named values and plural forms.
 * Loading and choosing a language record only folders and a code; the first lookup afterwards
 * reads that language's JSON files through CurrentTable, which also drops the texts of the
 * language read before. A looked-up text then passes through ApplyParameters, which hands plural
 * blocks to FormatPlural and runs over the chosen form again. Damaged files and blocks are logged
 * and cost only their own part of the result. The tables, folders and current code are shared
 * state without locks.
 */
#include "platform/services/localization.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <stdexcept>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>
#include <unicode/locid.h>
#include <unicode/plurrule.h>
#include <unicode/unistr.h>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

// Null until Default() builds it and again after ResetDefault(), so a reference obtained from
// Default() must not be kept across a reset.
std::unique_ptr<Localization> g_default;

// Folder names and callers' codes both pass through here, so "pt_BR" and "pt-BR" meet at one map
// key. Letter case is left alone and therefore matters.
std::string NormaliseCode(std::string code) {
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

// A digit cannot start a name. That keeps "{0}" from being taken for a parameter: its name comes
// out empty and the text stays as written.
bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

// Skips blanks but not tabs or line breaks. The result can equal text.size(), so callers test it
// before indexing.
std::size_t SkipSpaces(std::string_view text, std::size_t at) {
    while (at < text.size() && text[at] == ' ')
        ++at;
    return at;
}

// Where the forms of a "{NAME, plural, ...}" whose name ends at nameEnd begin;
// npos when it is not one.
std::size_t PluralBodyStart(std::string_view text, std::size_t nameEnd) {
    // For "{N, plural, one {#}}" the name ends at 2, the keyword starts at 4, the second comma is
    // at 10, and the result is 11.
    std::size_t at = SkipSpaces(text, nameEnd);
    if (at >= text.size() || text[at] != ',') return std::string_view::npos;
    at = SkipSpaces(text, at + 1);
    constexpr std::string_view keyword = "plural";
    if (text.substr(at, keyword.size()) != keyword) return std::string_view::npos;
    at = SkipSpaces(text, at + keyword.size());
    if (at >= text.size() || text[at] != ',') return std::string_view::npos;
    return at + 1;
}

// One past the brace that closes the block whose forms begin at bodyStart.
std::size_t BlockEnd(std::string_view text, std::size_t bodyStart) {
    // Starts at 1 because the block's own opening brace lies before bodyStart. Braces of the forms
    // inside raise and lower the depth; a block that never closes gives npos and is then treated
    // as ordinary text.
    int depth = 1;
    for (std::size_t at = bodyStart; at < text.size(); ++at) {
        if (text[at] == '{') ++depth;
        if (text[at] == '}' && --depth == 0) return at + 1;
    }
    return std::string_view::npos;
}

// The whole string must be a number: "5" counts, while "5 ", "1,000" and an empty value give
// nothing. The parse does not depend on the process locale.
std::optional<double> CountValue(const std::string& value) {
    double count = 0.0;
    const char* end = value.data() + value.size();
    auto [parsedEnd, error] = std::from_chars(value.data(), end, count);
    if (error != std::errc() || parsedEnd != end) return std::nullopt;
    return count;
}

const icu::PluralRules& PluralRulesOf(const std::string& languageCode) {
    // Entries are never erased, so the returned reference stays valid for the rest of the run. A
    // language whose rules fail to load throws and is not cached, so the next call tries again.
    static std::map<std::string, std::unique_ptr<icu::PluralRules>, std::less<>> cache;
    auto found = cache.find(languageCode);
    if (found != cache.end()) return *found->second;
    std::string localeId = languageCode;
    std::replace(localeId.begin(), localeId.end(), '-', '_');
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::PluralRules> rules(
        icu::PluralRules::forLocale(icu::Locale(localeId.c_str()), status));
    if (U_FAILURE(status) || !rules) {
        throw std::runtime_error(fmt::format("no plural rules for \"{}\": {}", languageCode,
                                             u_errorName(status)));
    }
    return *cache.emplace(languageCode, std::move(rules)).first->second;
}

// The branches of a plural block's body ("one {# level} other {# levels}"),
// selector to text.
std::vector<std::pair<std::string, std::string_view>> PluralBranches(std::string_view body) {
    // The texts are views into body, which must outlive the returned list. An empty body gives an
    // empty list.
    std::vector<std::pair<std::string, std::string_view>> branches;
    std::size_t at = body.find_first_not_of(" \n");
    while (at != std::string_view::npos) {
        // In "one {# level} other {# levels}" the first pass has at 0, open 4 and close 12, giving
        // "one" with "# level"; the next pass starts at 14.
        std::size_t open = body.find('{', at);
        if (open == std::string_view::npos) throw std::runtime_error("a form has no text in braces");
        std::string_view selector = body.substr(at, open - at);
        // With no name before the brace, find_last_not_of gives npos, and npos + 1 wraps to 0, so
        // the selector becomes empty and is refused below.
        selector = selector.substr(0, selector.find_last_not_of(" \n") + 1);
        if (selector.empty() || selector.find(' ') != std::string_view::npos)
            throw std::runtime_error("a form has no single name");
        // Counting starts on the opening brace itself, so a form may hold braces of its own, as in
        // "other {{NAME} items}".
        int depth = 0;
        std::size_t close = open;
        for (; close < body.size(); ++close) {
            if (body[close] == '{') ++depth;
            if (body[close] == '}' && --depth == 0) break;
        }
        if (close >= body.size()) throw std::runtime_error("a form's braces do not close");
        branches.emplace_back(std::string(selector), body.substr(open + 1, close - open - 1));
        at = body.find_first_not_of(" \n", close + 1);
    }
    return branches;
}

// The form of a plural block for the count: an exact "=N" form first, else the
// language's category for it, else "other". "#" becomes the count as given.
std::string FormatPlural(std::string_view body, const std::string& count,
                         const std::string& languageCode) {
    std::optional<double> value = CountValue(count);
    if (!value) throw std::runtime_error("the count is not a number");
    auto branches = PluralBranches(body);
    auto pick = [&](std::string_view selector) -> std::optional<std::string_view> {
        for (const auto& [name, text] : branches)
            if (name == selector) return text;
        return std::nullopt;
    };
    std::optional<std::string_view> text;
    // Exact forms are compared as numbers, so "=1" also matches a count of "1.0". A selector such
    // as "=x" parses to nothing and never matches. If several match, the last one wins.
    for (const auto& [name, branch] : branches) {
        if (name.starts_with('=') && CountValue(name.substr(1)) == value) text = branch;
    }
    if (!text) {
        // The category is looked up only when no exact form matched. In English, 1 gives "one" and
        // 5 gives "other"; a category the block lacks falls through to "other".
        std::string category;
        PluralRulesOf(languageCode).select(*value).toUTF8String(category);
        text = pick(category);
    }
    if (!text) text = pick("other");
    if (!text) throw std::runtime_error("there is no \"other\" form");
    std::string out;
    for (char c : *text) {
        if (c == '#') {
            out += count;
        } else {
            out += c;
        }
    }
    return out;
}

Localization::Table ReadTermFile(const std::string& path) {
    std::string text = FileUtils::ReadAllText(path);
    // Must come before the parse, so that text nested too deeply is refused before a tree is built
    // from it.
    Json::CheckNesting(text);
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the file is not a JSON object");
    Localization::Table table;
    int skipped = 0;
    for (auto& [term, text] : document.items()) {
        // A value that is not a string costs just its own term; the rest of the file still loads.
        if (text.is_string()) {
            table[term] = text.get<std::string>();
        } else {
            ++skipped;
        }
    }
    if (skipped > 0) {
        CommonLogger::LogWarn(fmt::format(
            "Could not load {} terms of {}: their values are not texts", skipped, path));
    }
    return table;
}

Localization::Table ReadLanguageFolder(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::directory_iterator(folder)) {
        if (entry.is_regular_file() && entry.path().extension() == ".json") {
            files.push_back(entry.path());
        }
    }
    // A fixed order, so that a term defined twice always resolves the same way.
    std::sort(files.begin(), files.end());
    Localization::Table table;
    for (const auto& file : files) {
        // Caught per file, so a damaged file does not stop the others. Its terms are merged only
        // after it was read completely, so a failing file adds none. Where two files define a
        // term, the later in sorted order wins.
        try {
            for (auto& [term, text] : ReadTermFile(file.string()))
                table[term] = std::move(text);
        } catch (const std::exception& e) {
            CommonLogger::LogWarn(
                fmt::format("Could not load terms from {}: {}", file.string(), Json::Clip(e.what())));
        }
    }
    return table;
}

}  // namespace

Localization& Localization::Default() {
    // The assets path is consulted only while building, so a path set later takes effect after
    // ResetDefault().
    if (!g_default) {
        g_default = std::make_unique<Localization>();
        g_default->LoadFrom(Paths::Combine(Paths::AssetsPath(), "i18n"));
    }
    return *g_default;
}

void Localization::ResetDefault() {
    g_default.reset();
}

Localization::Localization() = default;

void Localization::LoadFrom(const std::string& folder) {
    std::string previous = _current;
    // This also drops tables given to AddTerms, so such terms have to be added after loading.
    _tables.clear();
    _folders.clear();
    try {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_directory()) continue;
            _folders[NormaliseCode(entry.path().filename().string())] = entry.path();
        }
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load term tables: {}", e.what()));
    }

    // Only a language picked through SetCurrentLanguageCode is carried over, and only if it still
    // resolves. Otherwise the system language is tried, then "en", which is taken even when it has
    // no table; lookups then find nothing.
    std::string chosen = _chosenByCaller ? ResolveCode(previous) : std::string();
    if (chosen.empty()) chosen = ResolveCode(SystemLanguageCode());
    if (chosen.empty()) chosen = "en";
    // Listeners hear of a changed code, so a reload that ends on the same language calls none of
    // them.
    if (chosen == _current) return;
    _current = chosen;
    NotifyLanguageChanged();
}

void Localization::AddTerms(const std::string& languageCode, Table terms) {
    std::string code = NormaliseCode(languageCode);
    _tables[code] = std::move(terms);
    // Forgetting the folder makes the given terms stand alone: they are not merged with files on
    // disk, and CurrentTable, which evicts tables that have a folder, keeps them.
    _folders.erase(code);
}

std::vector<std::string> Localization::AvailableLanguages() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : _tables)
        codes.push_back(code);
    for (const auto& [code, path] : _folders) {
        // A language read from disk is in both maps and must be listed once.
        if (!_tables.contains(code)) codes.push_back(code);
    }
    std::sort(codes.begin(), codes.end());
    return codes;
}

bool Localization::SetCurrentLanguageCode(const std::string& code) {
    std::string resolved = ResolveCode(code);
    if (resolved.empty()) {
        CommonLogger::LogWarn(
            fmt::format("Could not set the language to \"{}\": there are no terms for it", code));
        return false;
    }
    // Set before the early return, so that picking the language already in use still counts as a
    // choice and survives a later LoadFrom.
    _chosenByCaller = true;
    if (resolved == _current) return true;
    _current = resolved;
    NotifyLanguageChanged();
    return true;
}

std::optional<std::string> Localization::Translate(std::string_view term) const {
    const Table* table = CurrentTable();
    if (table == nullptr) return std::nullopt;
    auto it = table->find(term);
    if (it == table->end()) return std::nullopt;
    // Returned as a copy, because the table may be dropped once another language is read.
    return it->second;
}

std::optional<std::string> Localization::Translate(std::string_view term,
                                                   const Parameters& parameters) const {
    std::optional<std::string> text = Translate(term);
    if (!text) return std::nullopt;
    return ApplyParameters(*text, parameters, _current);
}

bool Localization::TermExists(std::string_view term) const {
    const Table* table = CurrentTable();
    return table != nullptr && table->find(term) != table->end();
}

std::string Localization::ApplyParameters(std::string_view text, const Parameters& parameters,
                                          const std::string& languageCode) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        // Each pass copies the text before the next brace, then deals with what that brace opens.
        // With MAX given as "5", "{0} of {MAX}" becomes "{0} of 5".
        std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        out.append(text, i, open - i);
        std::size_t end = open + 1;
        if (end < text.size() && IsNameStart(text[end])) {
            while (end < text.size() && IsNameChar(text[end]))
                ++end;
        }
        std::string_view name = text.substr(open + 1, end - open - 1);
        std::size_t bodyStart = name.empty() ? std::string_view::npos : PluralBodyStart(text, end);
        std::size_t blockEnd =
            bodyStart == std::string_view::npos ? bodyStart : BlockEnd(text, bodyStart);
        if (blockEnd != std::string_view::npos) {
            auto match = std::find_if(parameters.begin(), parameters.end(),
                                      [&](const auto& parameter) { return parameter.first == name; });
            // Not given (yet): left as it is, like any unknown name.
            if (match == parameters.end()) {
                // The block is copied whole instead of just its brace. Going on inside it would
                // fill placeholders within the forms, while a later call with the count should
                // still find the block untouched.
                out.append(text.substr(open, blockEnd - open));
                i = blockEnd;
                continue;
            }
            try {
                // blockEnd lies one past the closing brace, hence the extra 1 to keep that brace
                // out of the body.
                std::string_view body = text.substr(bodyStart, blockEnd - 1 - bodyStart);
                // A form may name other parameters.
                out += ApplyParameters(FormatPlural(body, match->second, languageCode), parameters,
                                       languageCode);
            } catch (const std::exception& e) {
                CommonLogger::LogWarn(fmt::format("Could not pick the plural form of \"{}\": {}",
                                                  text.substr(open, blockEnd - open), e.what()));
                // The bare count stands in for the block: with N as "3", "{N, plural, one {#
                // level}}" has no fitting form and yields "3".
                out += match->second;
            }
            i = blockEnd;
            continue;
        }
        if (!name.empty() && end < text.size() && text[end] == '}') {
            auto match =
                std::find_if(parameters.begin(), parameters.end(),
                             [&](const auto& parameter) { return parameter.first == name; });
            if (match != parameters.end()) {
                // The value is appended without being scanned again, so braces inside it come out
                // literally.
                out += match->second;
                i = end + 1;
                continue;
            }
        }
        // Only the brace is consumed, so placeholders further on, even inside this unknown one,
        // are still found.
        out += '{';
        i = open + 1;
    }
    if (i < text.size()) out.append(text, i);
    return out;
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
    // Ids are not reused, so removing with an old id cannot hit a newer listener; an unknown id
    // removes nothing.
    int id = _nextListenerId++;
    _listeners.emplace_back(id, std::move(listener));
    return id;
}

void Localization::RemoveLanguageChangedListener(int id) {
    std::erase_if(_listeners, [id](const auto& entry) { return entry.first == id; });
}

std::string Localization::SystemLanguageCode() {
    // LC_ALL and LC_MESSAGES win over LANG, as for every other program.
    for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
        const char* value = std::getenv(name);
        if (value == nullptr || *value == '\0') continue;
        std::string code(value);
        code = code.substr(0, code.find_first_of("_.@-"));
        // "C" or "POSIX" ends the search, since a variable that is set outranks those after it.
        // "C.UTF-8" is cut to "C" and lands here too.
        if (code == "C" || code == "POSIX") return "";
        return code;
    }
    return "";
}

const Localization::Table* Localization::CurrentTable() const {
    // Reading happens inside a const lookup, which is why _tables is mutable. A returned pointer
    // holds only until a later call reads another language or the tables are changed.
    auto it = _tables.find(_current);
    if (it != _tables.end()) return &it->second;
    auto folder = _folders.find(_current);
    if (folder == _folders.end()) return nullptr;
    // The language read last goes: only one read language is kept.
    std::erase_if(_tables, [this](const auto& entry) { return _folders.contains(entry.first); });
    // The table is stored even when no file gave a term, so the folder is not read again on each
    // lookup.
    return &_tables.emplace(_current, ReadLanguageFolder(folder->second)).first->second;
}

std::string Localization::ResolveCode(const std::string& code) const {
    if (code.empty()) return "";
    std::string normalised = NormaliseCode(code);
    if (Has(normalised)) return normalised;
    // "de-AT" falls back to "de", but never the reverse: "de" does not find "de-AT". An empty
    // result means there is no match.
    std::string language = normalised.substr(0, normalised.find('-'));
    if (Has(language)) return language;
    return "";
}

void Localization::NotifyLanguageChanged() {
    // A copy, so that a listener may add or remove listeners.
    auto listeners = _listeners;
    for (auto& [id, listener] : listeners) {
        // Calling an empty std::function would throw and cut off the listeners after it.
        if (listener) listener();
    }
}

}  // namespace pw
