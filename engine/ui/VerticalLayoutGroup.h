/*
 * Stacks children by passing the layout calls on to the shared base, with the axis (0 horizontal,
 * 1 vertical) and a flag that stays true for a vertical stack.
 */
#pragma once

#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Children stacked, top to bottom.
class VerticalLayoutGroup : public HorizontalOrVerticalLayoutGroup
{
    ENGINE_COMPONENT(VerticalLayoutGroup, HorizontalOrVerticalLayoutGroup)

public:
    void CalculateLayoutInputHorizontal() override
    {
        // The LayoutGroup step runs before the measuring, and the vertical pass does not repeat
        // it.
        LayoutGroup::CalculateLayoutInputHorizontal();
        CalcAlongAxis(0, true);
    }
    void CalculateLayoutInputVertical() override { CalcAlongAxis(1, true); }
    void SetLayoutHorizontal() override { SetChildrenAlongAxis(0, true); }
    void SetLayoutVertical() override { SetChildrenAlongAxis(1, true); }

    static void Reflect(TypeBuilder<VerticalLayoutGroup>& type);
};

} // namespace Engine
