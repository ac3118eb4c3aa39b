/*
 * Derives an album's names, lock state and progress from its catalogue entry and saved progress,
 * storing nothing of its own. Completion and percentage both depend on the album being unlocked,
 * while the next level is looked up by the completed count alone.
 */
#include "core/album.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "core/level.h"
#include "core/localization_controller.h"
#include "core/term_format.h"
#include "platform/services/text.h"

namespace pw {

Album::Album(AlbumData albumData) : Info(std::move(albumData)) {}

std::string Album::LowerId() const {
    return ToLowerInvariant(std::string_view(Info.Id));
}

std::string Album::Name() const {
    LocalizationController* localization = LocalizationController::TryInstance();
    return localization != nullptr ? localization->GetAlbumTranslation(LowerId()) : std::string();
}

std::string Album::NameTerm() const {
    if (LocalizationController* localization = LocalizationController::TryInstance())
        return localization->GetAlbumTerm(LowerId());
    // Without a controller the term is still built from the lower-cased id, whereas Name gives an
    // empty string.
    return TermFormat::Format("albums/{0}", {LowerId()});
}

std::string Album::ShortNameTerm() const {
    if (LocalizationController* localization = LocalizationController::TryInstance())
        return localization->GetShortAlbumTerm(LowerId());
    return TermFormat::Format("albums/{0}-short", {LowerId()});
}

bool Album::Unlocked() const {
    // Released is tested first, so even a bought album is locked while it is not released.
    return Info.Released && (Info.Price == 0 || Progress.Unlocked);
}

bool Album::Completed() const {
    return Unlocked() && Progress.LevelsCompleted >= Info.LevelCount;
}

std::shared_ptr<Level> Album::NextLevel() const {
    // Completed levels run from 1 without gaps, so the count is also the next index: with 3
    // completed, Levels[3] is level 4.
    int index = Progress.LevelsCompleted;
    if (index < 0 || index >= static_cast<int>(Levels.size())) return nullptr;
    return Levels[index];
}

int Album::GetCompletedPercents() const {
    if (!Unlocked() || Info.LevelCount <= 0) return 0;
    // Rounding down keeps 100 for a finished album: 199 of 200 gives 99, not 100. The clamp covers
    // saved counts above LevelCount.
    double percents = std::floor(static_cast<double>(Progress.LevelsCompleted) * 100.0 /
                                 static_cast<double>(Info.LevelCount));
    return static_cast<int>(std::clamp(percents, 0.0, 100.0));
}

}  // namespace pw
