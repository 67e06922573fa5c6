/*
 * Scrolls a content rectangle inside a viewport by moving its anchored position. Drag, wheel and
 * normalized setters each work out a wanted position and hand it to SetContentPosition, which
 * holds disabled axes, applies the limits and raises onValueChanged. Bounds are measured afresh in
 * the viewport's local space each time, so no cached extents can go stale. A drag keeps its
 * starting pointer and content positions between OnBeginDrag and OnEndDrag.
 */
#include "engine/ui/ScrollRect.h"

#include <algorithm>

#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine
{

// An assigned viewport wins; otherwise this object's own rectangle serves, and null means it has
// none.
RectTransform* ScrollRect::GetViewport() const
{
    if (RectTransform* view = viewport.Get())
        return view;
    Transform& own = GetTransform();
    return own.IsRectTransform() ? static_cast<RectTransform*>(&own) : nullptr;
}

bool ScrollRect::GetBounds(Vector2& viewMin, Vector2& viewMax, Vector2& contentMin, Vector2& contentMax) const
{
    const RectTransform* view = GetViewport();
    const RectTransform* body = content.Get();
    if (view == nullptr || body == nullptr)
        return false;
    viewMin = view->GetRect().Min();
    viewMax = view->GetRect().Max();
    // Inverted extremes let the first corner replace both. Taking the minimum and maximum over all
    // four corners also covers content that is rotated or flipped against the view.
    contentMin = Vector2(1e30f, 1e30f);
    contentMax = Vector2(-1e30f, -1e30f);
    for (const Vector3& corner : body->GetWorldCorners())
    {
        const Vector3 local = view->InverseTransformPoint(corner);
        contentMin = Vector2::Min(contentMin, Vector2(local.x, local.y));
        contentMax = Vector2::Max(contentMax, Vector2(local.x, local.y));
    }
    return true;
}

// Returns the wanted position corrected so that larger content leaves no gap in the view. With a
// view from -50 to 50 and content from -120 to 80, a move of +100 would put the content at -20 to
// 180; the correction of -30 brings its start back to -50.
Vector2 ScrollRect::ClampOffset(Vector2 position) const
{
    if (movementType == MovementType::Unrestricted)
        return position;
    const RectTransform* body = content.Get();
    Vector2 viewMin, viewMax, contentMin, contentMax;
    if (body == nullptr || !GetBounds(viewMin, viewMax, contentMin, contentMax))
        return position;
    // Content bounds as they would be at the wanted position (the viewport is unscaled against the
    // content's parent in the usual set-up, so a move of the anchored position moves the bounds).
    const Vector2 shift = position - body->GetAnchoredPosition();
    contentMin += shift;
    contentMax += shift;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float contentSize = contentMax[axis] - contentMin[axis];
        const float viewSize = viewMax[axis] - viewMin[axis];
        float offset = 0.0f;
        if (contentSize <= viewSize)
        {
            // Content smaller than the view rests against the view's start (top for vertical).
            offset = axis == 1 ? viewMax[axis] - contentMax[axis] : viewMin[axis] - contentMin[axis];
        }
        else if (contentMin[axis] > viewMin[axis])
        {
            offset = viewMin[axis] - contentMin[axis];
        }
        else if (contentMax[axis] < viewMax[axis])
        {
            offset = viewMax[axis] - contentMax[axis];
        }
        position[axis] += offset;
    }
    return position;
}

void ScrollRect::SetContentPosition(Vector2 position)
{
    RectTransform* body = content.Get();
    if (body == nullptr)
        return;
    const Vector2 current = body->GetAnchoredPosition();
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    position = ClampOffset(position);
    // ClampOffset corrects both axes, so a disabled one has to be restored after it as well.
    if (!horizontal)
        position.x = current.x;
    if (!vertical)
        position.y = current.y;
    // An unchanged position raises no event, for instance when pushing on against a limit.
    if (position == current)
        return;
    body->SetAnchoredPosition(position);
    onValueChanged.Invoke(GetNormalizedPosition());
}

// 0 means the content's left or bottom edge meets the view's, 1 the right or top edge. A view from
// -50 to 50 over content from -150 to 150 has a range of 200 and yields (-50 + 150) / 200 = 0.5.
Vector2 ScrollRect::GetNormalizedPosition() const
{
    Vector2 viewMin, viewMax, contentMin, contentMax;
    if (!GetBounds(viewMin, viewMax, contentMin, contentMax))
        return Vector2::Zero();
    Vector2 result;
    for (int axis = 0; axis < 2; ++axis)
    {
        const float range = (contentMax[axis] - contentMin[axis]) - (viewMax[axis] - viewMin[axis]);
        // Content that fits has no range to divide by, so the result is exactly 0 or 1.
        if (range <= 0.0f)
        {
            result[axis] = viewMin[axis] > contentMin[axis] ? 1.0f : 0.0f;
            continue;
        }
        result[axis] = Mathf::Clamp01((viewMin[axis] - contentMin[axis]) / range);
    }
    return result;
}

