#pragma once

#include <optional>
#include <string>

namespace pw {

class Localization;

// The player's choice of game language. It is remembered apart from the saves,
// which are kept per language, and applied at start; a choice for one run (the
// command line) wins over it, and without either the system's language stays.
// Choosing another language does not switch on the spot: the game is launched
// again in it, so every part (texts, words, saves, dates) changes together and
// the running language's progress is saved under its own name first.
class LanguageSetting {
public:
    static constexpr const char* Key = "GameLanguageKey";

    static std::optional<std::string> Stored();
    // Makes the stored or the one-run language current in the package.
    static void ApplyAtStart(Localization& package, const std::optional<std::string>& oneRun);
    // Remembers a shipped language and asks for the relaunch; false (nothing
    // changes) for the current language or one that does not ship.
    static bool Choose(Localization& package, const std::string& code);
    // The language to relaunch in, once; the frame loop asks every frame.
    static std::optional<std::string> TakeRelaunch();

private:
    static inline std::optional<std::string> _relaunch;
};

}  // namespace pw
