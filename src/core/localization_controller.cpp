/*
 * Turns levels, albums and reward types into term keys and looks up their text in the current
 * package. Level lists go from LevelTerm through Translate to SplitLevelText. The static Active
 * functions serve callers without a controller at hand and have a fallback for when none is
 * registered. Missing level text and empty album ids are logged and give empty results.
 */
#include "core/localization_controller.h"

#include <exception>

#include <fmt/format.h>

#include "core/album.h"
#include "core/level.h"
#include "core/term_format.h"
#include "platform/services/common_logger.h"
#include "platform/services/localization.h"
#include "platform/services/text.h"

namespace pw {

void LocalizationController::Awake() {
    // Sets the language on the package itself, so other readers of that package see it too. A
    // package handed over after this point does not receive the forced code.
    if (!ForceLanguageCode.empty()) Package().SetCurrentLanguageCode(ForceLanguageCode);
}

Localization& LocalizationController::Package() const {
    return _package != nullptr ? *_package : Localization::Default();
}

const std::string& LocalizationController::CurrentLanguageCode() const {
    return Package().CurrentLanguageCode();
}

std::string LocalizationController::ActiveLanguageCode() {
    if (LocalizationController* registered = TryInstance())
        return registered->CurrentLanguageCode();
    return Localization::Default().CurrentLanguageCode();
}

Localization& LocalizationController::ActivePackage() {
    LocalizationController* registered = TryInstance();
    return registered != nullptr ? registered->Package() : Localization::Default();
}

Culture LocalizationController::ActiveCulture() {
    LocalizationController* registered = TryInstance();
    // Without a controller the default package's language is not consulted, unlike in
    // ActiveLanguageCode; the result is simply the invariant culture.
    return registered != nullptr ? registered->GetCurrentCulture() : Culture::Invariant();
}

std::string LocalizationController::LevelTerm(std::string_view format, const Level& level) {
    // A daily id goes into the key unchanged, while an album id is lower-cased: "Animals" with
    // number 3 gives "animals-3" after the folder part.
    if (level.IsDailyPuzzle) return TermFormat::Format(format, {DailyTermPrefix, level.Id});
    std::string albumId = level.Album != nullptr
                              ? ToLowerInvariant(std::string_view(level.Album->Id()))
                              : std::string();
    return TermFormat::Format(format, {albumId, std::to_string(level.Number)});
}

std::vector<std::string> LocalizationController::SplitLevelText(std::string_view text) {
    std::vector<std::string> pieces;
    std::size_t start = 0;
    // The test includes start equal to the size, where substr is still valid and yields an empty
    // piece that is dropped. For "cat, dog" the first piece ends at 3 and the second starts at 4;
    // the last delimiter search fails, end becomes 8 and start 9 stops the loop.
    while (start <= text.size()) {
        std::size_t end = text.find(LevelWordsDelimeter, start);
        if (end == std::string_view::npos) end = text.size();
        std::string_view piece = text.substr(start, end - start);
        // Only empty pieces are dropped; a piece of blanks becomes an empty word.
        if (!piece.empty()) pieces.push_back(ToUpperInvariant(std::string_view(Trim(piece))));
        start = end + LevelWordsDelimeter.size();
    }
    return pieces;
}

std::vector<std::string> LocalizationController::ReadLevelList(std::string_view format,
                                                               const Level& level,
                                                               std::string_view what) const {
    auto text = Package().Translate(LevelTerm(format, level));
    // An existing term with empty text is treated like a missing one.
    if (!text || text->empty()) {
        CommonLogger::LogWarn(fmt::format("Could not find {} for level {}", what, level.Id));
        return {};
    }
    return SplitLevelText(*text);
}

std::vector<std::string> LocalizationController::GetLevelWords(const Level& level) const {
    return ReadLevelList(WordsFormat, level, "words");
}

std::vector<std::string> LocalizationController::GetLevelLetters(const Level& level) const {
    return ReadLevelList(LettersFormat, level, "letters");
}

std::string LocalizationController::GetAlbumTranslation(std::string_view id) const {
    if (id.empty()) {
        CommonLogger::LogWarn("Trying to get album translation with empty id");
        return {};
    }
    // A missing translation also becomes an empty string, but without a warning from this method.
    return Package().Translate(TermFormat::Format(AlbumTermFormat, {id})).value_or("");
}

std::string LocalizationController::GetAlbumTerm(std::string_view id) const {
    if (id.empty()) {
        CommonLogger::LogWarn("Trying to get album term with empty id");
        return {};
    }
    return TermFormat::Format(AlbumTermFormat, {id});
}

std::string LocalizationController::GetShortAlbumTerm(std::string_view id) const {
    if (id.empty()) {
        CommonLogger::LogWarn("Trying to get short album term with empty id");
        return {};
    }
    return TermFormat::Format(ShortAlbumTermFormat, {id});
}

std::string LocalizationController::GetRewardJokeText(RewardType rewardType) const {
    std::string name = ToLowerInvariant(RewardTypeName(rewardType));
    return Package().Translate(TermFormat::Format(RewardJokeFormat, {name})).value_or("");
}

Culture LocalizationController::GetCurrentCulture() const {
    try {
        return Culture::Get(CurrentLanguageCode());
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not get current culture: {}", e.what()));
        return Culture::Invariant();
    }
}

bool LocalizationController::HasDailyPuzzleLevel(std::string_view levelId) const {
    // Must build the same key as LevelTerm does for a daily level. True does not promise any
    // words, since GetLevelWords returns an empty list for a term with empty text.
    return Package().TermExists(TermFormat::Format(WordsFormat, {DailyTermPrefix, levelId}));
}

}  // namespace pw
