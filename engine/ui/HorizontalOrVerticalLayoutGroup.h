#pragma once

#include "engine/ui/LayoutGroup.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Children in one row or column, `spacing` apart. With control on an axis the group sets the
// children's sizes from their min/preferred/flexible wishes; force-expand makes every child
// flexible, sharing the room left over.
class HorizontalOrVerticalLayoutGroup : public LayoutGroup
{
    ENGINE_COMPONENT(HorizontalOrVerticalLayoutGroup, LayoutGroup)

public:
    float spacing = 0.0f;
    bool childForceExpandWidth = true;
    bool childForceExpandHeight = true;
    bool childControlWidth = true;
    bool childControlHeight = true;
    bool reverseArrangement = false;

    static void Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type);

protected:
    HorizontalOrVerticalLayoutGroup() = default;
    void CalcAlongAxis(int axis, bool isVertical);
    void SetChildrenAlongAxis(int axis, bool isVertical);

private:
    void GetChildSizes(const RectTransform& child, int axis, bool controlSize, bool forceExpand, float& min,
                       float& preferred, float& flexible) const;
};

} // namespace Engine
