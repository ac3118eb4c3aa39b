/*
 * Registers with layout while enabled and hands the parent rectangle to Fit.
 */
#include "platform/ui/parent_fitter.h"

#include "platform/engine/game_object.h"
#include "platform/ui/layout_rebuilder.h"
#include "platform/ui/rect_transform.h"

namespace pw {

void ParentFitter::OnEnable() {
    LayoutRebuilder::Register(*this, *this);
}

void ParentFitter::OnDisable() {
    LayoutRebuilder::Unregister(*this);
}

// Parents have had their width set by now, but this run's height pass comes later.
void ParentFitter::SetLayoutHorizontal() {
    RectTransform* rect = Owner().GetRectTransform();
    RectTransform* parent = rect != nullptr ? rect->ParentRect() : nullptr;
    if (parent != nullptr) Fit(*rect, *parent);
}

}  // namespace pw
