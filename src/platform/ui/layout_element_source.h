#pragma once

namespace pw {

// Something that tells layout groups and size fitters how big it would like to
// be. Graphics report their content, groups their children, LayoutElement the
// values a layout author sets (and it wins by priority). A negative value
// means "no opinion".
class LayoutElementSource {
public:
    virtual ~LayoutElementSource() = default;

    // Called children first, before the values are read for that axis.
    virtual void CalculateLayoutInputHorizontal() {}
    virtual void CalculateLayoutInputVertical() {}

    virtual float MinWidth() const { return -1.0f; }
    virtual float PreferredWidth() const { return -1.0f; }
    virtual float FlexibleWidth() const { return -1.0f; }
    virtual float MinHeight() const { return -1.0f; }
    virtual float PreferredHeight() const { return -1.0f; }
    virtual float FlexibleHeight() const { return -1.0f; }
    virtual int LayoutPriority() const { return 0; }
};

}  // namespace pw
