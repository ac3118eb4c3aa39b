/*
 * Translates between the game's runtime objects and two kinds of storage: key-value entries for
 * economy, statistics and album progress, and one JSON document per level in progress. LoadContent
 * builds the albums and levels and fills in stored progress, and SaveAlbums later writes that same
 * list back. The key-value setters only hand values to the storage; CommitChanges has to follow to
 * commit them. Damaged statistics or level saves are logged and replaced by a fresh start, while
 * an error in SaveLevel reaches the caller.
 */
#include "persistence/game_repository.h"

#include <fmt/format.h>

#include <exception>
#include <stdexcept>
#include <utility>

#include "core/album.h"
#include "core/content_data.h"
#include "core/game_settings.h"
#include "core/level.h"
#include "core/level_save.h"
#include "persistence/json_utils.h"
#include "persistence/level_save_document.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/services/common_logger.h"
#include "platform/services/file_utils.h"
#include "platform/services/json.h"

namespace pw {
namespace {

// The statistics members by name, in document order.
struct StatisticsMember {
    const char* Name;
    // A pointer to member, which lets one table drive both the writer and the reader.
    int Statistics::*Field;
};

// The names are the keys in the stored document. Renaming one makes the reader skip the value
// saved under the old name, so that count starts from its default again.
constexpr StatisticsMember StatisticsMembers[] = {
    {"HintsUsed", &Statistics::HintsUsed},
    {"LevelsCompleted", &Statistics::LevelsCompleted},
    {"CommonLevelsCompleted", &Statistics::CommonLevelsCompleted},
    {"DailyPuzzlesCompleted", &Statistics::DailyPuzzlesCompleted},
    {"RevealLetterHintsCollected", &Statistics::RevealLetterHintsCollected},
    {"RemoveLetterHintsCollected", &Statistics::RemoveLetterHintsCollected},
    {"RevealWordHintsCollected", &Statistics::RevealWordHintsCollected},
};

int StartingAmount(const GameSettings& settings, HintType hintType) {
    // Settings without an entry for the hint give no free hints of it.
    const HintData* data = settings.GetHintData(hintType);
    return data != nullptr ? data->StartingAmount : 0;
}

}  // namespace

GameRepository::GameRepository(std::unique_ptr<IGameStorage> gameStorage, Services services)
    : _gameStorage(std::move(gameStorage)), _services(std::move(services)) {}

std::unique_ptr<GameRepository> GameRepository::OverPreferences(Services services) {
    return std::make_unique<GameRepository>(std::make_unique<PreferencesGameStorage>(),
                                            std::move(services));
}

std::string GameRepository::AlbumKey(const char* format, const std::string& albumId) {
    // The format arrives as a parameter, so it can only be checked at run time.
    // "album-unlocked-{0}" with the id "cats" gives "album-unlocked-cats".
    return fmt::format(fmt::runtime(fmt::string_view(format)), albumId);
}

void GameRepository::LoadContent(const ContentData& contentData) {
    // Filled aside and moved into _albums at the end, so an exception on the way leaves the
    // previous list in place.
    std::vector<std::shared_ptr<Album>> albums;
    for (const AlbumData& data : contentData.Albums) {
        auto album = std::make_shared<Album>(data);
        // Level numbers start at 1; a LevelCount of 0 gives an album without levels.
        for (int number = 1; number <= data.LevelCount; ++number) {
            album->Levels.push_back(Level::NewCommonLevel(album.get(), number));
        }
        LoadAlbumProgress(*album);
        // Moves the shared pointer, not the album, so the address handed to the levels above stays
        // valid.
        albums.push_back(std::move(album));
    }
    _albums = std::move(albums);
}

GameSave GameRepository::GetGameSave(const GameSettings& settings) {
    int coins = _gameStorage->GetInt(GameSaveCoinsKey, NeverStoredCoins, false);
    // A stored 0 is a real balance and stays 0; only the -1 marker brings the starting coins. As
    // nothing is stored here, the callback runs again on the next read until SetGameSave has
    // stored a balance.
    if (coins == NeverStoredCoins) {
        coins = settings.StartingCoins;
        if (_services.OnStartingCoinsReceived) _services.OnStartingCoinsReceived(coins);
    }
    int rewardsReceived = _gameStorage->GetInt(GameSaveRewardsReceivedKey, 0, false);
    // The starting amount is only the default for a missing key, so a player who used up these
    // hints does not get them back.
    int revealLetterHints = _gameStorage->GetInt(
        GameSaveRevealLetterHintsKey, StartingAmount(settings, HintType::RevealLetter), false);
    int removeLetterHints = _gameStorage->GetInt(
        GameSaveRemoveLetterHintsKey, StartingAmount(settings, HintType::RemoveLetter), false);
    int revealWordHints = _gameStorage->GetInt(
        GameSaveRevealWordHintsKey, StartingAmount(settings, HintType::RevealWord), false);
    return GameSave(rewardsReceived, coins, revealLetterHints, removeLetterHints, revealWordHints);
}

void GameRepository::SetGameSave(const GameSave* gameSave) {
    if (gameSave == nullptr) return;
    _gameStorage->SetInt(GameSaveRewardsReceivedKey, gameSave->RewardsReceived, false);
    _gameStorage->SetInt(GameSaveCoinsKey, gameSave->Coins, false);
    _gameStorage->SetInt(GameSaveRevealLetterHintsKey, gameSave->RevealLetterHints, false);
    _gameStorage->SetInt(GameSaveRemoveLetterHintsKey, gameSave->RemoveLetterHints, false);
    _gameStorage->SetInt(GameSaveRevealWordHintsKey, gameSave->RevealWordHints, false);
}

bool GameRepository::CommitChanges() {
    return _gameStorage->CommitChanges();
}

std::string GameRepository::StatisticsToJson(const Statistics& statistics) {
    SaveMap document;
    for (const StatisticsMember& member : StatisticsMembers) {
        document.emplace_back(member.Name, statistics.*member.Field);
    }
    return JSONUtils::ConvertToJsonString(document, false);
}

Statistics GameRepository::StatisticsFromJson(const std::string& text,
                                              std::vector<std::string>* damagedMembers) {
    Json document = Json::Parse(text);
    // Valid JSON may still be an array or a plain number, which has no members to read.
    if (!document.IsObject()) {
        throw std::runtime_error("The statistics document is not a JSON object");
    }
    Statistics statistics;
    for (const StatisticsMember& member : StatisticsMembers) {
        // An absent member keeps its default and is not reported as damaged.
        if (!document.Has(member.Name)) continue;
        // A member that is not a whole number costs only itself.
        std::optional<int> value = document[member.Name].AsExactInt();
        // If HintsUsed were 2.5, it would keep its default and be reported, while the other
        // members are still read.
        if (value) {
            statistics.*member.Field = *value;
        } else if (damagedMembers != nullptr) {
            damagedMembers->push_back(
                fmt::format("{} is {}", member.Name, document[member.Name].ClippedText()));
        }
    }
    return statistics;
}

Statistics GameRepository::LoadStatistics() {
    try {
        std::string text = _gameStorage->GetString(StatisticsKey, "", false);
        // Empty text means nothing was stored. It returns before the reader, which accepts only a
        // JSON object, so a first start is not treated as damage.
        if (text.empty()) return Statistics{};
        std::vector<std::string> damaged;
        Statistics statistics = StatisticsFromJson(text, &damaged);
        for (const std::string& member : damaged) {
            CommonLogger::LogWarn(fmt::format(
                "Could not load statistics: {}, not a whole number in range", member));
        }
        // One copy covers all damaged members. It is taken now because the next SaveStatistics
        // replaces the document, defaults included.
        if (!damaged.empty()) _gameStorage->KeepDamagedCopy();
        return statistics;
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load statistics: {}", e.what()));
        _gameStorage->KeepDamagedCopy();
        return Statistics{};
    }
}

void GameRepository::SaveStatistics(const Statistics* statistics) {
    if (statistics == nullptr) return;
    try {
        // The text is complete before SetString is called, so a failed conversion leaves the
        // stored document untouched.
        _gameStorage->SetString(StatisticsKey, StatisticsToJson(*statistics), false);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not save statistics: {}", e.what()));
    }
}

void GameRepository::LoadAlbumProgress(Album& album) {
    const std::string& id = album.Id();
    // An album with nothing stored reads as locked, with no levels completed and no last-played
    // date.
    album.Progress.Unlocked = _gameStorage->GetBool(AlbumKey(AlbumUnlockedKey, id), false, false);
    album.Progress.LevelsCompleted =
        _gameStorage->GetInt(AlbumKey(AlbumLevelsCompletedKey, id), 0, false);
    album.Progress.LastPlayedAt =
        _gameStorage->GetDateTime(AlbumKey(AlbumLastPlayedAtKey, id), std::nullopt, false);
}

void GameRepository::SaveAlbumProgress(const Album* album) {
    if (album == nullptr) return;
    const std::string& id = album->Id();
    _gameStorage->SetBool(AlbumKey(AlbumUnlockedKey, id), album->Progress.Unlocked, false);
    _gameStorage->SetInt(AlbumKey(AlbumLevelsCompletedKey, id), album->Progress.LevelsCompleted,
                         false);
    // Without a date nothing is written under this key, so a stored one survives.
    if (album->Progress.LastPlayedAt) {
        _gameStorage->SetDateTime(AlbumKey(AlbumLastPlayedAtKey, id), *album->Progress.LastPlayedAt,
                                  false);
    }
}

void GameRepository::SaveAlbums() {
    for (const auto& album : _albums)
        SaveAlbumProgress(album.get());
}

std::unique_ptr<LevelSave> GameRepository::GetLevelSave(Level* level) {
    if (level == nullptr) return nullptr;
    // Whatever throws below, be it reading, parsing or deleting, ends in the handler, and the
    // level is treated as having no save.
    try {
        std::string path = level->SavePath();
        if (!FileUtils::Exists(path)) return nullptr;
        Json document = Json::Parse(FileUtils::ReadAllText(path));
        // An id made of month and day, such as 0314, returns every year, so the id alone cannot
        // tell whether a save belongs to this puzzle. The full date in the document decides.
        if (level->IsDailyPuzzle && level->Date) {
            std::string made = level->Date->ToString("yyyyMMdd");
            if (document["date"].AsString() != made) {
                // Another day's puzzle with the same id: it starts fresh, and
                // its files go so that they never come back.
                CommonLogger::Log(fmt::format("Starting daily puzzle {} fresh: its save is from {}",
                                              level->Id, document["date"].AsString()));
                FileUtils::Delete(path);
                // This temporary save exists only to supply the path of the scratch image, which
                // has to go along with its document.
                std::string texture = LevelSave(*level).TextureSavePath();
                if (FileUtils::Exists(texture)) FileUtils::Delete(texture);
                return nullptr;
            }
        }
        return LevelSaveDocument::Read(*level, document);
    } catch (const std::exception& e) {
        CommonLogger::LogWarn(fmt::format("Could not load level save: {}", e.what()));
        return nullptr;
    }
}

void GameRepository::SaveLevel(Level* level) {
    if (level == nullptr || level->Progress == nullptr) return;
    // The whole text is ready before the file is touched, so a conversion error cannot harm the
    // earlier save.
    std::string text = JSONUtils::ConvertToJsonString(
        LevelSaveDocument::Write(*level->Progress, level->IsDailyPuzzle), false);
    // Through a temporary file and a rename: a killed process or a full disk
    // leaves the previous document whole.
    FileUtils::WriteFileAtomically(level->SavePath(), text);
    // Runs after the document is written: if that write throws, the earlier scratch image stays as
    // well.
    LevelSaveDocument::SaveScratchTexture(*level->Progress);
}

std::shared_ptr<Level> GameRepository::GetCurrentDailyPuzzleLevel() {
    // Read once, so both ids describe the same day even when midnight passes during the call.
    DateTime today = Clock::Today();
    std::string fullDate = today.ToString("yyyyMMdd");
    std::string monthAndDay = today.ToString("MMdd");
    const auto& hasLevel = _services.HasDailyPuzzleLevel;
    // Calling an empty std::function would throw, so a missing service means no daily level.
    if (!hasLevel) return nullptr;
    if (hasLevel(fullDate)) return Level::NewDailyPuzzleLevel(fullDate);
    if (hasLevel(monthAndDay)) return Level::NewDailyPuzzleLevel(monthAndDay);
    return nullptr;
}

}  // namespace pw
