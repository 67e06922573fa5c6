/*
 * Holds the shared layout maths of rows and columns. CalcAlongAxis gathers minimum, preferred and
 * flexible sizes from the children and stores the totals; SetChildrenAlongAxis later reads those
 * totals to share out the real size. Both get each child's sizes from GetChildSizes, so measuring
 * and placing agree. On the axis the children are lined up on, sizes add up; on the other axis the
 * largest child decides and each child is placed by itself.
 */
#include "engine/ui/HorizontalOrVerticalLayoutGroup.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

void HorizontalOrVerticalLayoutGroup::GetChildSizes(const RectTransform& child, int axis, bool controlSize,
                                                    bool forceExpand, float& min, float& preferred,
                                                    float& flexible) const
{
    // A child whose size is not controlled keeps its own size delta as both minimum and preferred
    // size, so it neither shrinks nor grows.
    if (!controlSize)
    {
        min = child.GetSizeDelta()[axis];
        preferred = min;
        flexible = 0.0f;
    }
    else
    {
        min = LayoutUtility::GetMinSize(child, axis);
        preferred = LayoutUtility::GetPreferredSize(child, axis);
        flexible = LayoutUtility::GetFlexibleSize(child, axis);
    }
    // Forced expansion raises the flexible share to at least 1; a child that asks for 3 keeps its
    // 3.
    if (forceExpand)
        flexible = std::max(flexible, 1.0f);
}

void HorizontalOrVerticalLayoutGroup::CalcAlongAxis(int axis, bool isVertical)
{
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    float totalMin = combinedPadding;
    float totalPreferred = combinedPadding;
    float totalFlexible = 0.0f;
    // True when this axis is not the one the children are lined up on: a row handling height
    // (false, axis 1) or a column handling width (true, axis 0).
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    for (const RectTransform* child : children)
    {
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        if (alongOtherAxis)
        {
            // Padding is added to each child before comparing, because the running total already
            // starts with the padding.
            totalMin = std::max(min + combinedPadding, totalMin);
            totalPreferred = std::max(preferred + combinedPadding, totalPreferred);
            totalFlexible = std::max(flexible, totalFlexible);
        }
        else
        {
            totalMin += min + spacing;
            totalPreferred += preferred + spacing;
            totalFlexible += flexible;
        }
    }
    // The loop adds a gap after each child, so the last one is removed: three children of 50 with
    // spacing 10 add up to 180 and need 170. An empty group added no gap, and its total must stay
    // at the padding.
    if (!alongOtherAxis && !children.empty())
    {
        totalMin -= spacing;
        totalPreferred -= spacing;
    }
    // Children may report a preferred size below their minimum, so the total is raised to keep the
    // range valid for the interpolation when placing.
    totalPreferred = std::max(totalMin, totalPreferred);
    SetLayoutInputForAxis(totalMin, totalPreferred, totalFlexible, axis);
}

