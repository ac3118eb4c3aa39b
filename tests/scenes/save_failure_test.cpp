#include <gtest/gtest.h>

#include <filesystem>
#include <iostream>
#include <optional>
#include <string>

#include "menus/message_popup.h"
#include "platform/ui/localized_text.h"
#include "scenes/save_failure_link.h"
#include "scenes/scene_test_world.h"
#include "support/fake_disk.h"
#include "support/log_capture.h"

namespace pw {
namespace {

// A full disk in the middle of a session: the first failed save opens the message,
// a second one does not, and the game plays on.
TEST(SaveFailureTest, TheFirstFailedSaveOfASessionTellsThePlayerOnce) {
    SceneTestWorld world{true};
    PlayerSeed seed;
    seed.WheelCollectedAt = DateTime(2026, 12, 23, 7, 30, 0);
    world.Seed(seed);
    world.Boot();
    world.App().RunFor(1.0);
    ASSERT_FALSE(world.Popups().IsShowingPopups());

    LogCapture log;
    {
        ScopedWriteFailure full;
        EXPECT_FALSE(world.Game().Save());
    }
    world.App().RunFor(1.0);
    Popup* popup = world.Popups().CurrentPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->Id(), PopupNames::Message);
    auto* message = dynamic_cast<MessagePopup*>(popup);
    ASSERT_NE(message, nullptr);
    EXPECT_EQ(message->MessageText->Term(), SaveFailureLink::MessageTerm);
    EXPECT_TRUE(log.HasWarning("Could not save preferences: "));
    std::optional<std::string> shot = world.App().Screenshot("save_failure_message");
    ASSERT_TRUE(shot.has_value());
    std::cout << "[screenshot] " << *shot << "\n";

    world.Popups().HideCurrentPopup(false);
    world.App().RunFor(1.0);
    {
        ScopedWriteFailure full;
        EXPECT_FALSE(world.Game().Save());
    }
    world.App().RunFor(1.0);
    EXPECT_FALSE(world.Popups().IsShowingPopups());
    EXPECT_TRUE(world.Game().Save());  // the disk is back
}

}  // namespace
}  // namespace pw
