#pragma once

#include <functional>
#include <optional>

#include "frame/popup_closed.h"
#include "frame/popup_names.h"
#include "platform/engine/component.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class RectTransform;
class UIImage;

// Base of the dialogs: a dimmed full-screen backdrop that catches taps (shared
// by several popups) and a content panel that grows open and shrinks shut.
// The popup controller shows and hides them; a popup closes itself with Hide().
class Popup : public Component {
public:
    float BackgroundAlpha = 0.35f;
    float AnimationDuration = 0.35f;
    WeakRef<UIImage> Background;
    WeakRef<RectTransform> UIContainer;
    // Easing over normalised time; linear when empty.
    std::function<float(float)> AnimationCurve;
    bool CanBeHiddenByBackButton = false;
    PopupClosed Callback;
    bool IsShowing = false;

    virtual PopupNames Id() const = 0;
    // After the popup has been made visible, with the opener's data.
    virtual void OnShowing(const std::optional<PopupData>& inData) { (void)inData; }
    // When hiding starts: the close sound.
    virtual void OnHiding();
    // Once the popup has closed.
    virtual void OnClosed() {}
    // A tap on the backdrop once the popup is fully open.
    virtual void OnBackgroundClicked() {}

    // Closes this popup (close buttons, the back key): animated, backdrop too.
    void Hide();

    // Set while the close animation runs (the popup still IsShowing).
    bool IsClosing() const { return _closing; }

private:
    friend class PopupController;
    bool _closing = false;
};

}  // namespace pw
