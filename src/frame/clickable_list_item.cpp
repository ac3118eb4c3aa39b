/*
 * Links a button's click event to the item's own callback: Start subscribes and keeps the token,
 * OnDestroy uses it to unsubscribe, and a tap runs through the virtual OnItemClicked, so a
 * subclass can change the reaction.
 */
#include "frame/clickable_list_item.h"

#include "frame/ui_button.h"
#include "platform/services/common_logger.h"

namespace pw {

UIButton* ClickableListItem::GetUIButton() {
    if (!_button) _button.Reset(Owner().GetComponent<UIButton>());
    return _button.Get();
}

void ClickableListItem::Start() {
    UIButton* button = GetUIButton();
    if (button == nullptr) {
        CommonLogger::LogError("[ClickableListItem] " + Owner().Name() +
                               " has no button component.");
        return;
    }
    _click = button->OnClick += [this] { OnItemClicked(); };
}

void ClickableListItem::OnDestroy() {
    // Uses the cached reference instead of a new lookup, so nothing happens if no button was
    // found.
    if (UIButton* button = _button.Get()) button->OnClick -= _click;
}

void ClickableListItem::OnItemClicked() {
    if (OnListItemClicked) OnListItemClicked(Index, Data);
}

}  // namespace pw
