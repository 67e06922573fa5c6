/*
 * Arranges children in equally sized cells and reports how much room the grid wants. The two
 * calculate methods turn the child count and the constraint into columns and rows, then into
 * sizes. SetCellsAlongAxis does the placing: the horizontal pass only sizes the children, and the
 * vertical pass positions them on both axes. The order is therefore width input, horizontal
 * layout, height input, vertical layout, since a flexible grid derives its rows from the width it
 * was given.
 */
#include "engine/ui/GridLayoutGroup.h"

#include <algorithm>
#include <cmath>

#include "engine/reflection/Reflect.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

namespace
{
// Divides rounding up: 7 children in rows of 3 give (7 + 2) / 3 = 3 rows. A divisor of zero or
// less gives 0 instead of dividing.
int CeilDiv(int a, int b)
{
    return b <= 0 ? 0 : (a + b - 1) / b;
}
} // namespace

void GridLayoutGroup::CalculateLayoutInputHorizontal()
{
    LayoutGroup::CalculateLayoutInputHorizontal();
    const int n = static_cast<int>(RectChildren().size());
    int minColumns = 0;
    int preferredColumns = 0;
    switch (constraint)
    {
    case Constraint::FixedColumnCount:
        minColumns = preferredColumns = Count();
        break;
    case Constraint::FixedRowCount:
        minColumns = preferredColumns = CeilDiv(n, Count());
        break;
    case Constraint::Flexible:
        // A flexible grid can shrink to one column but prefers a nearly square shape: 10 children
        // have a root of about 3.16, so it asks for 4 columns.
        minColumns = 1;
        preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(n))));
        break;
    }
    const float pad = static_cast<float>(padding.Horizontal());
    // Each column is counted with a gap after it, so one spacing is taken off again. Three columns
    // of 100 with spacing 10 need 330 - 10 = 320 plus padding.
    SetLayoutInputForAxis(pad + (cellSize.x + spacing.x) * static_cast<float>(minColumns) - spacing.x,
                          pad + (cellSize.x + spacing.x) * static_cast<float>(preferredColumns) - spacing.x,
                          -1.0f, 0);
}

void GridLayoutGroup::CalculateLayoutInputVertical()
{
    const int n = static_cast<int>(RectChildren().size());
    int rows = 0;
    switch (constraint)
    {
    case Constraint::FixedColumnCount:
        rows = CeilDiv(n, Count());
        break;
    case Constraint::FixedRowCount:
        rows = Count();
        break;
    case Constraint::Flexible:
    {
        // This is the rect's current width, so the horizontal pass must have set it already;
        // otherwise the rows are counted for an outdated width.
        const float width = GetRect().GetRect().width;
        // One spacing is added because the last column needs no gap: width 320 without padding,
        // cells of 100 and spacing 10 give 330 / 110 = 3 columns. The extra 0.001 keeps a rounding
        // error from losing a column that just fits, and at least one column is kept.
        const int cellsX =
            std::max(1, static_cast<int>(std::floor(
                            (width - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) /
                            (cellSize.x + spacing.x))));
        rows = CeilDiv(n, cellsX);
        break;
    }
    }
    const float height = static_cast<float>(padding.Vertical()) +
                         (cellSize.y + spacing.y) * static_cast<float>(rows) - spacing.y;
    SetLayoutInputForAxis(height, height, -1.0f, 1);
}

