/*
 * Sizes and places children in a grid of equal cells. The horizontal input pass reports widths
 * from the child count and the constraint, and the vertical one reports the height of the
 * resulting rows. SetCells then writes widths in its first pass and complete positions in its
 * second. A flexible grid derives its columns from the rectangle's current width, so that width
 * must be settled before the vertical passes run.
 */
#include "platform/ui/grid_layout_group.h"

#include <algorithm>
#include <cmath>

#include "platform/ui/rect_transform.h"

namespace pw {

namespace {

// Integer division rounded up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of
// zero or less gives 0.
int CeilDiv(int a, int b) {
    return b <= 0 ? 0 : (a + b - 1) / b;
}

}  // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal() {
    // The base version runs before the children are counted; the vertical pass uses _children as
    // it stands.
    LayoutGroup::CalculateLayoutInputHorizontal();
    int count = static_cast<int>(_children.size());
    int minColumns, preferredColumns;
    if (Constraint == ConstraintType::FixedColumnCount) {
        minColumns = preferredColumns = std::max(1, ConstraintCount);
    } else if (Constraint == ConstraintType::FixedRowCount) {
        minColumns = preferredColumns = CeilDiv(count, std::max(1, ConstraintCount));
    } else {
        minColumns = 1;
        // Prefers a roughly square grid: 10 children ask for 4 columns, though one column is the
        // minimum.
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
    }
    float padding = PaddingOnAxis(0);
    auto width = [&](int columns) {
        // There is one gap fewer than columns: three 100-wide cells with spacing 10 need 320 plus
        // padding.
        return padding + (CellSize.x + Spacing.x) * columns - (columns > 0 ? Spacing.x : 0.0f);
    };
    SetLayoutInputForAxis(width(minColumns), width(std::max(minColumns, preferredColumns)), -1.0f,
                          0);
}

void GridLayoutGroup::CalculateLayoutInputVertical() {
    int count = static_cast<int>(_children.size());
    int rows;
    if (Constraint == ConstraintType::FixedColumnCount) {
        rows = CeilDiv(count, std::max(1, ConstraintCount));
    } else if (Constraint == ConstraintType::FixedRowCount) {
        rows = std::max(1, ConstraintCount);
    } else {
        rows = CeilDiv(count, std::max(1, ColumnCount()));
    }
    float height =
        PaddingOnAxis(1) + (CellSize.y + Spacing.y) * rows - (rows > 0 ? Spacing.y : 0.0f);
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

int GridLayoutGroup::ColumnCount() const {
    int count = static_cast<int>(_children.size());
    if (Constraint == ConstraintType::FixedColumnCount) return std::max(1, ConstraintCount);
    if (Constraint == ConstraintType::FixedRowCount) {
        return std::max(1, CeilDiv(count, std::max(1, ConstraintCount)));
    }
    float width = OwnRect().Size().x;
    float step = CellSize.x + Spacing.x;
    // Guards the division below when cell size and spacing cancel out or go negative.
    if (step <= 0.0f) return 1;
    // Adding one Spacing makes up for the last cell having no gap: an inner width of 320 with a
    // step of 110 gives 330 / 110 = 3. The small tolerance keeps a rounding error from dropping a
    // column that just fits.
    return std::max(
        1, static_cast<int>(std::floor((width - PaddingOnAxis(0) + Spacing.x + 0.001f) / step)));
}

int GridLayoutGroup::RowCount() const {
    int count = static_cast<int>(_children.size());
    if (Constraint == ConstraintType::FixedRowCount) return std::max(1, ConstraintCount);
    if (Constraint == ConstraintType::FixedColumnCount) {
        return std::max(1, CeilDiv(count, std::max(1, ConstraintCount)));
    }
    float height = OwnRect().Size().y;
    float step = CellSize.y + Spacing.y;
    if (step <= 0.0f) return 1;
    return std::max(
        1, static_cast<int>(std::floor((height - PaddingOnAxis(1) + Spacing.y + 0.001f) / step)));
}

void GridLayoutGroup::SetCells(int axis) {
    if (axis == 0) {
        // Widths first; positions wait for the vertical pass, when both are known.
        for (RectTransform* child : _children) {
            SetChildAlongAxis(*child, 0, 0.0f, CellSize.x);
        }
        return;
    }
    int count = static_cast<int>(_children.size());
    // The clamps below need an upper bound of at least 1.
    if (count == 0) return;
    int columns = ColumnCount(), rows = RowCount();
    int perMainAxis = StartAxis == Axis::Horizontal ? columns : rows;
    int actualColumns, actualRows;
    if (StartAxis == Axis::Horizontal) {
        // Alignment uses the block actually filled: 2 children where 3 columns fit are aligned as
        // a block 2 cells wide.
        actualColumns = std::clamp(columns, 1, count);
        actualRows = std::clamp(CeilDiv(count, perMainAxis), 1, std::max(1, count));
    } else {
        actualRows = std::clamp(rows, 1, count);
        actualColumns = std::clamp(CeilDiv(count, perMainAxis), 1, std::max(1, count));
    }
    Vector2 required{actualColumns * CellSize.x + (actualColumns - 1) * Spacing.x,
                     actualRows * CellSize.y + (actualRows - 1) * Spacing.y};
    Vector2 start{StartOffset(0, required.x), StartOffset(1, required.y)};
    for (int i = 0; i < count; ++i) {
        int column, row;
        if (StartAxis == Axis::Horizontal) {
            // With 3 per row, child 4 lands in column 1, row 1, counting from zero.
            column = i % perMainAxis;
            row = i / perMainAxis;
        } else {
            row = i % perMainAxis;
            column = i / perMainAxis;
        }
        SetChildAlongAxis(*_children[i], 0, start.x + (CellSize.x + Spacing.x) * column,
                          CellSize.x);
        SetChildAlongAxis(*_children[i], 1, start.y + (CellSize.y + Spacing.y) * row, CellSize.y);
    }
}

}  // namespace pw
