/*
 * Builds the playing scene as two root canvases: one for the screens and their shared album
 * backdrop, and a separate one for the popups. The builders create each screen and popup under its
 * controller's object, and Register then makes sure the controller knows it exactly once. The
 * links to save failures and tutorial tips are added last, when the screens and popups they work
 * with are in place. The order of creation matters because it sets the sibling order on each
 * canvas.
 */
#include "scenes/main_scene.h"

#include <algorithm>
#include <vector>

#include "frame/popup_controller.h"
#include "frame/screen_controller.h"
#include "frame/ui_background.h"
#include "gameplay_ui/game_screen.h"
#include "gameplay_ui/level_completed_screen.h"
#include "gameplay_ui/tutorial_showcase_popup.h"
#include "gameplay_ui/ui_controller.h"
#include "menus/accept_terms_popup.h"
#include "menus/album_screen.h"
#include "menus/albums_description_popup.h"
#include "menus/banner_view_presenter.h"
#include "menus/collect_reward_popup.h"
#include "menus/daily_puzzle_finish_popup.h"
#include "menus/daily_puzzle_popup.h"
#include "menus/daily_puzzle_unlocked_popup.h"
#include "menus/fortune_wheel_popup.h"
#include "menus/house_ad_presenter.h"
#include "menus/main_menu_screen.h"
#include "menus/message_popup.h"
#include "menus/rate_popup.h"
#include "menus/settings_popup.h"
#include "menus/shop_screen.h"
#include "menus/stars_explanation_popup.h"
#include "platform/engine/game_object.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "scenes/first_screen_rule.h"
#include "scenes/save_failure_link.h"
#include "scenes/tutorial_tips_link.h"

namespace pw {

namespace {

// Creates a canvas without a parent. The sorting order decides how it stacks against the other
// root canvases, such as the loading view's at 1000.
RectTransform& RootCanvas(const char* name, int sortingOrder) {
    RectTransform& rect = RectTransform::Create(name);
    auto& canvas = rect.Owner().AddComponent<Canvas>();
    canvas.SortingOrder = sortingOrder;
    rect.Owner().AddComponent<CanvasScaler>();
    return rect;
}

// A child stretched over its parent. It serves as a plain holder to which a controller or a
// backdrop is then added.
RectTransform& FullCanvas(const char* name, RectTransform& parent) {
    RectTransform& rect = RectTransform::Create(name, parent);
    rect.Stretch();
    return rect;
}

// Builders may already have registered their screen or popup; add each once.
void Register(ScreenController& controller, Screen& screen) {
    // Compared by address, so two different screens of the same type would both be added. The same
    // holds for popups below.
    std::vector<Screen*> screens = controller.Screens();
    if (std::find(screens.begin(), screens.end(), &screen) == screens.end()) {
        controller.AddScreen(screen);
    }
}

void Register(PopupController& controller, Popup& popup) {
    std::vector<Popup*> popups = controller.Popups();
    if (std::find(popups.begin(), popups.end(), &popup) == popups.end()) {
        controller.AddPopup(popup);
    }
}

// The backdrop needs the canvas's scaler, so the canvas passed in must already carry a
// CanvasScaler, as one from RootCanvas does.
GameObject& BuildAlbumBackground(RectTransform& canvas) {
    RectTransform& holder = FullCanvas("AlbumBackground", canvas);
    RectTransform& picture = RectTransform::Create("Picture", holder);
    auto& image = picture.Owner().AddComponent<UIImage>();
    image.RaycastTarget = false;
    auto& background = holder.Owner().AddComponent<UIBackground>();
    background.Image = &image;
    background.Scaler = canvas.Owner().GetComponent<CanvasScaler>();
    // Starts hidden. The screens receive this object as their AlbumBackground. The holder is
    // switched off rather than the picture, so the UIBackground component on it is inactive too.
    holder.Owner().SetActive(false);
    return holder.Owner();
}

}  // namespace

void MainScene::Build() {
    RectTransform& canvas = RootCanvas("Canvas", 0);
    // Made before the screens' root, so it is the earlier sibling and lies behind every screen.
    GameObject& albumBackground = BuildAlbumBackground(canvas);

    RectTransform& screensRoot = FullCanvas("Screens", canvas);
    auto& screens = screensRoot.Owner().AddComponent<ScreenController>();
    // The home screen and the first-screen rule are set before any screen is built or registered.
    screens.HomeScreenId = ScreenNames::MainMenu;
    screens.ChooseFirstScreen = FirstScreenRule::Apply;
    // All screens are built as children of the controller's object. The braced list below is
    // evaluated from left to right, so the builders run, and the children are created, in the
    // order written.
    GameObject& root = screensRoot.Owner();
    // In the order of the screen identifiers.
    std::vector<Screen*> built{&BuildMainMenuScreen(root), &BuildShopScreen(root),
                               &BuildGameScreen(root), &BuildAlbumScreen(root),
                               &BuildLevelCompletedScreen(root)};
    for (Screen* screen : built) {
        // Fills in the shared backdrop only where a builder has not set one, so a screen with its
        // own backdrop keeps it.
        if (!screen->AlbumBackground) screen->AlbumBackground = &albumBackground;
        Register(screens, *screen);
    }

    BuildUIController(canvas.Owner());

    // A root canvas of its own, so popups are ordered against the screens by sorting order and not
    // by their place among siblings.
    RectTransform& popupCanvas = RootCanvas("PopupCanvas", PopupController::CanvasSortingOrder);
    RectTransform& popupsRoot = FullCanvas("Popups", popupCanvas);
    auto& popups = popupsRoot.Owner().AddComponent<PopupController>();
    // As with the screens, the braced list fixes the order in which the popups are created and
    // registered.
    GameObject& dialogs = popupsRoot.Owner();
    // In the order of the popup identifiers; each brings its own backdrop.
    std::vector<Popup*> dialogList{&BuildSettingsPopup(dialogs),
                                   &BuildCollectRewardPopup(dialogs),
                                   &BuildFortuneWheelPopup(dialogs),
                                   &BuildMessagePopup(dialogs),
                                   &BuildTutorialShowcasePopup(dialogs),
                                   &BuildAlbumsDescriptionPopup(dialogs),
                                   &BuildDailyPuzzlePopup(dialogs),
                                   &BuildStarsExplanationPopup(dialogs),
                                   &BuildAcceptTermsPopup(dialogs),
                                   &BuildDailyPuzzleUnlockedPopup(dialogs),
                                   &BuildRatePopup(dialogs),
                                   &BuildDailyPuzzleFinishPopup(dialogs)};
    for (Popup* popup : dialogList)
        Register(popups, *popup);

    // Both presenters go on the screens' canvas object, after the screens' root has been created
    // under it.
    BuildBannerViewPresenter(canvas.Owner());
    BuildHouseAdPresenter(canvas.Owner());
    // Each link sits on the root of the controller it works through, so it is destroyed along with
    // that root and drops its subscriptions then.
    popupsRoot.Owner().AddComponent<SaveFailureLink>();
    screensRoot.Owner().AddComponent<TutorialTipsLink>();
}

}  // namespace pw
