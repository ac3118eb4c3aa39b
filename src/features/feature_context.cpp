/*
 * Looks the game controller up anew at each call, so callers move from the fallback objects to
 * live values once one exists.
 */
#include "features/feature_context.h"

#include "core/game_controller.h"
#include "core/game_settings.h"
#include "core/statistics.h"

namespace pw {

GameController* FeatureContext::Game() {
    return GameController::TryInstance();
}

const GameSettings& FeatureContext::Settings() {
    // Static because a reference is returned: the fallback must outlive the call.
    static const GameSettings defaults;
    GameController* game = Game();
    return game != nullptr ? game->GameSettings() : defaults;
}

const pw::Statistics& FeatureContext::Statistics() {
    static const pw::Statistics fresh;
    GameController* game = Game();
    return game != nullptr ? game->Statistics() : fresh;
}

bool FeatureContext::HasReachedLevel(int number) {
    // Number 5 needs 4 completed levels; number 1 passes with 0.
    return Statistics().CommonLevelsCompleted >= number - 1;
}

}  // namespace pw
