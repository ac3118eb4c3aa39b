#include "app/autoplay/progress_seed.h"

#include <filesystem>
#include <memory>

#include "core/album.h"
#include "core/content_data.h"
#include "core/game_save.h"
#include "core/statistics.h"
#include "features/legal_repository.h"
#include "features/tutorial_repository.h"
#include "persistence/game_repository.h"
#include "persistence/preferences_game_storage.h"
#include "platform/engine/clock.h"
#include "platform/services/preferences_store.h"

namespace pw {

bool SeedProgress(const std::string& dataDir, const ProgressSeed& seed) {
    // The run log is open in the folder by now: saves are what make it played.
    std::error_code error;
    std::filesystem::create_directories(dataDir, error);
    if (error || std::filesystem::exists(
                     std::filesystem::path(dataDir) / PreferencesStore::FileName, error)) {
        return false;
    }
    auto storage = [] { return std::make_unique<PreferencesGameStorage>(); };
    // It only writes: no balance is read, so nothing is reported, and no daily level.
    GameRepository repository(storage(), GameRepository::Services{});
    repository.LoadContent(ContentData::LoadDefault());
    Statistics statistics;
    statistics.CommonLevelsCompleted = seed.LevelsCompleted;
    statistics.LevelsCompleted = seed.LevelsCompleted;
    repository.SaveStatistics(&statistics);
    GameSave save(0, seed.Coins, 3, 3, 3);
    repository.SetGameSave(&save);
    for (const auto& album : repository.GetAlbums()) {
        if (!seed.Album || album->Id() != *seed.Album) continue;
        album->Progress.Unlocked = true;
        album->Progress.LevelsCompleted = 0;
        album->Progress.LastPlayedAt = Clock::Now();
        repository.SaveAlbumProgress(album.get());
    }
    LegalRepository legal(storage());
    legal.AcceptTerms();
    legal.MarkAskedAboutConsent();
    TutorialRepository(storage()).SetAlbumsTipShown();
    repository.CommitChanges();
    // The game reads the folder afresh, as a new launch does.
    PreferencesStore::ResetDefault();
    return true;
}

}  // namespace pw
