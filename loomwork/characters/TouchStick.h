#pragma once

#include <cstdint>
#include <limits>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/core/services/TouchStickMode.h"

namespace Loomwork::Characters
{

// The on-screen stick: a base image holding a knob image, in screen pixels on an overlay canvas.
// A finger (or the left mouse button) that goes down on the left half of the screen owns the stick
// until it lifts or is cancelled, wherever it has moved by then; the base jumps under it and the
// knob follows it, at most a third of the base's size from the centre.
class TouchStick : public Engine::Component
{
    ENGINE_COMPONENT(TouchStick, Engine::Component)

public:
    using Mode = Core::TouchStickMode;

    // The part of the screen, as fractions of its size, where a finger picks the stick up.
    static constexpr Engine::Rect MOBILE_RECT{0.0F, 0.0F, 0.5F, 1.0F};
    // Discrete readings: at least this deflection runs, at least the lower one walks at half speed.
    static constexpr float DISCRETE_FULL = 0.75F;
    static constexpr float DISCRETE_HALF = 0.1F;

    // The base's anchored position when the stick was created; it returns there when released.
    Engine::Vector2 defaultPosition;
    Engine::Ref<Engine::Image> jsContainer;
    Engine::Ref<Engine::Image> joystick;
    // The deflection: x and y within [-1, 1], length at most 1; z is always 0.
    Engine::Vector3 direction;

    // The reading, after this frame's touches, in the project's stick mode.
    Engine::Vector2 GetDirection();
    void SetDirection(const Engine::Vector2& value) { direction = {value.x, value.y, 0.0F}; }

    void OnPointerDown(const Engine::Vector2& eventPosition);
    void OnDrag(const Engine::Vector2& eventPosition);
    void OnPointerUp();

    // Follows this frame's fingers and mouse once, whoever asks first: the player may read the stick
    // before or after the stick's own frame call.
    void ReadInput();

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    static void Reflect(Engine::TypeBuilder<TouchStick>& type);

private:
    static constexpr int NO_POINTER = std::numeric_limits<int>::min();
    static constexpr int MOUSE_POINTER = -1;

    Mode CurrentMode();
    void Release();
    bool FollowFinger();
    void FollowMouse();
    void PickUp();

    Engine::Ref<Core::DatabaseGeneral> general;
    bool generalLoaded = false;
    int pointerId = NO_POINTER;
    std::int64_t readFrame = -1;
};

} // namespace Loomwork::Characters
