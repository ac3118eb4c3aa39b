/*
 * Walks the tutorial controller through its stages by calling its event methods directly, from the
 * loading screen through scratching and typing to victory, and then checks the one-time tips. The
 * current stage belongs to one controller object, while reported stages and shown tips are kept in
 * the preferences. A second controller in the same scene therefore behaves like a new run of the
 * same installation. Several tests use this to replay the lesson, and seed the random generator
 * where the lesson's course depends on a draw.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "core/album.h"
#include "core/album_data.h"
#include "core/analytics.h"
#include "core/hint_data.h"
#include "core/level.h"
#include "core/level_save.h"
#include "core/word.h"
#include "features/tutorial_controller.h"
#include "features/tutorial_repository.h"
#include "features_test_env.h"
#include "platform/engine/random.h"
#include "support/fake_analytics_sdk.h"
#include "support/game_state.h"

namespace pw {
namespace {

// Makes one tile per entry in letters, with its position as the index. Callers put the word's own
// letters first and the spare ones after them; the highlighting test relies on that order.
Word MakeWord(const std::u32string& value, const std::u32string& letters, int index) {
    std::vector<KeyboardLetter> tiles;
    for (std::size_t i = 0; i < letters.size(); ++i)
        tiles.emplace_back(letters[i], static_cast<int>(i));
    return Word(value, std::move(tiles), index);
}

AlbumData AlbumInfo(const std::string& id, bool tutorial) {
    AlbumData data;
    data.Id = id;
    data.IsTutorialAlbum = tutorial;
    return data;
}

// A release build's analytics into a recording SDK, a tutorial album whose first level
// is the lesson ("ICE CREAM" and "DOG", each with spare tiles), an ordinary album, and
// a daily level of three words.
class TutorialTest : public FeatureTest {
protected:
    void SetUp() override {
        FeatureTest::SetUp();
        Analytics::SetDebugBuild(false);
        Lesson = Level::NewCommonLevel(&TutorialAlbum, 1);
        Lesson->Words = {MakeWord(U"ICE CREAM", U"ICECREAMXYZ", 0), MakeWord(U"DOG", U"DOGAB", 1)};
        // Creates the Progress object that the completion test later writes its star count into,
        // so it has to happen before such a test body runs.
        Lesson->NewProgress();
        AlbumLevel = Level::NewCommonLevel(&Animals, 1);
        Daily = Level::NewDailyPuzzleLevel("20261223");
        Daily->IsDailyPuzzle = true;
        Daily->Words = {MakeWord(U"SUN", U"SUNAB", 0), MakeWord(U"SEA", U"SEAXY", 1),
                        MakeWord(U"SAND", U"SANDQ", 2)};
        // Selecting the first word makes it visible when the daily tip moves the selection to the
        // last one.
        Daily->Words[0].IsSelected = true;
        Tutorial = &Scene->Add<TutorialController>("Tutorial");
        Scene->RunFrame();  // Start reports the loading screen
    }
    void TearDown() override {
        FeatureTest::TearDown();
        // Undoes the static switch made in SetUp, which would otherwise carry over into later
        // tests.
        Analytics::SetDebugBuild(true);
    }

    // Matches the two ends of the event id and ignores whatever stands between them. The colon in
    // the suffix keeps a stage from being counted when its name merely ends like the wanted one.
    int StageEvents(TutorialStage stage) const {
        std::string suffix = ":" + std::string(Analytics::TutorialStageName(stage));
        return static_cast<int>(std::count_if(
            Sdk.Designs.begin(), Sdk.Designs.end(), [&](const FakeAnalyticsSdk::Design& d) {
                return d.EventId.starts_with("Tutorial:") && d.EventId.ends_with(suffix);
            }));
    }

    // Plays the lesson up to the keyboard stage.
    void ScratchThrough() {
        Tutorial->OnPlayLevel(Lesson);
        // The first report moves ScratchToReveal to ScratchMore, the second moves on to
        // TapOnKeyboard.
        Tutorial->OnReachedScratchThreshold();
        Tutorial->OnReachedScratchThreshold();
    }

    // A seed whose first lesson draw gives `value`.
    static std::uint32_t SeedDrawing(int value) {
        for (std::uint32_t seed = 1;; ++seed) {
            Random::Seed(seed);
            if (Random::Range(0, 2) == value) return seed;
        }
    }

    FakeAnalyticsSdk Sdk;
    // The levels are given the addresses of these albums. Declared before the level pointers, the
    // albums are destroyed after them.
    Album TutorialAlbum{AlbumInfo("Tutorial", true)};
    Album Animals{AlbumInfo("Animals", false)};
    std::shared_ptr<Level> Lesson;
    std::shared_ptr<Level> AlbumLevel;
    std::shared_ptr<Level> Daily;
    TutorialController* Tutorial = nullptr;
};

TEST_F(TutorialTest, TheLessonStartsOnceAndHighlightsEachWordsLetters) {
    EXPECT_EQ(StageEvents(TutorialStage::LoadingScreen), 1);
    // A level from an ordinary album is declined and leaves the stage where it was.
    EXPECT_FALSE(Tutorial->OnPlayLevel(AlbumLevel));
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::LoadingScreen);

    EXPECT_TRUE(Tutorial->OnPlayLevel(Lesson));
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::ScratchToReveal);
    // "ICE CREAM" has eight letters: the space is not typed.
    const std::vector<std::pair<int, std::size_t>> highlighted = {{0, 8}, {1, 3}};
    for (const auto& [wordIndex, count] : highlighted) {
        const Word& word = Lesson->Words[static_cast<std::size_t>(wordIndex)];
        for (std::size_t i = 0; i < word.KeyboardLetters.size(); ++i) {
            // For "ICE CREAM" tiles 0 to 7 must be lit and the spares 8 to 10 dark; for "DOG"
            // tiles 0 to 2 are lit and 3 and 4 dark.
            EXPECT_EQ(word.KeyboardLetters[i].HighlightedByTutorial, i < count)
                << "word " << wordIndex << " tile " << i;
        }
    }

    // Clearing the marks by hand would expose a second highlighting. Playing the lesson again is
    // still accepted, but it neither restarts the stages nor lights the tiles.
    for (Word& word : Lesson->Words)
        for (KeyboardLetter& tile : word.KeyboardLetters)
            tile.HighlightedByTutorial = false;
    Tutorial->OnReachedScratchThreshold();
    EXPECT_TRUE(Tutorial->OnPlayLevel(Lesson));
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::ScratchMore);
    EXPECT_FALSE(Lesson->Words[0].KeyboardLetters[0].HighlightedByTutorial);
}

TEST_F(TutorialTest, ScratchThresholdsLeadToTheKeyboardAndThenOnlyRender) {
    Tutorial->OnPlayLevel(Lesson);
    // The third report finds the keyboard stage already reached and must not move past it.
    const TutorialStage expected[] = {TutorialStage::ScratchMore, TutorialStage::TapOnKeyboard,
                                      TutorialStage::TapOnKeyboard};
    for (TutorialStage stage : expected) {
        Tutorial->OnReachedScratchThreshold();
        EXPECT_EQ(Tutorial->CurrentStage(), stage);
    }
}

TEST_F(TutorialTest, TheFirstLetterPicksTheShortOrTheFullLesson) {
    struct Branch {
        int draw;
        TutorialStage stage;
        const char* dimension;
    };
    // A draw of 1 goes straight to typing, while 0 puts the removal of a letter before it. The
    // choice is also sent to analytics as a dimension.
    const Branch branches[] = {{1, TutorialStage::TypeTheWord, "fasttutorial"},
                               {0, TutorialStage::TapToRemove, "fulltutorial"}};
    for (const Branch& branch : branches) {
        // A fresh controller for each branch, because one that has left the loading screen would
        // not start the lesson again.
        auto& tutorial = Scene->Add<TutorialController>("Lesson");
        tutorial.OnPlayLevel(Lesson);
        tutorial.OnReachedScratchThreshold();
        tutorial.OnReachedScratchThreshold();
        // Seeding directly before the first letter makes the controller's own draw the one that
        // was searched for.
        Random::Seed(SeedDrawing(branch.draw));
        tutorial.OnLetterPlaced();
        EXPECT_EQ(tutorial.CurrentStage(), branch.stage);
        ASSERT_FALSE(Sdk.Dimension01.empty());
        EXPECT_EQ(Sdk.Dimension01.back(), branch.dimension);
        // Later letters do not draw again.
        tutorial.OnLetterPlaced();
        EXPECT_EQ(tutorial.CurrentStage(), branch.stage);
    }
}

TEST_F(TutorialTest, FullLessonRemovesALetterThenTypesWithWrongWordsInBetween) {
    ScratchThrough();
    Random::Seed(SeedDrawing(0));
    Tutorial->OnLetterPlaced();
    ASSERT_EQ(Tutorial->CurrentStage(), TutorialStage::TapToRemove);
    // What a click on a board letter does depends on the stage: here it completes the removal
    // step, and further down it leads from WrongWord back to typing.
    Tutorial->OnBoardLetterClicked();
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::TypeTheWord);

    // The level passed in decides, not the current stage: a wrong word in another level is
    // ignored.
    Tutorial->OnWrongWord(*AlbumLevel);
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::TypeTheWord) << "not the lesson level";
    Tutorial->OnWrongWord(*Lesson);
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::WrongWord);
    Tutorial->OnBoardLetterClicked();
    EXPECT_EQ(Tutorial->CurrentStage(), TutorialStage::TypeTheWord);

    EXPECT_EQ(StageEvents(TutorialStage::TypeTheWord), 1)
        << "a stage is reported once per installation";
    EXPECT_EQ(StageEvents(TutorialStage::WrongWord), 1);
    // The keys are spelled out here, so a change to the stored format makes this test fail.
    EXPECT_EQ(PreferencesStore::Default().GetInt("tutorial-stage-finished-5"), 1);
    EXPECT_EQ(PreferencesStore::Default().GetInt("tutorial-stage-finished-4"), 1);
}

TEST_F(TutorialTest, StagesReportedInAnEarlierRunAreNotReportedAgain) {
    ScratchThrough();
    // Shares the preferences with the first controller but begins at its own first stage, as after
    // a restart.
    auto& relaunched = Scene->Add<TutorialController>("Relaunched");
    // Runs the new controller's Start, which is where the loading screen would be reported a
    // second time.
    Scene->RunFrame();
    relaunched.OnPlayLevel(Lesson);
    EXPECT_EQ(relaunched.CurrentStage(), TutorialStage::ScratchToReveal);
    EXPECT_EQ(StageEvents(TutorialStage::LoadingScreen), 1);
    EXPECT_EQ(StageEvents(TutorialStage::ScratchToReveal), 1);
}

TEST_F(TutorialTest, CompletionExplainsTheStarsOnlyWhenSomeAreLeft) {
    struct Case {
        int remainingStars;
        TutorialStage afterCompletion;
    };
    // With 2 stars left the explanation comes before Victory. With 0 it is skipped, and the later
    // call to OnShownStarsExplanation leaves Victory in place.
    const Case cases[] = {{2, TutorialStage::StarsExplanation}, {0, TutorialStage::Victory}};
    for (const Case& c : cases) {
        auto& tutorial = Scene->Add<TutorialController>("Lesson");
        tutorial.OnPlayLevel(Lesson);
        // Both cases share the one lesson level, so the star count is set anew before completion
        // reads it.
        Lesson->Progress->RemainingStars = c.remainingStars;
        tutorial.OnCompleteLevel(*AlbumLevel);
        EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::ScratchToReveal);
        tutorial.OnCompleteLevel(*Lesson);
        EXPECT_EQ(tutorial.CurrentStage(), c.afterCompletion);
        tutorial.OnShownStarsExplanation();
        EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::Victory);
        tutorial.OnNextLevel(*Lesson);
        EXPECT_EQ(tutorial.CurrentStage(), TutorialStage::Next);
    }
}

TEST_F(TutorialTest, TheFirstDailyPuzzleSelectsItsLastWordForTheTip) {
    // The result is false because a daily puzzle is not the lesson, yet the call still handles the
    // tip and stores its flag.
    EXPECT_FALSE(Tutorial->OnPlayLevel(Daily));
    EXPECT_EQ(PreferencesStore::Default().GetInt(TutorialRepository::DailyPuzzleTipShownKey), 1);
    std::vector<bool> selected;
    for (const Word& word : Daily->Words)
        selected.push_back(word.IsSelected);
    // The selection moves from index 0 to index 2, so exactly one word stays selected.
    EXPECT_EQ(selected, (std::vector<bool>{false, false, true}));

    // Abandoned or not, the tip was had: the next daily puzzle keeps its selection.
    auto next = Level::NewDailyPuzzleLevel("20261224");
    next->IsDailyPuzzle = true;
    next->Words = {MakeWord(U"SUN", U"SUNAB", 0), MakeWord(U"SEA", U"SEAXY", 1)};
    next->Words[0].IsSelected = true;
    Tutorial->OnPlayLevel(next);
    EXPECT_TRUE(next->Words[0].IsSelected);
    EXPECT_FALSE(next->Words[1].IsSelected);
}

TEST_F(TutorialTest, OneTimeTipsAreRememberedByTheirFlags) {
    EXPECT_FALSE(Tutorial->IsAlbumsTipShown());
    Tutorial->SetAlbumsTipShown();
    EXPECT_TRUE(Tutorial->IsAlbumsTipShown());

    // Nobody showed the refill tip: it stays due.
    Tutorial->OnRefillAvailable();
    EXPECT_EQ(PreferencesStore::Default().GetInt(TutorialRepository::RefillButtonShownKey), 0);
    int shown = 0;
    Tutorial->OnRefillTipDue += [&] {
        ++shown;
        // The listener sets the flag itself, so the second OnRefillAvailable below finds it set
        // and the count stays at 1.
        Tutorial->SetRefillTipShown();
    };
    Tutorial->OnRefillAvailable();
    Tutorial->OnRefillAvailable();
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(PreferencesStore::Default().GetInt(TutorialRepository::RefillButtonShownKey), 1);
    EXPECT_FALSE(Tutorial->HasCompletedTutorial());
    // One completed common level is enough for the tutorial to count as completed.
    SetCommonLevelsCompleted(*Game, 1);
    EXPECT_TRUE(Tutorial->HasCompletedTutorial());
}

TEST_F(TutorialTest, AHintTipIsDueAtItsLevelOrOnceSuchAHintIsHeld) {
    // The level is the one at which the hint's tip becomes due by progress alone.
    auto hint = [](HintType type, int level) {
        HintData data;
        data.HintType = type;
        data.TutorialAtLevel = level;
        return data;
    };
    EditSettings(*Game, [&hint](GameSettings& settings) {
        settings.HintData = {hint(HintType::RevealLetter, 5), hint(HintType::Shuffle, 5),
                             hint(HintType::RemoveLetter, 3)};
    });
    auto applicable = [this] {
        std::vector<HintType> types;
        for (const HintData& data : Tutorial->GetTutorialApplicableHints(*AlbumLevel))
            types.push_back(data.HintType);
        return types;
    };

    // The level being played is one past the completed ones. One completed means level 2, before
    // the earliest tip at 3; three completed means level 4, past 3 but short of 5.
    SetCommonLevelsCompleted(*Game, 1);
    EXPECT_EQ(applicable(), std::vector<HintType>{});
    SetCommonLevelsCompleted(*Game, 3);
    EXPECT_EQ(applicable(), std::vector<HintType>{HintType::RemoveLetter});

    // A reveal-letter hint from the wheel makes its tip due at once; shuffle waits.
    EditStatistics(*Game,
                   [](Statistics& statistics) { statistics.RevealLetterHintsCollected = 1; });
    // The result keeps the order of the settings, not the order in which tips became due, and the
    // vector comparison depends on it.
    EXPECT_EQ(applicable(),
              (std::vector<HintType>{HintType::RevealLetter, HintType::RemoveLetter}));

    Tutorial->SetHintTutorialAsShown(HintType::RemoveLetter);
    EXPECT_EQ(PreferencesStore::Default().GetInt("tutorial-hint-shown-removeletter"), 1);
    // Four completed means level 5, so Shuffle becomes due by progress. RemoveLetter is left out
    // because its tip has been marked as shown.
    SetCommonLevelsCompleted(*Game, 4);
    EXPECT_EQ(applicable(), (std::vector<HintType>{HintType::RevealLetter, HintType::Shuffle}));
}

}  // namespace
}  // namespace pw
