#include <gtest/gtest.h>

#include "gameplay_ui/game_screen_fixture.h"
#include "support/temp_dir.h"

namespace pw {
namespace {

TEST(GameScreenLook, FreshAlbumLevelAfterItsEntrance) {
    TempDir data;
    GameScreenFixture ui(data.Path(), {.Render = true});
    ui.Start();
    ui.Game().Statistics.CommonLevelsCompleted = 8;
    for (HintType type : {HintType::RevealLetter, HintType::RemoveLetter, HintType::RevealWord,
                          HintType::Shuffle}) {
        TutorialController::Instance()->SetHintTutorialAsShown(type);
    }
    ui.Play(ui.AlbumLevel(9));
    ui.App().RunFor(1.0);
    ui.App().Screenshot("/tmp/gsc-fresh.png");
}

}  // namespace
}  // namespace pw
