/*
 * Numbers the full screens and gives each its name as static text that callers need not free.
 */
#pragma once

namespace pw {

// The full screens of the game.
enum class ScreenNames {
    MainMenu = 0,
    Shop = 1,
    Game = 2,
    Album = 3,
    LevelCompleted = 4,
};

inline const char* ToString(ScreenNames id) {
    switch (id) {
        case ScreenNames::MainMenu:
            return "MainMenu";
        case ScreenNames::Shop:
            return "Shop";
        case ScreenNames::Game:
            return "Game";
        case ScreenNames::Album:
            return "Album";
        case ScreenNames::LevelCompleted:
            return "LevelCompleted";
    }
    // Reached only by a number cast to ScreenNames that matches no listed screen.
    return "Unknown";
}

}  // namespace pw
