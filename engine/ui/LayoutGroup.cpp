/*
 * Gives layout groups their shared groundwork: collecting the children to arrange, storing the
 * size totals and turning positions into anchored rectangles. The horizontal input step must run
 * first, since it rebuilds the child list that derived groups read in the later steps. Derived
 * groups then store their totals per axis, ask where the content starts and place each child from
 * there. Changes to the settings only queue a rebuild.
 */
#include "engine/ui/LayoutGroup.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

RectTransform& LayoutGroup::GetRect() const
{
    return static_cast<RectTransform&>(GetTransform());
}

void LayoutGroup::SetPadding(RectOffset value)
{
    padding = value;
    SetDirty();
}

void LayoutGroup::SetChildAlignment(TextAnchor value)
{
    childAlignment = value;
    SetDirty();
}

void LayoutGroup::SetDirty()
{
    if (!IsCreated() || !GetTransform().IsRectTransform())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(GetRect());
}

void LayoutGroup::CalculateLayoutInputHorizontal()
{
    // Cleared before the early return, so pointers from an earlier layout don't linger. The list
    // holds raw pointers and is good only until the children change.
    rectChildren.clear();
    if (!GetTransform().IsRectTransform())
        return;
    for (Transform* child : GetTransform().GetChildren())
    {
        if (!child->IsRectTransform() || !child->GetGameObject().IsActiveInHierarchy())
            continue;
        const LayoutElement* element = child->GetGameObject().GetComponent<LayoutElement>();
        // A disabled LayoutElement loses its say, so its child is arranged even with ignoreLayout
        // set.
        if (element != nullptr && element->IsActiveAndEnabled() && element->ignoreLayout)
            continue;
        rectChildren.push_back(static_cast<RectTransform*>(child));
    }
}

void LayoutGroup::SetLayoutInputForAxis(float min, float preferred, float flexible, int axis)
{
    totalMin[axis] = min;
    totalPreferred[axis] = preferred;
    totalFlexible[axis] = flexible;
}

float LayoutGroup::GetAlignmentOnAxis(int axis) const
{
    return axis == 0 ? HorizontalAlignment(childAlignment) : VerticalAlignment(childAlignment);
}

// Splits the leftover space by the alignment fraction. With a width of 200, padding of 10 on both
// sides and content of 100, the surplus is 80; a fraction of 0.5 starts the content at 10 + 40 =
// 50. If the content is too big the surplus is negative, and any fraction above 0 moves the start
// back past the padding.
float LayoutGroup::GetStartOffset(int axis, float requiredSpaceWithoutPadding) const
{
    const float requiredSpace = requiredSpaceWithoutPadding +
                                static_cast<float>(axis == 0 ? padding.Horizontal() : padding.Vertical());
    const float available = GetRect().GetRect().Size()[axis];
    const float surplus = available - requiredSpace;
    return static_cast<float>(axis == 0 ? padding.left : padding.top) + surplus * GetAlignmentOnAxis(axis);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position, float size)
{
    Vector2 anchorMin = child.GetAnchorMin();
    Vector2 anchorMax = child.GetAnchorMax();
    // Horizontal positions run from the left edge, vertical ones down from the top edge.
    anchorMin[axis] = axis == 0 ? 0.0f : 1.0f;
    // With both anchors at one point there is no stretch on this axis, so sizeDelta is the size
    // itself.
    anchorMax[axis] = anchorMin[axis];
    Vector2 sizeDelta = child.GetSizeDelta();
    sizeDelta[axis] = size;
    Vector2 anchored = child.GetAnchoredPosition();
    const Vector2 pivot = child.GetPivot();
    // The anchored position locates the pivot, not the edge. Horizontally, position 10, size 100
    // and pivot 0.5 give 60. Vertically y grows upwards, so position 20, size 40 and pivot 0.5
    // give -20 - 20 = -40.
    anchored[axis] = axis == 0 ? position + size * pivot.x : -position - size * (1.0f - pivot.y);
    child.SetAnchors(anchorMin, anchorMax);
    child.SetSizeDelta(sizeDelta);
    child.SetAnchoredPosition(anchored);
}

void LayoutGroup::SetChildAlongAxis(RectTransform& child, int axis, float position)
{
    SetChildAlongAxis(child, axis, position, child.GetSizeDelta()[axis]);
}

void LayoutGroup::Reflect(TypeBuilder<LayoutGroup>& type)
{
    type.Name("Engine.LayoutGroup")
        .Field("padding", &LayoutGroup::padding)
        .Field("childAlignment", &LayoutGroup::childAlignment)
        .Choices(TextAnchorNames());
}

} // namespace Engine
