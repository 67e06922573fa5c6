/*
 * Turns one finger or the left mouse button into a deflection vector and moves the stick's images
 * to match. ReadInput runs once per frame and either follows the pointer that owns the stick or
 * looks for a new one; pointerId holds that ownership. Press, drag and release then go through
 * OnPointerDown, OnDrag and OnPointerUp, which write direction. GetDirection reads input first and
 * then shapes direction by the project's stick mode.
 */
#include "loomwork/characters/TouchStick.h"

#include <span>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace Loomwork::Characters
{

namespace
{

Engine::RectTransform* RectOf(const Engine::Ref<Engine::Image>& image)
{
    const Engine::Image* graphic = image.Get();
    return graphic != nullptr ? graphic->GetRectTransform() : nullptr;
}

const Engine::Camera* EventCameraOf(const Engine::RectTransform& rect)
{
    const Engine::Canvas* canvas = rect.GetComponentInParent<Engine::Canvas>(true);
    return canvas != nullptr ? canvas->GetEventCamera() : nullptr;
}

// Scales the fractional area to pixels: on a 1920 by 1080 screen it becomes 960 wide and 1080
// high, starting at the origin.
bool InActiveArea(const Engine::Vector2& point)
{
    const Engine::Vector2 screen = Engine::Screen::Size();
    const Engine::Rect& area = TouchStick::MOBILE_RECT;
    return Engine::Rect(area.x * screen.x, area.y * screen.y, area.width * screen.x, area.height * screen.y)
        .Contains(point);
}

} // namespace

Engine::Vector2 TouchStick::GetDirection()
{
    // Must come before direction is copied, or the caller would get the previous frame's
    // deflection.
    ReadInput();
    const Engine::Vector2 reading(direction.x, direction.y);
    if (CurrentMode() != Mode::Discrete)
        return reading;
    const float length = reading.Magnitude();
    // Both thresholds are inclusive, and only the heading survives: a length of 0.8 becomes 1, 0.4
    // becomes 0.5 and 0.05 becomes zero.
    if (length >= DISCRETE_FULL)
        return reading.Normalized();
    if (length >= DISCRETE_HALF)
        return reading.Normalized() * 0.5F;
    return Engine::Vector2::Zero();
}

TouchStick::Mode TouchStick::CurrentMode()
{
    if (!generalLoaded)
    {
        // Set before the load, so settings that could not be found are not looked up again on each
        // reading; the mode is then Continuous.
        generalLoaded = true;
        general = Core::IDatabase::LoadDatabase<Core::DatabaseGeneral>(true);
    }
    const Core::DatabaseGeneral* settings = general.Get();
    return settings != nullptr ? settings->touchstickMode : Mode::Continuous;
}

void TouchStick::OnPointerDown(const Engine::Vector2& eventPosition)
{
    // The base moves before OnDrag measures against it. With a centred pivot the press therefore
    // starts at zero deflection instead of jumping towards the finger.
    if (Engine::RectTransform* base = RectOf(jsContainer))
    {
        Engine::Vector3 under;
        if (Engine::RectTransformUtility::ScreenPointToWorldPointInRectangle(*base, eventPosition,
                                                                             EventCameraOf(*base), under))
            base->SetPosition(under);
    }
    if (Engine::RectTransform* knob = RectOf(joystick))
        knob->SetAnchoredPosition(Engine::Vector2::Zero());
    OnDrag(eventPosition);
}

void TouchStick::OnDrag(const Engine::Vector2& eventPosition)
{
    Engine::RectTransform* base = RectOf(jsContainer);
    if (base == nullptr)
        return;
    Engine::Vector2 local;
    if (!Engine::RectTransformUtility::ScreenPointToLocalPointInRectangle(*base, eventPosition,
                                                                          EventCameraOf(*base), local))
        return;
    // With a width of 200, a pivot of 0.5 and a local x of 50, x is 2 * (0.25 + 0.5 - 0.5) = 0.5.
    // With a pivot of 0 the same point has a local x of 150 and also gives 0.5.
    const Engine::Vector2 size = base->GetSize();
    const Engine::Vector2 pivot = base->GetPivot();
    // Measured from the base's centre whatever its pivot, in halves of its size. A base of no size
    // has no deflection to report.
    const float x = size.x > 0.0F ? 2.0F * (local.x / size.x + pivot.x - 0.5F) : 0.0F;
    const float y = size.y > 0.0F ? 2.0F * (local.y / size.y + pivot.y - 0.5F) : 0.0F;
    direction = Engine::Vector3(x, y, 0.0F);
    // Limits the reach to a circle: (1, 1) becomes about (0.71, 0.71), while shorter deflections
    // keep their length.
    if (direction.SqrMagnitude() > 1.0F)
        direction = direction.Normalized();
    // Uses the limited direction, so the knob stops at a third of the size even when the finger
    // goes further: full right on a base 200 wide puts it about 66.7 from the centre.
    if (Engine::RectTransform* knob = RectOf(joystick))
        knob->SetAnchoredPosition({direction.x * size.x / 3.0F, direction.y * size.y / 3.0F});
}

void TouchStick::OnPointerUp()
{
    direction = Engine::Vector3::Zero();
    if (Engine::RectTransform* knob = RectOf(joystick))
        knob->SetAnchoredPosition(Engine::Vector2::Zero());
    if (Engine::RectTransform* base = RectOf(jsContainer))
        base->SetAnchoredPosition(defaultPosition);
}

void TouchStick::ReadInput()
{
    const std::int64_t frame = Engine::Time::FrameCount();
    if (readFrame == frame)
        return;
    // Marked before the enabled check, so a disabled stick also uses up its reading for this
    // frame.
    readFrame = frame;
    if (!IsActiveAndEnabled())
        return;
    if (pointerId == MOUSE_POINTER)
    {
        FollowMouse();
        return;
    }
    if (pointerId != NO_POINTER)
    {
        // A release the stick never saw (the finger vanished) lets it go as well.
        if (!FollowFinger())
            Release();
        return;
    }
    PickUp();
}

bool TouchStick::FollowFinger()
{
    // Without an input state the list is empty, the owning finger is not found, and ReadInput
    // releases the stick.
    for (const Engine::Touch& touch : Engine::Input::State() != nullptr ? Engine::Input::State()->Touches()
                                                                        : std::span<const Engine::Touch>())
    {
        if (touch.fingerId != pointerId)
            continue;
        switch (touch.phase)
        {
        case Engine::TouchPhase::Ended:
        case Engine::TouchPhase::Canceled:
            return false;
        case Engine::TouchPhase::Moved:
            OnDrag(touch.position);
            return true;
        // A finger that rests keeps the stick and its last deflection.
        default:
            return true;
        }
    }
    return false;
}

void TouchStick::FollowMouse()
{
    if (!Engine::Input::GetMouseButton(0))
    {
        Release();
        return;
    }
    // A still mouse leaves direction as it was.
    if (Engine::Input::MouseDelta().SqrMagnitude() > 0.0F)
        OnDrag(Engine::Input::MousePosition());
}

void TouchStick::PickUp()
{
    const Engine::InputState* input = Engine::Input::State();
    if (input == nullptr)
        return;
    for (const Engine::Touch& touch : input->Touches())
    {
        // Only a touch that begins inside the area counts, so a finger sliding in from elsewhere
        // never takes the stick. The first match in the list wins.
        if (touch.phase == Engine::TouchPhase::Began && InActiveArea(touch.position))
        {
            pointerId = touch.fingerId;
            OnPointerDown(touch.position);
            return;
        }
    }
    // A real mouse only: the one fingers simulate is already handled as those fingers.
    if (!input->MouseSimulatedByTouch() && input->GetMouseButtonDown(0) &&
        InActiveArea(input->MousePosition()))
    {
        pointerId = MOUSE_POINTER;
        OnPointerDown(input->MousePosition());
    }
}

void TouchStick::Release()
{
    // Gives up ownership as well as the deflection; OnPointerUp alone would leave pointerId set,
    // and ReadInput would go on following the old pointer.
    pointerId = NO_POINTER;
    OnPointerUp();
}

void TouchStick::OnCreated()
{
    // Has to be recorded before the first Release, because OnPointerUp sends the base back to this
    // position.
    if (const Engine::RectTransform* base = RectOf(jsContainer))
        defaultPosition = base->GetAnchoredPosition();
}

void TouchStick::OnEnabled()
{
    Release();
}

void TouchStick::OnDisabled()
{
    // ReadInput ignores input while the stick is disabled, so a finger lifted then would go
    // unnoticed; letting go here prevents a stale deflection.
    Release();
}

void TouchStick::OnFrame()
{
    // Keeps the images following the pointer in frames when nobody calls GetDirection.
    ReadInput();
}

void TouchStick::Reflect(Engine::TypeBuilder<TouchStick>& type)
{
    type.Name("Loomwork.Characters.TouchStick")
        .Field("jsContainer", &TouchStick::jsContainer)
        .Field("joystick", &TouchStick::joystick);
}

} // namespace Loomwork::Characters
