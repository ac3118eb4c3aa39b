#pragma once

namespace pw {

// Something that sets rectangles during layout: a group placing its children
// or a fitter sizing its own object. Called parents first, width then height.
class LayoutController {
public:
    virtual ~LayoutController() = default;
    virtual void SetLayoutHorizontal() = 0;
    virtual void SetLayoutVertical() = 0;
    // Self controllers (fitters) run before the groups on the same object.
    virtual bool IsSelfController() const { return false; }
    // Places its rectangle from its siblings' rectangles, so it runs after the
    // other controllers at its depth.
    virtual bool FollowsSiblings() const { return false; }
};

}  // namespace pw