void GridLayoutGroup::SetCellsAlongAxis(int axis)
{
    const auto& children = RectChildren();
    const int n = static_cast<int>(children.size());
    if (axis == 0)
    {
        // Sizes first; positions need both axes and are set in the vertical pass.
        for (RectTransform* child : children)
        {
            SetChildAlongAxis(*child, 0, 0.0f, cellSize.x);
            SetChildAlongAxis(*child, 1, 0.0f, cellSize.y);
        }
        return;
    }
    if (n == 0)
        return;
    const Vector2 size = GetRect().GetRect().Size();
    int cellsX = 1;
    int cellsY = 1;
    if (constraint == Constraint::FixedColumnCount)
    {
        cellsX = Count();
        cellsY = CeilDiv(n, cellsX);
    }
    else if (constraint == Constraint::FixedRowCount)
    {
        cellsY = Count();
        cellsX = CeilDiv(n, cellsY);
    }
    else
    {
        const float stepX = cellSize.x + spacing.x;
        const float stepY = cellSize.y + spacing.y;
        // A step of zero or less cannot be divided by sensibly, so the count stays at 1.
        if (stepX > 0.0f)
        {
            cellsX = std::max(
                1, static_cast<int>(std::floor(
                       (size.x - static_cast<float>(padding.Horizontal()) + spacing.x + 0.001f) / stepX)));
        }
        if (stepY > 0.0f)
        {
            cellsY = std::max(
                1, static_cast<int>(std::floor(
                       (size.y - static_cast<float>(padding.Vertical()) + spacing.y + 0.001f) / stepY)));
        }
    }
    // The corner value packs two flags: the remainder says right, the quotient says lower.
    // LowerRight is 3 and gives 1 and 1; LowerLeft is 2 and gives 0 and 1.
    const int cornerX = static_cast<int>(startCorner) % 2;
    const int cornerY = static_cast<int>(startCorner) / 2;
    int perMainAxis = 0;
    int actualX = 0;
    int actualY = 0;
    if (startAxis == Axis::Horizontal)
    {
        perMainAxis = cellsX;
        // Only cells in use count towards the block that gets aligned. With 3 children, room for 4
        // columns and 5 rows, the block is 3 columns by 1 row. The clamp needs n to be at least 1,
        // which the early return for an empty group ensures.
        actualX = std::clamp(cellsX, 1, n);
        actualY = std::clamp(cellsY, 1, CeilDiv(n, perMainAxis));
    }
    else
    {
        perMainAxis = cellsY;
        actualY = std::clamp(cellsY, 1, n);
        actualX = std::clamp(cellsX, 1, CeilDiv(n, perMainAxis));
    }
    // The block size leaves out padding and has one gap fewer than cells per axis.
    const Vector2 required(
        static_cast<float>(actualX) * cellSize.x + static_cast<float>(actualX - 1) * spacing.x,
        static_cast<float>(actualY) * cellSize.y + static_cast<float>(actualY - 1) * spacing.y);
    const Vector2 start(GetStartOffset(0, required.x), GetStartOffset(1, required.y));
    for (int i = 0; i < n; ++i)
    {
        int x = 0;
        int y = 0;
        if (startAxis == Axis::Horizontal)
        {
            // With 4 cells per row, child 5 lands in column 1 of row 1.
            x = i % perMainAxis;
            y = i / perMainAxis;
        }
        else
        {
            x = i / perMainAxis;
            y = i % perMainAxis;
        }
        // Starting from the right or the bottom mirrors the index within the used cells: with 3
        // used columns, column 0 becomes 2.
        if (cornerX == 1)
            x = actualX - 1 - x;
        if (cornerY == 1)
            y = actualY - 1 - y;
        RectTransform& child = *children[static_cast<std::size_t>(i)];
        SetChildAlongAxis(child, 0, start.x + (cellSize.x + spacing.x) * static_cast<float>(x), cellSize.x);
        SetChildAlongAxis(child, 1, start.y + (cellSize.y + spacing.y) * static_cast<float>(y), cellSize.y);
    }
}

void GridLayoutGroup::Reflect(TypeBuilder<GridLayoutGroup>& type)
{
    // The choice labels follow the numeric order of the enum values, so a change to either must be
    // made in both.
    type.Name("Engine.GridLayoutGroup")
        .Base<LayoutGroup>()
        .Field("cellSize", &GridLayoutGroup::cellSize)
        .Field("spacing", &GridLayoutGroup::spacing)
        .Field("startCorner", &GridLayoutGroup::startCorner)
        .Choices({"upper left", "upper right", "lower left", "lower right"})
        .Field("startAxis", &GridLayoutGroup::startAxis)
        .Choices({"horizontal", "vertical"})
        .Field("constraint", &GridLayoutGroup::constraint)
        .Choices({"flexible", "fixed column count", "fixed row count"})
        .Field("constraintCount", &GridLayoutGroup::constraintCount);
}

} // namespace Engine
