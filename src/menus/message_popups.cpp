/*
 * Creates the menus' popups under one root and returns them as base pointers in creation order.
 */
#include "menus/message_popups.h"

#include "menus/accept_terms_popup.h"
#include "menus/collect_reward_popup.h"
#include "menus/daily_puzzle_finish_popup.h"
#include "menus/daily_puzzle_popup.h"
#include "menus/daily_puzzle_unlocked_popup.h"
#include "menus/fortune_wheel_popup.h"
#include "menus/message_popup.h"
#include "menus/rate_popup.h"
#include "menus/settings_popup.h"
#include "menus/stars_explanation_popup.h"

namespace pw {

// A braced list is evaluated left to right, so the popups are built in the order written. The
// vector holds plain pointers and owns nothing.
std::vector<Popup*> BuildPopups(GameObject& popupsRoot) {
    return {
        &BuildSettingsPopup(popupsRoot),
        &BuildMessagePopup(popupsRoot),
        &BuildCollectRewardPopup(popupsRoot),
        &BuildStarsExplanationPopup(popupsRoot),
        &BuildDailyPuzzlePopup(popupsRoot),
        &BuildDailyPuzzleFinishPopup(popupsRoot),
        &BuildDailyPuzzleUnlockedPopup(popupsRoot),
        &BuildAcceptTermsPopup(popupsRoot),
        &BuildFortuneWheelPopup(popupsRoot),
        &BuildRatePopup(popupsRoot),
    };
}

}  // namespace pw