void HorizontalOrVerticalLayoutGroup::SetChildrenAlongAxis(int axis, bool isVertical)
{
    const float size = GetRect().GetRect().Size()[axis];
    const bool controlSize = axis == 0 ? childControlWidth : childControlHeight;
    const bool forceExpand = axis == 0 ? childForceExpandWidth : childForceExpandHeight;
    const float alignmentOnAxis = GetAlignmentOnAxis(axis);
    const bool alongOtherAxis = isVertical != (axis == 1);
    const auto& children = RectChildren();
    const float combinedPadding = static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());

    if (alongOtherAxis)
    {
        const float innerSize = size - combinedPadding;
        for (RectTransform* child : children)
        {
            float min = 0.0f;
            float preferred = 0.0f;
            float flexible = 0.0f;
            GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
            // The child gets the inner size, held between its minimum and its preferred size, or
            // without that upper limit if it is flexible. With an inner size of 200, minimum 50
            // and preferred 120, it gets 120, or 200 when flexible; with an inner size of 30 it
            // gets 50 and sticks out.
            const float required =
                std::clamp(innerSize, min, std::max(min, flexible > 0.0f ? size : preferred));
            const float startOffset = GetStartOffset(axis, required);
            if (controlSize)
            {
                SetChildAlongAxis(*child, axis, startOffset, required);
            }
            else
            {
                // The child keeps its own size and is only moved inside its slot: a child of 100
                // in a slot of 200 with alignment 0.5 is shifted by 50.
                const float offsetInCell = (required - child->GetSizeDelta()[axis]) * alignmentOnAxis;
                SetChildAlongAxis(*child, axis, startOffset + offsetInCell);
            }
        }
        return;
    }

    float position = static_cast<float>(axis == 0 ? padding.left : padding.top);
    const float totalMin = axis == 0 ? MinWidth() : MinHeight();
    const float totalPreferred = axis == 0 ? PreferredWidth() : PreferredHeight();
    const float totalFlexible = axis == 0 ? FlexibleWidth() : FlexibleHeight();
    float itemFlexibleMultiplier = 0.0f;
    const float surplus = size - totalPreferred;
    if (surplus > 0.0f)
    {
        // When no child can take the surplus, the whole row or column is aligned as one block.
        // Padding is subtracted because GetStartOffset is given sizes without it here, as on the
        // other axis.
        if (totalFlexible == 0.0f)
        {
            position = GetStartOffset(axis, totalPreferred - combinedPadding);
        }
        else
        {
            // Surplus is shared by flexible weight: 90 spare over a total of 3 gives 30 per unit,
            // so a child with weight 2 grows by 60.
            itemFlexibleMultiplier = surplus / totalFlexible;
        }
    }
    float minMaxLerp = 0.0f;
    // Shows how far the size lies between the two totals: 150 between 100 and 300 gives 0.25, so
    // each child gets a quarter of its own way from minimum to preferred. Below the minimum it
    // stays 0 and the children overflow. Equal totals would divide by zero and are skipped.
    if (totalMin != totalPreferred)
        minMaxLerp = Mathf::Clamp01((size - totalMin) / (totalPreferred - totalMin));

    const std::size_t count = children.size();
    for (std::size_t n = 0; n < count; ++n)
    {
        // Reversing only changes which child is taken next; positions still advance from the left
        // or top.
        RectTransform* child = children[reverseArrangement ? count - 1 - n : n];
        float min = 0.0f;
        float preferred = 0.0f;
        float flexible = 0.0f;
        GetChildSizes(*child, axis, controlSize, forceExpand, min, preferred, flexible);
        const float childSize = Mathf::Lerp(min, preferred, minMaxLerp) + flexible * itemFlexibleMultiplier;
        if (controlSize)
        {
            SetChildAlongAxis(*child, axis, position, childSize);
        }
        else
        {
            const float offsetInCell = (childSize - child->GetSizeDelta()[axis]) * alignmentOnAxis;
            SetChildAlongAxis(*child, axis, position + offsetInCell);
        }
        // Advances by the computed slot, not by the child's own size, so children that keep their
        // size still sit in evenly computed slots.
        position += childSize + spacing;
    }
}

void HorizontalOrVerticalLayoutGroup::Reflect(TypeBuilder<HorizontalOrVerticalLayoutGroup>& type)
{
    type.Name("Engine.HorizontalOrVerticalLayoutGroup")
        .Base<LayoutGroup>()
        .Field("spacing", &HorizontalOrVerticalLayoutGroup::spacing)
        .Field("childForceExpandWidth", &HorizontalOrVerticalLayoutGroup::childForceExpandWidth)
        .Field("childForceExpandHeight", &HorizontalOrVerticalLayoutGroup::childForceExpandHeight)
        .Field("childControlWidth", &HorizontalOrVerticalLayoutGroup::childControlWidth)
        .Field("childControlHeight", &HorizontalOrVerticalLayoutGroup::childControlHeight)
        .Field("reverseArrangement", &HorizontalOrVerticalLayoutGroup::reverseArrangement);
}

} // namespace Engine
