#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Children in cells of one size, filled row by row (or column by column) from a corner.
class GridLayoutGroup : public LayoutGroup
{
    ENGINE_COMPONENT(GridLayoutGroup, LayoutGroup)

public:
    enum class Corner : int
    {
        UpperLeft = 0,
        UpperRight = 1,
        LowerLeft = 2,
        LowerRight = 3
    };
    enum class Axis : int
    {
        Horizontal = 0,
        Vertical = 1
    };
    enum class Constraint : int
    {
        Flexible = 0,
        FixedColumnCount = 1,
        FixedRowCount = 2
    };

    Vector2 cellSize{100.0f, 100.0f};
    Vector2 spacing;
    Corner startCorner = Corner::UpperLeft;
    Axis startAxis = Axis::Horizontal;
    Constraint constraint = Constraint::Flexible;
    // Columns or rows for the fixed constraints; at least 1.
    int constraintCount = 2;

    void CalculateLayoutInputHorizontal() override;
    void CalculateLayoutInputVertical() override;
    void SetLayoutHorizontal() override { SetCellsAlongAxis(0); }
    void SetLayoutVertical() override { SetCellsAlongAxis(1); }

    static void Reflect(TypeBuilder<GridLayoutGroup>& type);

private:
    void SetCellsAlongAxis(int axis);
    int Count() const { return constraintCount < 1 ? 1 : constraintCount; }
};

} // namespace Engine
