#pragma once

#include <any>
#include <functional>

#include "frame/ui_component.h"
#include "platform/engine/event.h"
#include "platform/engine/weak_ref.h"

namespace pw {

class UIButton;

// A list item that reports taps on its button with its index and data.
class ClickableListItem : public UIComponent {
public:
    int Index = 0;
    std::any Data;
    std::function<void(int index, const std::any& data)> OnListItemClicked;

    // The button on the same object (looked up once, then cached); null if none.
    UIButton* GetUIButton();

    // The click handler: reports the tap when someone listens.
    virtual void OnItemClicked();

protected:
    void Start() override;
    void OnDestroy() override;

private:
    WeakRef<UIButton> _button;
    EventToken _click;
};

}  // namespace pw
