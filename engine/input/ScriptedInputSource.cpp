/*
 * Plays back input events queued by code, handing them over one Poll at a time. The helpers build
 * an event and put it in next, for the coming poll, or in later, keyed by frame number; served is
 * the number of the frame that poll will deliver and goes up by one after each. Taps and clicks
 * split their press and release across two polls.
 */
#include "engine/input/ScriptedInputSource.h"

#include <string>

namespace Engine
{

void ScriptedInputSource::Poll(std::vector<InputEvent>& events)
{
    // Events scheduled for this frame come before those queued for "the next frame" since.
    if (auto it = later.find(served); it != later.end())
    {
        for (InputEvent& event : it->second)
            events.push_back(std::move(event));
        // The events were moved out and this frame number does not come round again, so the entry
        // can go.
        later.erase(it);
    }
    // Going second lets a release left over from one ClickMouse arrive before the press of the
    // next, so the button ends the frame held rather than released.
    for (InputEvent& event : next)
        events.push_back(std::move(event));
    next.clear();
    ++served;
}

void ScriptedInputSource::Queue(InputEvent event)
{
    next.push_back(std::move(event));
}

void ScriptedInputSource::QueueAt(std::int64_t frame, InputEvent event)
{
    // Poll looks up only the exact value of served, so an entry for a past frame would never be
    // found. With served at 5, frames 3 and 5 both join the coming poll, while frame 6 waits in
    // later.
    if (frame <= served)
    {
        Queue(std::move(event));
        return;
    }
    later[frame].push_back(std::move(event));
}

void ScriptedInputSource::TapKey(KeyCode code)
{
    PressKey(code);
    // One frame after the coming poll, so the key counts as held for a frame instead of going down
    // and up within one.
    QueueAt(served + 1, InputEvent::Key(code, false));
}

void ScriptedInputSource::MoveMouse(Vector2 position)
{
    InputEvent event;
    event.type = InputEvent::Type::MouseMove;
    event.position = position;
    Queue(std::move(event));
}

void ScriptedInputSource::PressMouseButton(int button)
{
    InputEvent event;
    event.type = InputEvent::Type::MouseButtonDown;
    event.button = button;
    Queue(std::move(event));
}

// Joins the coming poll, so a press and a release queued between the same two polls arrive in the
// same frame; ClickMouse keeps them apart.
void ScriptedInputSource::ReleaseMouseButton(int button)
{
    InputEvent event;
    event.type = InputEvent::Type::MouseButtonUp;
    event.button = button;
    Queue(std::move(event));
}

void ScriptedInputSource::ClickMouse(Vector2 position, int button)
{
    // Events are applied in order, so the move must be queued first for the press to happen at the
    // new position.
    MoveMouse(position);
    PressMouseButton(button);
    InputEvent up;
    up.type = InputEvent::Type::MouseButtonUp;
    up.button = button;
    QueueAt(served + 1, std::move(up));
}

void ScriptedInputSource::Scroll(Vector2 delta)
{
    InputEvent event;
    event.type = InputEvent::Type::MouseScroll;
    event.delta = delta;
    Queue(std::move(event));
}

namespace
{

InputEvent TouchEvent(InputEvent::Type type, int fingerId, Vector2 position)
{
    InputEvent event;
    event.type = type;
    event.fingerId = fingerId;
    event.position = position;
    return event;
}

InputEvent ButtonEvent(InputEvent::Type type, std::string_view name)
{
    InputEvent event;
    event.type = type;
    // Copied because the event outlives the call, while the caller's view may not.
    event.text = std::string(name);
    return event;
}

} // namespace

void ScriptedInputSource::TouchDown(int fingerId, Vector2 position)
{
    Queue(TouchEvent(InputEvent::Type::TouchDown, fingerId, position));
}

void ScriptedInputSource::TouchMove(int fingerId, Vector2 position)
{
    Queue(TouchEvent(InputEvent::Type::TouchMove, fingerId, position));
}

void ScriptedInputSource::TouchUp(int fingerId, Vector2 position)
{
    Queue(TouchEvent(InputEvent::Type::TouchUp, fingerId, position));
}

void ScriptedInputSource::TouchCancel(int fingerId)
{
    // The caller gives no position, so the event carries zero rather than the finger's last place.
    Queue(TouchEvent(InputEvent::Type::TouchCancel, fingerId, Vector2::Zero()));
}

void ScriptedInputSource::TapButton(std::string_view name)
{
    PressButton(name);
    QueueAt(served + 1, ButtonEvent(InputEvent::Type::ButtonUp, name));
}

void ScriptedInputSource::PressButton(std::string_view name)
{
    Queue(ButtonEvent(InputEvent::Type::ButtonDown, name));
}

void ScriptedInputSource::ReleaseButton(std::string_view name)
{
    Queue(ButtonEvent(InputEvent::Type::ButtonUp, name));
}

void ScriptedInputSource::TypeText(std::string_view utf8)
{
    InputEvent event;
    event.type = InputEvent::Type::Text;
    event.text = std::string(utf8);
    Queue(std::move(event));
}

void ScriptedInputSource::SetScreenSize(float width, float height)
{
    InputEvent event;
    event.type = InputEvent::Type::ScreenResize;
    // The size travels in delta, the field that Scroll uses for its movement; the event type tells
    // them apart.
    event.delta = Vector2(width, height);
    Queue(std::move(event));
}

} // namespace Engine
