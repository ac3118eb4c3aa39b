#pragma once

#include "platform/ui/parent_fitter.h"

namespace pw {

class RectTransform;

// Sizes its rectangle to cover the parent's while keeping the aspect ratio of
// the image on the same object, centred, `Padding` larger so no edge shows:
// a backdrop that fills any screen shape without stretching its picture.
class CoverFitter : public ParentFitter {
public:
    float Padding = 4.0f;

    bool IsSelfController() const override { return true; }

protected:
    void Fit(RectTransform& rect, const RectTransform& parent) override;
};

}  // namespace pw
