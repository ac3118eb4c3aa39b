#pragma once

#include "platform/engine/math.h"
#include "platform/ui/layout_group.h"

namespace pw {

// Children in cells of one size, filled row by row (or column by column) from
// the top-left corner.
class GridLayoutGroup : public LayoutGroup {
public:
    enum class Axis { Horizontal, Vertical };
    enum class ConstraintType { Flexible, FixedColumnCount, FixedRowCount };

    Vector2 CellSize{100.0f, 100.0f};
    Vector2 Spacing;
    Axis StartAxis = Axis::Horizontal;
    ConstraintType Constraint = ConstraintType::Flexible;
    int ConstraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCells(0); }
    void SetLayoutVertical() override { SetCells(1); }

    // Columns and rows the current rectangle holds for the current children.
    int ColumnCount() const;
    int RowCount() const;

private:
    void SetCells(int axis);
};

}  // namespace pw
