#pragma once

#include <utility>

#include "core/game_controller.h"

namespace pw {

// Puts one part of the player's state on the controller as a loaded save would
// hold it, leaving the rest as it is.
template <class Edit>
void EditGameSave(GameController& game, Edit edit) {
    GameSave save = game.GameSave();
    edit(save);
    game.RestoreGameSave(save);
}

template <class Edit>
void EditStatistics(GameController& game, Edit edit) {
    Statistics statistics = game.Statistics();
    edit(statistics);
    game.RestoreStatistics(statistics);
}

template <class Edit>
void EditSettings(GameController& game, Edit edit) {
    GameSettings settings = game.GameSettings();
    edit(settings);
    game.SetSettings(std::move(settings));
}

inline void SetCoins(GameController& game, int coins) {
    EditGameSave(game, [coins](GameSave& save) { save.Coins = coins; });
}

inline void SetCommonLevelsCompleted(GameController& game, int levels) {
    EditStatistics(game,
                   [levels](Statistics& statistics) { statistics.CommonLevelsCompleted = levels; });
}

}  // namespace pw
