/*
 * Checks how text for puzzle levels, albums and reward jokes is looked up and shaped by the
 * current language. The static split function is tested alone, and then through the word and
 * letter lookups that depend on it. Most cases read through the fixture's Localization controller,
 * which draws its terms from Package, so switching the language or adding terms on Package changes
 * what the controller returns. The last case builds its own package, scene and controller, because
 * there the order of setup and activation is what is being tested.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/level.h"
#include "core/localization_controller.h"
#include "core_test_fixture.h"
#include "support/log_capture.h"

namespace pw {
namespace {

class LocalizationControllerTest : public CoreTest {};

using Pieces = std::vector<std::string>;

TEST(SplitLevelTextTest, TrimsUpperCasesAndDropsOnlyEmptyPieces) {
    // The text splits into " cat ", "" and " big dog ". The empty piece goes before trimming, and
    // the blank inside "big dog" stays.
    EXPECT_EQ(LocalizationController::SplitLevelText(" cat ,, big dog "),
              (Pieces{"CAT", "BIG DOG"}));
    // A piece of blanks survives the split and becomes an empty word.
    EXPECT_EQ(LocalizationController::SplitLevelText("cat,  ,dog"), (Pieces{"CAT", "", "DOG"}));
    EXPECT_EQ(LocalizationController::SplitLevelText(",,"), Pieces{});
    // Upper casing goes beyond ASCII, as ä becomes Ä, but ß keeps its form rather than growing to
    // SS, so the letter count is unchanged.
    EXPECT_EQ(LocalizationController::SplitLevelText("straße,äpfel"), (Pieces{"STRAßE", "ÄPFEL"}));
    EXPECT_EQ(LocalizationController::SplitLevelText("x-ray\t"), Pieces{"X-RAY"});
}

TEST_F(LocalizationControllerTest, ReadsWordsAndLettersOfALevel) {
    auto album = MakeAlbum("Animals", 3);
    const Level& level = *album->Levels[1];
    EXPECT_EQ(Localization->GetLevelWords(level), (Pieces{"BIG DOG", "CAT"}));
    // Letter pieces run in the same order as the words. GIBDOGZ holds the six letters of BIG DOG
    // without its space, plus a spare Z.
    EXPECT_EQ(Localization->GetLevelLetters(level), (Pieces{"GIBDOGZ", "TCAXQE"}));
}

TEST_F(LocalizationControllerTest, DailyLevelsReadTheDailyTerms) {
    auto daily = Level::NewDailyPuzzleLevel("1225");
    EXPECT_EQ(Localization->GetLevelWords(*daily), Pieces{"TREE"});
    EXPECT_EQ(Localization->GetLevelLetters(*daily), Pieces{"ERTEXS"});
}

TEST_F(LocalizationControllerTest, MissingOrEmptyTermsWarnAndGiveNothing) {
    LogCapture log;
    auto empty = Level::NewDailyPuzzleLevel("0101");  // words term exists but is empty
    EXPECT_TRUE(Localization->GetLevelWords(*empty).empty());
    EXPECT_TRUE(log.HasWarning("Could not find words for level 0101"));
    EXPECT_TRUE(Localization->GetLevelLetters(*empty).empty());
    EXPECT_TRUE(log.HasWarning("Could not find letters for level 0101"));
}

TEST_F(LocalizationControllerTest, FollowsTheCurrentLanguage) {
    auto album = MakeAlbum("Animals", 2);
    // The album exists before the switch, so the German words below show that text is looked up at
    // call time and not stored in the level.
    ASSERT_TRUE(Package.SetCurrentLanguageCode("de"));
    EXPECT_EQ(Localization->CurrentLanguageCode(), "de");
    EXPECT_EQ(Localization->GetLevelWords(*album->Levels[1]), (Pieces{"KATZE", "HUND"}));
    EXPECT_EQ(Localization->GetAlbumTranslation("animals"), "Tiere");
    EXPECT_EQ(LocalizationController::DefaultLanguageCode(), "en");
}

TEST_F(LocalizationControllerTest, AlbumNamesAndTerms) {
    EXPECT_EQ(Localization->GetAlbumTranslation("animals"), "Animals");
    EXPECT_EQ(Localization->GetAlbumTerm("animals"), "albums/animals");
    EXPECT_EQ(Localization->GetShortAlbumTerm("animals"), "albums/animals-short");
    // The format is read on each call, and {0} is where the album id goes.
    Localization->AlbumTermFormat = "collections/{0}/name";
    EXPECT_EQ(Localization->GetAlbumTerm("animals"), "collections/animals/name");
}

TEST_F(LocalizationControllerTest, EmptyAlbumIdsWarn) {
    LogCapture log;
    EXPECT_EQ(Localization->GetAlbumTranslation(""), "");
    EXPECT_EQ(Localization->GetAlbumTerm(""), "");
    EXPECT_EQ(Localization->GetShortAlbumTerm(""), "");
    // A count of exactly one also shows that the translation lookup stops at its own check. Had it
    // gone on to build a term from the empty id, the term warning below would be counted twice.
    EXPECT_EQ(log.CountWarnings("Trying to get album translation with empty id"), 1);
    EXPECT_EQ(log.CountWarnings("Trying to get album term with empty id"), 1);
    EXPECT_EQ(log.CountWarnings("Trying to get short album term with empty id"), 1);
}

TEST_F(LocalizationControllerTest, RewardJokesUseTheLowerCasedTypeName) {
    EXPECT_EQ(Localization->GetRewardJokeText(RewardType::RevealWordHints), "Words for free!");
    EXPECT_EQ(Localization->GetRewardJokeText(RewardType::Coins), "Money talks!");
    EXPECT_EQ(Localization->GetRewardJokeText(RewardType::RemoveLetterHints), "");
}

TEST_F(LocalizationControllerTest, DailyLevelExistsWhenItsWordsTermExists) {
    EXPECT_TRUE(Localization->HasDailyPuzzleLevel("1225"));
    // A true result therefore does not promise any words, since GetLevelWords returns an empty
    // list for 0101.
    EXPECT_TRUE(Localization->HasDailyPuzzleLevel("0101"));  // empty text still counts
    EXPECT_FALSE(Localization->HasDailyPuzzleLevel("0102"));
}

TEST_F(LocalizationControllerTest, CurrentCultureFallsBackToInvariant) {
    EXPECT_EQ(Localization->GetCurrentCulture().Name(), "en");
    Package.AddTerms("qqq", {{"albums/animals", "?"}});
    ASSERT_TRUE(Package.SetCurrentLanguageCode("qqq"));
    // Capturing starts after the language switch, so the single warning counted below comes from
    // the culture lookup.
    LogCapture log;
    Culture culture = Localization->GetCurrentCulture();
    EXPECT_TRUE(culture.IsInvariant());
    EXPECT_EQ(log.CountWarnings("Could not get current culture: "), 1);
}

TEST(LocalizationControllerStartTest, ForcedLanguageIsMadeCurrentAtCreation) {
    pw::Localization package;
    package.LoadFrom(CoreFixture("i18n"));
    package.SetCurrentLanguageCode("en");
    TestScene scene;
    GameObject& object = scene.Create("Localization");
    // The object stays inactive while the package and the forced code are set, so both are in
    // place when activation starts the controller.
    object.SetActive(false);
    auto& controller = object.AddComponent<LocalizationController>();
    controller.UsePackage(package);
    controller.ForceLanguageCode = "de";
    object.SetActive(true);
    EXPECT_EQ(package.CurrentLanguageCode(), "de");
    EXPECT_EQ(LocalizationController::Instance(), &controller);
}

}  // namespace
}  // namespace pw
