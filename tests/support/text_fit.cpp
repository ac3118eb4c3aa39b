/*
 * Measures each non-empty text below an object against its own box. Width and height are checked
 * separately, and a failure does not stop the loop, so one run reports all the texts that
 * overflow.
 */
#include "support/text_fit.h"

#include <gtest/gtest.h>

#include "platform/engine/game_object.h"
#include "platform/ui/rect_transform.h"
#include "platform/ui/text.h"

namespace pw {

void ExpectTextsFit(GameObject& root, const std::string& where) {
    for (Text* text : root.GetComponentsInChildren<Text>()) {
        if (text->GetText().empty()) continue;
        Vector2 used = text->TextSize();
        Rect box = text->GetRectTransform().GetRect();
        // A box 100 wide accepts a text of 101 but not of 101.5.
        EXPECT_LE(used.x, box.width + 1.0f)
            << where << ": " << text->Owner().Path() << " \"" << text->GetText() << "\"";
        EXPECT_LE(used.y, box.height + 1.0f)
            << where << ": " << text->Owner().Path() << " \"" << text->GetText() << "\"";
    }
}

}  // namespace pw
