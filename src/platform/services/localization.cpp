#include "platform/services/localization.h"

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"
#include "platform/services/paths.h"

namespace pw {

namespace {

std::unique_ptr<Localization> g_default;

std::string NormaliseCode(std::string code) {
    std::replace(code.begin(), code.end(), '_', '-');
    return code;
}

bool IsNameStart(char c) {
    return (c >= 'A' && c <= 'Z') || c == '_';
}
bool IsNameChar(char c) {
    return IsNameStart(c) || (c >= '0' && c <= '9');
}

Localization::Table ReadTermFile(const std::string& path) {
    std::string text = FileUtils::ReadAllText(path);
    Json::CheckNesting(text);
    nlohmann::json document = nlohmann::json::parse(text);
    if (!document.is_object()) throw std::runtime_error("the file is not a JSON object");
    Localization::Table table;
    int skipped = 0;
    for (auto& [term, text] : document.items()) {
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
    _tables.clear();
    try {
        for (const auto& entry : std::filesystem::directory_iterator(folder)) {
            if (!entry.is_directory()) continue;
            _tables[NormaliseCode(entry.path().filename().string())] =
                ReadLanguageFolder(entry.path());
        }
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load term tables: {}", e.what()));
    }

    std::string chosen = _chosenByCaller ? ResolveCode(previous) : std::string();
    if (chosen.empty()) chosen = ResolveCode(SystemLanguageCode());
    if (chosen.empty()) chosen = "en";
    if (chosen == _current) return;
    _current = chosen;
    NotifyLanguageChanged();
}

void Localization::AddTerms(const std::string& languageCode, Table terms) {
    _tables[NormaliseCode(languageCode)] = std::move(terms);
}

std::vector<std::string> Localization::AvailableLanguages() const {
    std::vector<std::string> codes;
    for (const auto& [code, table] : _tables)
        codes.push_back(code);
    return codes;
}

bool Localization::SetCurrentLanguageCode(const std::string& code) {
    std::string resolved = ResolveCode(code);
    if (resolved.empty()) {
        CommonLogger::LogWarn(
            fmt::format("Could not set the language to \"{}\": there are no terms for it", code));
        return false;
    }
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
    return it->second;
}

std::optional<std::string> Localization::Translate(std::string_view term,
                                                   const Parameters& parameters) const {
    std::optional<std::string> text = Translate(term);
    if (!text) return std::nullopt;
    return ApplyParameters(*text, parameters);
}

bool Localization::TermExists(std::string_view term) const {
    const Table* table = CurrentTable();
    return table != nullptr && table->find(term) != table->end();
}

std::string Localization::ApplyParameters(std::string_view text, const Parameters& parameters) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        std::size_t open = text.find('{', i);
        if (open == std::string_view::npos) break;
        out.append(text, i, open - i);
        std::size_t end = open + 1;
        if (end < text.size() && IsNameStart(text[end])) {
            while (end < text.size() && IsNameChar(text[end]))
                ++end;
        }
        std::string_view name = text.substr(open + 1, end - open - 1);
        if (!name.empty() && end < text.size() && text[end] == '}') {
            auto match =
                std::find_if(parameters.begin(), parameters.end(),
                             [&](const auto& parameter) { return parameter.first == name; });
            if (match != parameters.end()) {
                out += match->second;
                i = end + 1;
                continue;
            }
        }
        out += '{';
        i = open + 1;
    }
    if (i < text.size()) out.append(text, i);
    return out;
}

int Localization::AddLanguageChangedListener(std::function<void()> listener) {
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
        if (code == "C" || code == "POSIX") return "";
        return code;
    }
    return "";
}

const Localization::Table* Localization::CurrentTable() const {
    auto it = _tables.find(_current);
    return it == _tables.end() ? nullptr : &it->second;
}

std::string Localization::ResolveCode(const std::string& code) const {
    if (code.empty()) return "";
    std::string normalised = NormaliseCode(code);
    if (_tables.contains(normalised)) return normalised;
    std::string language = normalised.substr(0, normalised.find('-'));
    if (_tables.contains(language)) return language;
    return "";
}

void Localization::NotifyLanguageChanged() {
    // A copy, so that a listener may add or remove listeners.
    auto listeners = _listeners;
    for (auto& [id, listener] : listeners) {
        if (listener) listener();
    }
}

}  // namespace pw