void ScrollRect::SetNormalizedPosition(Vector2 value)
{
    RectTransform* body = content.Get();
    Vector2 viewMin, viewMax, contentMin, contentMax;
    if (body == nullptr || !GetBounds(viewMin, viewMax, contentMin, contentMax))
        return;
    Vector2 position = body->GetAnchoredPosition();
    for (int axis = 0; axis < 2; ++axis)
    {
        const float range = (contentMax[axis] - contentMin[axis]) - (viewMax[axis] - viewMin[axis]);
        if (range <= 0.0f)
            continue;
        // Inverts GetNormalizedPosition: with a view minimum of -50 and a range of 200, 0.25 wants
        // the content's minimum at -100. The difference from its present minimum is then added to
        // the position.
        const float wantedMin = viewMin[axis] - Mathf::Clamp01(value[axis]) * range;
        position[axis] += wantedMin - contentMin[axis];
    }
    SetContentPosition(position);
}

void ScrollRect::SetVerticalNormalizedPosition(float value)
{
    // The setter takes both axes, so the current value of the other one is read back and passed
    // along.
    SetNormalizedPosition(Vector2(GetNormalizedPosition().x, value));
}

void ScrollRect::SetHorizontalNormalizedPosition(float value)
{
    SetNormalizedPosition(Vector2(value, GetNormalizedPosition().y));
}

void ScrollRect::OnInitializePotentialDrag(PointerEventData&) {}

void ScrollRect::OnBeginDrag(PointerEventData& eventData)
{
    const RectTransform* view = GetViewport();
    const RectTransform* body = content.Get();
    if (eventData.button != PointerEventData::InputButton::Left || view == nullptr || body == nullptr)
        return;
    // The start point is taken in the viewport's space, which does not move with the content.
    // OnDrag uses the same press camera, so the two points are comparable.
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *view, eventData.position, eventData.GetPressEventCamera(), pointerStartLocal))
    {
        return;
    }
    contentStartPosition = body->GetAnchoredPosition();
    dragging = true;
}

void ScrollRect::OnDrag(PointerEventData& eventData)
{
    const RectTransform* view = GetViewport();
    if (!dragging || eventData.button != PointerEventData::InputButton::Left || view == nullptr)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*view, eventData.position,
                                                                  eventData.GetPressEventCamera(), local))
    {
        return;
    }
    // Measured from the start of the drag, not added up per event: a pointer going from 10 to 35
    // puts the content 25 from where it began. After overshooting a limit, the content moves again
    // only once the pointer has come back by the excess.
    SetContentPosition(contentStartPosition + (local - pointerStartLocal));
}

void ScrollRect::OnEndDrag(PointerEventData& eventData)
{
    if (eventData.button == PointerEventData::InputButton::Left)
        dragging = false;
}

void ScrollRect::OnScroll(PointerEventData& eventData)
{
    RectTransform* body = content.Get();
    if (body == nullptr)
        return;
    Vector2 delta = eventData.scrollDelta;
    // The wheel moves along the one scrollable axis when there is only one.
    if (vertical && !horizontal)
    {
        // The stronger component drives the single axis, so with only vertical enabled a delta of
        // (3, 1) scrolls vertically by 3.
        if (std::abs(delta.x) > std::abs(delta.y))
            delta.y = delta.x;
        delta.x = 0.0f;
    }
    else if (horizontal && !vertical)
    {
        if (std::abs(delta.y) > std::abs(delta.x))
            delta.x = delta.y;
        delta.y = 0.0f;
    }
    // Wheel up shows what lies above: the content moves down.
    Vector2 position = body->GetAnchoredPosition();
    position.x += delta.x * scrollSensitivity;
    // With a sensitivity of 10, a wheel delta of 1 lowers y by 10; limits and disabled axes are
    // left to SetContentPosition.
    position.y -= delta.y * scrollSensitivity;
    SetContentPosition(position);
}

void ScrollRect::Reflect(TypeBuilder<ScrollRect>& type)
{
    // The drag state is left out of the reflected fields, since it only has meaning during a
    // gesture.
    type.Name("Engine.ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Choices({"unrestricted", "elastic", "clamped"})
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("onValueChanged", &ScrollRect::onValueChanged);
}

} // namespace Engine
