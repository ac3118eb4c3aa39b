/*
 * Builds a small user interface for the frame tests: screens and popups registered with real
 * controllers, over fakes that record what happens. Sounds, popup openings, closes and result
 * callbacks are written to one shared journal, so a test can compare their order across objects.
 * Constructing a FrameWorld empties the journal and assembles the scene; the test then drives the
 * controllers through its pointers.
 */
#pragma once

#include <map>
#include <string>
#include <vector>

#include "frame/popup.h"
#include "frame/popup_controller.h"
#include "frame/screen.h"
#include "frame/screen_controller.h"
#include "platform/engine/construction_scope.h"
#include "platform/ui/canvas.h"
#include "platform/ui/canvas_scaler.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/ui_image.h"
#include "support/fake_audio.h"
#include "support/test_app.h"

namespace pw::testing {

// Everything the frame tests write down, in order: sounds, closes, callbacks.
inline std::vector<std::string>& Journal() {
    // One instance serves the whole test program and keeps its entries between tests, which is why
    // FrameWorld clears it first.
    static std::vector<std::string> journal;
    return journal;
}

class JournalAudio : public FakeAudio {
public:
    void PlaySound(const std::string& itemName) override {
        // Keeps the base fake's own handling and adds the journal entry after it.
        FakeAudio::PlaySound(itemName);
        Journal().push_back("sound:" + itemName);
    }
};

class TestScreen : public Screen {
public:
    // Id() returns this field, so one class can stand for different screens. AddScreen sets it
    // before registering the screen.
    ScreenNames ScreenId = ScreenNames::MainMenu;
    float BannerHeight = 0.0f;
    int BackPresses = 0;

    ScreenNames Id() const override { return ScreenId; }
    void GoBack() override { ++BackPresses; }

protected:
    float BannerHeightInPixels() const override { return BannerHeight; }
};

class TestPopup : public Popup {
public:
    PopupNames PopupId = PopupNames::Message;
    bool CloseOnBackdrop = false;
    // Empty before the first showing and also after a showing without data, so by itself it does
    // not prove that the popup was shown; the journal entry does.
    std::optional<PopupData> LastInData;

    PopupNames Id() const override { return PopupId; }
    void OnShowing(const std::optional<PopupData>& inData) override {
        LastInData = inData;
        Journal().push_back(std::string("showing:") + ToString(PopupId));
    }
    void OnClosed() override { Journal().push_back(std::string("closed:") + ToString(PopupId)); }
    void OnBackgroundClicked() override {
        // Hides on a backdrop click when a test has asked for it; by default the click has no
        // effect.
        if (CloseOnBackdrop) Hide();
    }
};

// A canvas with the screen and popup controllers, three screens (main menu,
// shop, game) and two popups (message, settings) over one shared backdrop.
// Transitions are 0.3 s fades unless a test changes them before the first frame.
struct FrameWorld {
    explicit FrameWorld(bool render = false) : App(TestApp::Options{.Render = render}) {
        Journal().clear();
        App.CreateScene();
        // Stays open until the constructor ends, so the whole hierarchy is put together inside it.
        ConstructionScope scope;
        RectTransform& canvas = RectTransform::Create("Canvas");
        canvas.Owner().AddComponent<Canvas>();
        canvas.Owner().AddComponent<CanvasScaler>();
        GameObject& controllers = GameObject::Create("Controllers");
        // The controllers have to exist before the first AddScreen or AddPopup call, since those
        // helpers register through these two pointers.
        Screens = &controllers.AddComponent<ScreenController>();
        Popups = &controllers.AddComponent<PopupController>();
        MainMenu = &AddScreen(canvas, "MainMenu", ScreenNames::MainMenu);
        Shop = &AddScreen(canvas, "Shop", ScreenNames::Shop);
        Game = &AddScreen(canvas, "Game", ScreenNames::Game);

        RectTransform& popupCanvas = RectTransform::Create("PopupCanvas");
        popupCanvas.Owner().AddComponent<Canvas>().SortingOrder = 10;
        // Created before the popups, so it comes ahead of them among the canvas's children.
        RectTransform& backdrop = RectTransform::Create("Backdrop", popupCanvas);
        backdrop.Stretch();
        // Must be set before AddPopup runs, because that helper hands this pointer to the popup it
        // builds.
        Backdrop = &backdrop.Owner().AddComponent<UIImage>();
        Backdrop->SetColor(Color{0.0f, 0.0f, 0.0f, 1.0f});
        Message = &AddPopup(popupCanvas, "Message", PopupNames::Message);
        Settings = &AddPopup(popupCanvas, "Settings", PopupNames::Settings);
    }

    TestScreen& AddScreen(RectTransform& canvas, const std::string& name, ScreenNames id) {
        RectTransform& rect = RectTransform::Create(name, canvas);
        rect.Stretch();
        TestScreen& screen = rect.Owner().AddComponent<TestScreen>();
        // The identity is set before the screen is handed to the controller at the end, which
        // would otherwise be given a screen still calling itself MainMenu.
        screen.ScreenId = id;
        RectTransform& panel = RectTransform::Create("Panel", rect);
        panel.Stretch();
        panel.Owner().AddComponent<UIImage>();
        screen.SetRootPanel(&panel);
        screen.ShowTransition = {true, ScreenTransitionAnimationType::Fade, 0.3f, nullptr};
        screen.HideTransition = {true, ScreenTransitionAnimationType::Fade, 0.3f, nullptr};
        Screens->AddScreen(screen);
        return screen;
    }

    TestPopup& AddPopup(RectTransform& canvas, const std::string& name, PopupNames id) {
        RectTransform& rect = RectTransform::Create(name, canvas);
        rect.Stretch();
        TestPopup& popup = rect.Owner().AddComponent<TestPopup>();
        // Set ahead of registration for the same reason as a screen's id; the field starts out as
        // Message.
        popup.PopupId = id;
        RectTransform& container = RectTransform::Create("Container", rect);
        container.SetSizeDelta({800, 600});
        container.Owner().AddComponent<UIImage>();
        // Both popups refer to the same backdrop image, so a change one of them makes to it is
        // seen by the other.
        popup.Background.Reset(Backdrop);
        popup.UIContainer.Reset(&container);
        Popups->AddPopup(popup);
        return popup;
    }

    // Callback that writes its popup's name and data size into the journal.
    static PopupClosed Recorder(const std::string& name) {
        // The name is captured by value, so the callback may outlive the argument. For "Message",
        // a cancel without data gives "callback:Message:cancelled", and a normal close with two
        // entries gives "callback:Message:2".
        return [name](bool cancelled, const std::optional<PopupData>& out) {
            Journal().push_back("callback:" + name + (cancelled ? ":cancelled" : "") +
                                (out ? ":" + std::to_string(out->size()) : ""));
        };
    }

    // Declared first, so it is set up before the audio fake and destroyed after it.
    TestApp App;
    JournalAudio Audio;
    // These pointers do not own anything; they refer to components created in the app's scene by
    // the constructor.
    ScreenController* Screens = nullptr;
    PopupController* Popups = nullptr;
    TestScreen* MainMenu = nullptr;
    TestScreen* Shop = nullptr;
    TestScreen* Game = nullptr;
    UIImage* Backdrop = nullptr;
    TestPopup* Message = nullptr;
    TestPopup* Settings = nullptr;
};

}  // namespace pw::testing
