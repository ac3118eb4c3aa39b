#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "core/reward_type.h"
#include "platform/engine/singleton_component.h"
#include "platform/services/culture.h"

namespace pw {

class Level;
class Localization;

// The game's facade over the term tables: level word lists and letter sets, album names,
// reward lines, the current language and its culture.
class LocalizationController : public SingletonComponent<LocalizationController> {
public:
    static constexpr std::string_view WordsFormat = "_words/{0}-{1}";
    static constexpr std::string_view LettersFormat = "_letters/{0}-{1}";
    static constexpr std::string_view RewardJokeFormat = "rewardjokes/{0}";
    static constexpr std::string_view LevelWordsDelimeter = ",";
    static constexpr std::string_view DailyTermPrefix = "daily";

    std::string AlbumTermFormat = "albums/{0}";
    std::string ShortAlbumTermFormat = "albums/{0}-short";
    // When set by the scene, made the current language at creation.
    std::string ForceLanguageCode;

    // The package the facade reads; the process-wide one unless a test hands its own.
    void UsePackage(Localization& package) { _package = &package; }
    Localization& Package() const;

    const std::string& CurrentLanguageCode() const;
    static std::string_view DefaultLanguageCode() { return "en"; }

    std::vector<std::string> GetLevelWords(const Level& level) const;
    std::vector<std::string> GetLevelLetters(const Level& level) const;

    std::string GetAlbumTranslation(std::string_view id) const;
    std::string GetAlbumTerm(std::string_view id) const;
    std::string GetShortAlbumTerm(std::string_view id) const;
    std::string GetRewardJokeText(RewardType rewardType) const;

    // The culture of the current language, or the invariant one when the platform does not
    // know it (logged "Could not get current culture: ...").
    Culture GetCurrentCulture() const;
    // Whether the daily words term exists for the id, whatever its text.
    bool HasDailyPuzzleLevel(std::string_view levelId) const;

    // The term holding the level's words or letters ("_words/animals-3").
    static std::string LevelTerm(std::string_view format, const Level& level);
    // Splits a term's text at the delimiter, drops empty pieces, trims and upper-cases.
    static std::vector<std::string> SplitLevelText(std::string_view text);

    // The language code the in-progress files are named after: the registered facade's,
    // else the package's.
    static std::string ActiveLanguageCode();
    // The registered facade's culture, else the invariant one.
    static Culture ActiveCulture();
    // The registered facade's package, else the default one.
    static Localization& ActivePackage();

protected:
    void Awake() override;

private:
    std::vector<std::string> ReadLevelList(std::string_view format, const Level& level,
                                           std::string_view what) const;

    Localization* _package = nullptr;
};

}  // namespace pw
