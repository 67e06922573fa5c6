/*
 * Holds a number clamped to two bounds and moves a fill and a handle to match it. Changes from
 * code, a press or a drag pass through Set, which clamps, ignores an unchanged value, updates the
 * rectangles and then raises the callback if asked. A pointer position becomes a local point, then
 * a fraction from 0 to 1, and reaches Set through SetNormalizedValue. Loaded data takes another
 * path: OnCreated replaces non-finite bounds and OnEnabled clamps the value without a callback.
 */
#include "engine/ui/Slider.h"

#include <algorithm>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/reflection/Reflect.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Engine
{

float Slider::ClampValue(float input) const
{
    // A NaN would pass through the clamp unchanged and never compare equal to the stored value, so
    // it becomes minValue.
    if (std::isnan(input))
        input = minValue;
    // minValue may be above maxValue, while std::clamp needs its low bound first.
    const float lo = std::min(minValue, maxValue);
    const float hi = std::max(minValue, maxValue);
    float clamped = std::clamp(input, lo, hi);
    if (wholeNumbers)
        clamped = std::round(clamped);
    return clamped;
}

void Slider::Set(float newValue, bool sendCallback)
{
    const float clamped = ClampValue(newValue);
    // This also ends the recursion when a listener sets the same value again from the callback.
    if (clamped == value)
        return;
    value = clamped;
    // The rectangles move before the callback, so listeners find the slider already updated.
    UpdateVisuals();
    if (sendCallback)
        onValueChanged.Invoke(value);
}

void Slider::SetMinValue(float newMin)
{
    if (!std::isfinite(newMin) || newMin == minValue)
        return;
    minValue = newMin;
    Set(value, true);
    // Set returns early when the value still fits, but its fraction has moved. With value 5 in 0
    // to 10, raising the minimum to 2 keeps 5 and changes the fraction from 0.5 to 3 / 8 = 0.375.
    UpdateVisuals();
}

void Slider::SetMaxValue(float newMax)
{
    if (!std::isfinite(newMax) || newMax == maxValue)
        return;
    maxValue = newMax;
    Set(value, true);
    UpdateVisuals();
}

void Slider::SetWholeNumbers(bool newWhole)
{
    if (wholeNumbers == newWhole)
        return;
    wholeNumbers = newWhole;
    // Turning whole numbers on rounds the current value, so 2.7 becomes 3 and the callback fires;
    // turning them off leaves the value alone.
    Set(value, true);
    UpdateVisuals();
}

float Slider::GetNormalizedValue() const
{
    // Equal bounds leave no range to measure against, so the fraction is 0.
    if (Mathf::Approximately(minValue, maxValue))
        return 0.0f;
    return Mathf::InverseLerp(minValue, maxValue, value);
}

void Slider::SetNormalizedValue(float normalized)
{
    SetValue(Mathf::Lerp(minValue, maxValue, std::isnan(normalized) ? 0.0f : normalized));
}

void Slider::UpdateVisuals()
{
    const int axis = Axis();
    const float t = GetNormalizedValue();
    if (RectTransform* fill = fillRect.Get())
    {
        Vector2 anchorMin = fill->GetAnchorMin();
        Vector2 anchorMax = fill->GetAnchorMax();
        // Only the slider's axis is changed; the anchors on the other axis are kept. At t = 0.25
        // the fill spans 0 to 0.25, or 0.75 to 1 when reversed, and the handle sits at 0.25 or
        // 0.75.
        if (Reversed())
        {
            anchorMin[axis] = 1.0f - t;
            anchorMax[axis] = 1.0f;
        }
        else
        {
            anchorMin[axis] = 0.0f;
            anchorMax[axis] = t;
        }
        fill->SetAnchors(anchorMin, anchorMax);
    }
    if (RectTransform* handle = handleRect.Get())
    {
        Vector2 anchorMin = handle->GetAnchorMin();
        Vector2 anchorMax = handle->GetAnchorMax();
        anchorMin[axis] = anchorMax[axis] = Reversed() ? 1.0f - t : t;
        handle->SetAnchors(anchorMin, anchorMax);
    }
}

void Slider::UpdateDrag(const PointerEventData& eventData, const Camera* camera)
{
    const RectTransform* area = nullptr;
    if (const RectTransform* handle = handleRect.Get();
        handle != nullptr && handle->GetParent() != nullptr && handle->GetParent()->IsRectTransform())
    {
        area = static_cast<const RectTransform*>(handle->GetParent());
    }
    else if (const RectTransform* fill = fillRect.Get();
             fill != nullptr && fill->GetParent() != nullptr && fill->GetParent()->IsRectTransform())
    {
        area = static_cast<const RectTransform*>(fill->GetParent());
    }
    else if (GetTransform().IsRectTransform())
    {
        area = static_cast<const RectTransform*>(&GetTransform());
    }
    if (area == nullptr)
        return;
    Vector2 local;
    if (!RectTransformUtility::ScreenPointToLocalPointInRectangle(*area, eventData.position, camera, local))
        return;
    const int axis = Axis();
    const Rect rect = area->GetRect();
    const float length = rect.Size()[axis];
    // An area without length gives no fraction, and the division below needs a positive length.
    if (length <= 0.0f)
        return;
    // The rectangle's own start is subtracted first. With a start of -100, a length of 200 and a
    // local position of 50, t is 150 / 200 = 0.75, or 0.25 when reversed.
    float t = Mathf::Clamp01((local[axis] - rect.Position()[axis]) / length);
    if (Reversed())
        t = 1.0f - t;
    SetNormalizedValue(t);
}

void Slider::OnPointerDown(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable())
        return;
    // The base call selects the control and shows it pressed before the value jumps to the
    // pointer.
    Selectable::OnPointerDown(eventData);
    UpdateDrag(eventData, eventData.GetPressEventCamera());
}

void Slider::OnDrag(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left || !IsActiveAndEnabled() || !IsInteractable())
        return;
    UpdateDrag(eventData, eventData.GetPressEventCamera());
}

void Slider::OnInitializePotentialDrag(PointerEventData& eventData)
{
    // The input module sets this flag at each press before asking the drag target, so clearing it
    // here lets the slider follow the first movement.
    eventData.useDragThreshold = false;
}

void Slider::OnEnabled()
{
    Selectable::OnEnabled();
    // Assigned directly and not through Set, so enabling raises no callback.
    value = ClampValue(value);
    UpdateVisuals();
}

void Slider::OnCreated()
{
    Selectable::OnCreated();
    // Bounds read from content obey the setters' rule; the value is kept inside them on enable.
    if (!std::isfinite(minValue))
        minValue = 0.0f;
    if (!std::isfinite(maxValue))
        maxValue = 1.0f;
}

void Slider::Reflect(TypeBuilder<Slider>& type)
{
    // The direction labels stand in the order of the Direction values, 0 to 3.
    type.Name("Engine.Slider")
        .Base<Selectable>()
        .Field("fillRect", &Slider::fillRect)
        .Field("handleRect", &Slider::handleRect)
        .Field("direction", &Slider::direction)
        .Choices({"left to right", "right to left", "bottom to top", "top to bottom"})
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers)
        .Field("value", &Slider::value)
        .Field("onValueChanged", &Slider::onValueChanged);
}

} // namespace Engine
