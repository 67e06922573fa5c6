/*
 * Derives a rectangle and local position from anchors, pivot, anchoredPosition and sizeDelta, and
 * keeps both up to date. Setters store their value and call Refresh, which reads the parent's
 * stored rectangle, updates its own, then passes the change down to the children and asks for a
 * layout rebuild if the size changed. Direct moves run the other way: the pose callback recomputes
 * anchoredPosition from the new local position, and the applying flag keeps the two directions
 * apart.
 */
#include "engine/ui/RectTransform.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/UIRegistry.h"

namespace Engine
{

namespace
{
// Each axis has its own factor, because the x and y of a pivot can differ.
Vector2 Lerp2(Vector2 a, Vector2 b, Vector2 t)
{
    return {a.x + (b.x - a.x) * t.x, a.y + (b.y - a.y) * t.y};
}
} // namespace

Rect RectTransform::GetParentRect() const
{
    const Transform* parent = GetParent();
    // With an empty parent rectangle the anchors contribute nothing: the size equals sizeDelta and
    // the local position equals anchoredPosition.
    if (parent == nullptr || !parent->IsRectTransform())
        return Rect{};
    return static_cast<const RectTransform*>(parent)->rect;
}

// Finds the point in the parent's space that anchoredPosition is measured from. With a parent
// spanning -100 to 100, anchors 0.25 and 0.75 lie at -50 and 50, and a pivot of 0.5 picks 0
// between them.
Vector2 RectTransform::AnchorReference(const Rect& parentRect) const
{
    const Vector2 parentMin = parentRect.Position();
    const Vector2 parentSize = parentRect.Size();
    const Vector2 minPoint = parentMin + Vector2::Scale(parentSize, anchorMin);
    const Vector2 maxPoint = parentMin + Vector2::Scale(parentSize, anchorMax);
    return Lerp2(minPoint, maxPoint, pivot);
}

void RectTransform::Refresh()
{
    const Rect parentRect = GetParentRect();
    // A parent 200 wide, anchors 0 and 1 and a sizeDelta of -20 give a width of 180; a pivot of
    // 0.5 then places the rectangle from -90 to 90.
    const Vector2 size = Vector2::Scale(parentRect.Size(), anchorMax - anchorMin) + sizeDelta;
    const Rect newRect(-pivot.x * size.x, -pivot.y * size.y, size.x, size.y);
    const bool sizeChanged = newRect.Size() != rect.Size();
    const bool rectChanged = newRect != rect;
    // Must be stored before RefreshChildren, since the children read it through GetParentRect.
    rect = newRect;

    const Vector2 reference = AnchorReference(parentRect);
    const Vector3 local = GetLocalPosition();
    const Vector3 wanted(reference.x + anchoredPosition.x, reference.y + anchoredPosition.y, local.z);
    if (wanted != local)
    {
        // Keeps OnLocalPoseChanged from treating this write as an outside move and recomputing
        // anchoredPosition from it.
        applying = true;
        SetLocalPosition(wanted);
        applying = false;
    }
    // Children depend on this rectangle, not on where it sits, so a pure move stops here. A pivot
    // change shifts the rectangle without resizing it: the children refresh, but no layout is
    // requested.
    if (rectChanged)
        RefreshChildren();
    if (sizeChanged)
        RectChanged(true);
}

void RectTransform::RefreshChildren()
{
    for (Transform* child : GetChildren())
    {
        if (child->IsRectTransform())
            static_cast<RectTransform*>(child)->Refresh();
    }
}

void RectTransform::RectChanged(bool sizeChanged)
{
    if (sizeChanged)
        LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::SetAnchorMin(Vector2 value)
{
    if (anchorMin == value)
        return;
    anchorMin = value;
    Refresh();
}

void RectTransform::SetAnchorMax(Vector2 value)
{
    if (anchorMax == value)
        return;
    anchorMax = value;
    Refresh();
}

void RectTransform::SetAnchors(Vector2 min, Vector2 max)
{
    if (anchorMin == min && anchorMax == max)
        return;
    anchorMin = min;
    anchorMax = max;
    Refresh();
}

void RectTransform::SetPivot(Vector2 value)
{
    if (pivot == value)
        return;
    pivot = value;
    Refresh();
}

void RectTransform::SetAnchoredPosition(Vector2 value)
{
    if (anchoredPosition == value)
        return;
    anchoredPosition = value;
    Refresh();
}

void RectTransform::SetSizeDelta(Vector2 value)
{
    if (sizeDelta == value)
        return;
    sizeDelta = value;
    Refresh();
}

Vector2 RectTransform::GetOffsetMin() const
{
    return anchoredPosition - Vector2::Scale(sizeDelta, pivot);
}

Vector2 RectTransform::GetOffsetMax() const
{
    return anchoredPosition + Vector2::Scale(sizeDelta, Vector2::One() - pivot);
}

// Moves the lower-left corner while the upper-right stays put. With pivot 0.5, position 0 and size
// 100, changing the minimum from -50 to -30 gives size 80 and position 10, so the maximum is still
// 50.
void RectTransform::SetOffsetMin(Vector2 value)
{
    const Vector2 offset = value - GetOffsetMin();
    sizeDelta -= offset;
    anchoredPosition += Vector2::Scale(offset, Vector2::One() - pivot);
    Refresh();
}

void RectTransform::SetOffsetMax(Vector2 value)
{
    const Vector2 offset = value - GetOffsetMax();
    sizeDelta += offset;
    anchoredPosition += Vector2::Scale(offset, pivot);
    Refresh();
}

void RectTransform::SetSizeWithCurrentAnchors(Axis axis, float size)
{
    const int i = static_cast<int>(axis);
    const Vector2 parentSize = GetParentRect().Size();
    Vector2 delta = sizeDelta;
    // Subtracts what the anchors already span: for a size of 150 in a parent of 200 with anchors
    // 0.25 and 0.75, sizeDelta becomes 50.
    delta[i] = size - parentSize[i] * (anchorMax[i] - anchorMin[i]);
    SetSizeDelta(delta);
}

void RectTransform::SetInsetAndSizeFromParentEdge(Edge edge, float inset, float size)
{
    const int axis = (edge == Edge::Top || edge == Edge::Bottom) ? 1 : 0;
    const bool fromMax = edge == Edge::Top || edge == Edge::Right;
    const float anchor = fromMax ? 1.0f : 0.0f;
    anchorMin[axis] = anchor;
    anchorMax[axis] = anchor;
    sizeDelta[axis] = size;
    // The position refers to the pivot, so the pivot's distance from the edge is added to the
    // inset. On the right edge, inset 10, size 40 and pivot 0.5 give -30, which puts the right
    // side at -10.
    anchoredPosition[axis] = fromMax ? -inset - size * (1.0f - pivot[axis]) : inset + size * pivot[axis];
    Refresh();
}

std::array<Vector3, 4> RectTransform::GetLocalCorners() const
{
    const Vector2 lo = rect.Min();
    const Vector2 hi = rect.Max();
    return {Vector3(lo.x, lo.y, 0.0f), Vector3(lo.x, hi.y, 0.0f), Vector3(hi.x, hi.y, 0.0f),
            Vector3(hi.x, lo.y, 0.0f)};
}

std::array<Vector3, 4> RectTransform::GetWorldCorners() const
{
    std::array<Vector3, 4> corners = GetLocalCorners();
    const Matrix4x4& toWorld = LocalToWorldMatrix();
    for (Vector3& corner : corners)
        corner = toWorld.MultiplyPoint3x4(corner);
    return corners;
}

void RectTransform::OnParentChanged()
{
    UIRegistry::BumpHierarchy();
    Refresh();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

void RectTransform::OnChildrenChanged()
{
    UIRegistry::BumpHierarchy();
    RefreshChildren();
    LayoutRebuilder::MarkLayoutForRebuild(*this);
}

// Only anchoredPosition needs recomputing, because the rectangle does not depend on the local
// position.
void RectTransform::OnLocalPoseChanged()
{
    if (applying)
        return;
    // Someone moved the object directly: keep the anchors and let the position follow.
    const Vector3 local = GetLocalPosition();
    const Vector2 reference = AnchorReference(GetParentRect());
    anchoredPosition = Vector2(local.x, local.y) - reference;
}

void RectTransform::Reflect(TypeBuilder<RectTransform>& type)
{
    // The rectangle's settings; content gives them as an object's "rectTransform", and whoever writes
    // them straight into the fields calls Refresh afterwards.
    type.Name("Engine.RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
}

} // namespace Engine
