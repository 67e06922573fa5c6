#pragma once

#include "engine/events/EventHook.h"
#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

class Camera;
class RectTransform;
template <class T> class TypeBuilder;

// A value between minValue and maxValue, set by pressing or dragging along the slider. The fill
// rectangle stretches to the value and the handle sits at it; pointer positions are measured in
// the handle's (or else the fill's) parent rectangle, or the slider's own. onValueChanged is a
// designer hook, whose calls without an argument of their own receive the new value.
class Slider : public Selectable, public IDragHandler, public IInitializePotentialDragHandler
{
    ENGINE_COMPONENT(Slider, Selectable)

public:
    enum class Direction : int
    {
        LeftToRight = 0,
        RightToLeft = 1,
        BottomToTop = 2,
        TopToBottom = 3
    };

    Ref<RectTransform> fillRect;
    Ref<RectTransform> handleRect;
    Direction direction = Direction::LeftToRight;
    EventHook<float> onValueChanged;

    float GetMinValue() const { return minValue; }
    float GetMaxValue() const { return maxValue; }
    void SetMinValue(float value);
    void SetMaxValue(float value);
    bool GetWholeNumbers() const { return wholeNumbers; }
    void SetWholeNumbers(bool value);

    float GetValue() const { return value; }
    // Clamped to the range (and rounded with whole numbers); onValueChanged fires on a change.
    void SetValue(float newValue) { Set(newValue, true); }
    void SetValueWithoutNotify(float newValue) { Set(newValue, false); }
    float GetNormalizedValue() const;
    void SetNormalizedValue(float normalized);

    void OnPointerDown(PointerEventData& eventData) override;
    void OnDrag(PointerEventData& eventData) override;
    void OnInitializePotentialDrag(PointerEventData& eventData) override;
    void OnCreated() override;
    void OnEnabled() override;

    static void Reflect(TypeBuilder<Slider>& type);

private:
    void Set(float newValue, bool sendCallback);
    float ClampValue(float input) const;
    void UpdateVisuals();
    void UpdateDrag(const PointerEventData& eventData, const Camera* camera);
    int Axis() const
    {
        return direction == Direction::LeftToRight || direction == Direction::RightToLeft ? 0 : 1;
    }
    bool Reversed() const
    {
        return direction == Direction::RightToLeft || direction == Direction::TopToBottom;
    }

    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    float value = 0.0f;
};

} // namespace Engine
