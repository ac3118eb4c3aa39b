/*
 * Builds one of two title forms and upper-cases both with the invariant culture, so the game
 * language affects the daily date's pattern but not the casing.
 */
#include "core/level_title.h"

#include <fmt/format.h>

#include "core/album.h"
#include "core/level.h"
#include "core/localization_controller.h"
#include "platform/engine/clock.h"
#include "platform/services/culture.h"

namespace pw {

std::string LevelTitle(const Level& level) {
    if (!level.IsDailyPuzzle) {
        // A level without an album is given an empty name.
        std::string name = level.Album != nullptr ? level.Album->Name() : std::string();
        return Culture::Invariant().ToUpper(fmt::format("{} {}", name, level.Number));
    }
    Culture culture = LocalizationController::ActiveCulture();
    DateTime today = Clock::Today();
    return Culture::Invariant().ToUpper(
        culture.FormatMonthDay(today.Year(), today.Month(), today.Day()));
}

}  // namespace pw
