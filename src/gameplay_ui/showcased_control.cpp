/*
 * Switches a control's highlight and raises its canvas as two independent steps: Showcase and Hide
 * here leave the sorting order alone, so it has to be set separately.
 */
#include "gameplay_ui/showcased_control.h"

#include "platform/ui/canvas.h"

namespace pw {

void ShowcasedControl::Awake() {
    if (GameObject* highlight = ShowcaseObject.Get()) highlight->SetActive(false);
}

void ShowcasedControl::Showcase() {
    if (GameObject* highlight = ShowcaseObject.Get()) highlight->SetActive(true);
}

void ShowcasedControl::Hide() {
    if (GameObject* highlight = ShowcaseObject.Get()) highlight->SetActive(false);
}

void ShowcasedControl::SetSortingOrder(int order) {
    pw::Canvas* canvas = Canvas.Get();
    if (canvas == nullptr) return;
    // The control keeps its own layer so that the order alone lifts it.
    canvas->OverrideSorting = true;
    canvas->SortingOrder = order;
}

int ShowcasedControl::SortingOrder() const {
    pw::Canvas* canvas = Canvas.Get();
    // Without a canvas SetSortingOrder has no effect, and the default is reported.
    return canvas != nullptr ? canvas->SortingOrder : DefaultSortingOrder;
}

}  // namespace pw
