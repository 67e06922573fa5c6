/*
 * Turns one frame's raw events into held flags, down and up edges, touch phases and axis values.
 * Update runs the stages in a fixed order: BeginFrame clears the per-frame results, Apply handles
 * held-back and then new events, DriveMouseFromTouches lets a finger act as the mouse, and
 * UpdateAxes derives axes and buttons from the resulting key state. Axis, button and touch queries
 * just read what the last update left. Current and SetCurrent reach the state installed in the
 * current world.
 */
#include "engine/input/InputState.h"

#include <algorithm>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/services/WorldServices.h"

namespace Engine
{

namespace
{

struct InstalledInput
{
    const InputState* state = nullptr;
};

} // namespace

const InputState* InputState::Current()
{
    return WorldServices::Current().Get<InstalledInput>().state;
}

// The pointer isn't owned: set null or install another before the state is destroyed.
void InputState::SetCurrent(const InputState* state)
{
    WorldServices::Current().Get<InstalledInput>().state = state;
}

namespace
{

InputAxis KeyAxis(std::string name, std::vector<KeyCode> negative, std::vector<KeyCode> positive)
{
    InputAxis axis;
    axis.name = std::move(name);
    axis.negativeKeys = std::move(negative);
    axis.positiveKeys = std::move(positive);
    return axis;
}

// A rate of 1000 units per second covers the whole range in any frame of a millisecond or longer,
// so the value follows the key without visible smoothing.
InputAxis Button(std::string name, std::vector<KeyCode> keys)
{
    InputAxis axis = KeyAxis(std::move(name), {}, std::move(keys));
    axis.gravity = 1000.0f;
    axis.sensitivity = 1000.0f;
    return axis;
}

// Mouse axes scale the frame's movement directly: 10 pixels at 0.1 read as 1.
InputAxis MouseAxis(std::string name, InputAxis::Source source, float sensitivity)
{
    InputAxis axis;
    axis.name = std::move(name);
    axis.source = source;
    axis.sensitivity = sensitivity;
    return axis;
}

} // namespace

InputState::InputState()
{
    // The default configuration: WASD and the arrows move, Return submits, Escape cancels.
    SetAxis(KeyAxis("Horizontal", {KeyCode::LeftArrow, KeyCode::A}, {KeyCode::RightArrow, KeyCode::D}));
    SetAxis(KeyAxis("Vertical", {KeyCode::DownArrow, KeyCode::S}, {KeyCode::UpArrow, KeyCode::W}));
    SetAxis(MouseAxis("Mouse X", InputAxis::Source::MouseX, 0.1f));
    SetAxis(MouseAxis("Mouse Y", InputAxis::Source::MouseY, 0.1f));
    SetAxis(MouseAxis("Mouse ScrollWheel", InputAxis::Source::MouseWheel, 0.1f));
    SetAxis(Button("Submit", {KeyCode::Return, KeyCode::KeypadEnter}));
    SetAxis(Button("Cancel", {KeyCode::Escape}));
    SetAxis(Button("Jump", {KeyCode::Space}));
    SetAxis(Button("Fire1", {KeyCode::LeftControl, KeyCode::Mouse0}));
    SetAxis(Button("Fire2", {KeyCode::LeftAlt, KeyCode::Mouse1}));
    SetAxis(Button("Fire3", {KeyCode::LeftShift, KeyCode::Mouse2}));
}

// Names are unique: setting up a name again replaces its configuration and also drops its held and
// smoothed state.
void InputState::SetAxis(InputAxis axis)
{
    if (AxisState* existing = FindState(axis.name))
    {
        *existing = AxisState{std::move(axis)};
        return;
    }
    axes.push_back(AxisState{std::move(axis)});
}

const InputAxis* InputState::FindAxis(std::string_view name) const
{
    const AxisState* state = FindState(name);
    return state != nullptr ? &state->config : nullptr;
}

const InputState::AxisState* InputState::FindState(std::string_view name) const
{
    for (const AxisState& state : axes)
    {
        if (state.config.name == name)
            return &state;
    }
    return nullptr;
}

InputState::AxisState* InputState::FindState(std::string_view name)
{
    return const_cast<AxisState*>(static_cast<const InputState*>(this)->FindState(name));
}

// Logs each unknown name once, as game code may ask for it every frame.
void InputState::ReportUnknown(std::string_view name) const
{
    if (std::find(reportedUnknown.begin(), reportedUnknown.end(), name) != reportedUnknown.end())
        return;
    reportedUnknown.emplace_back(name);
    Log::ErrorFormat("Input axis or button is not set up: \"{}\"", name);
}

float InputState::GetAxis(std::string_view name) const
{
    const AxisState* state = FindState(name);
    if (state == nullptr)
    {
        ReportUnknown(name);
        return 0.0f;
    }
    return state->value;
}

float InputState::GetAxisRaw(std::string_view name) const
{
    const AxisState* state = FindState(name);
    if (state == nullptr)
    {
        ReportUnknown(name);
        return 0.0f;
    }
    return state->raw;
}

bool InputState::GetButton(std::string_view name) const
{
    const AxisState* state = FindState(name);
    if (state == nullptr)
        ReportUnknown(name);
    return state != nullptr && state->held;
}

bool InputState::GetButtonDown(std::string_view name) const
{
    const AxisState* state = FindState(name);
    if (state == nullptr)
        ReportUnknown(name);
    return state != nullptr && state->wentDown;
}

bool InputState::GetButtonUp(std::string_view name) const
{
    const AxisState* state = FindState(name);
    if (state == nullptr)
        ReportUnknown(name);
    return state != nullptr && state->wentUp;
}

Touch InputState::GetTouch(int index) const
{
    if (index < 0 || index >= TouchCount())
        return Touch{};
    return touches[static_cast<std::size_t>(index)];
}

Touch* InputState::FindTouch(int fingerId)
{
    for (Touch& touch : touches)
    {
        if (touch.fingerId == fingerId)
            return &touch;
    }
    return nullptr;
}

void InputState::Update(std::span<const InputEvent> events, float realDelta)
{
    // A negative, infinite or NaN delta counts as 0, so axes and touch times stand still instead
    // of being corrupted.
    frameDelta = std::isfinite(realDelta) && realDelta > 0.0f ? realDelta : 0.0f;
    BeginFrame();
    // Events held back from the previous frame go first, in their order.
    if (!deferred.empty())
    {
        // Swapped out first, because Apply can hold a touch back again and would otherwise grow
        // the list being walked.
        std::vector<InputEvent> carried;
        carried.swap(deferred);
        for (const InputEvent& event : carried)
            Apply(event);
    }
    for (const InputEvent& event : events)
        Apply(event);
    // Runs before the axes, since it presses and releases Mouse0, which an axis such as Fire1 may
    // list.
    DriveMouseFromTouches();
    anyHeld = heldCount > 0;
    UpdateAxes(frameDelta);
}

void InputState::BeginFrame()
{
    wentDown.fill(0);
    wentUp.fill(0);
    anyDown = false;
    mouseFramePosition = mousePosition;
    scrollDelta = Vector2::Zero();
    inputString.clear();
    mouseFingerEndedThisFrame = false;
    for (AxisState& state : axes)
    {
        state.heldAtStart = state.held;
        state.wentDown = state.wentUp = false;
        state.virtualDownEdge = state.virtualUpEdge = false;
    }

    std::erase_if(touches, [](const Touch& touch)
                  { return touch.phase == TouchPhase::Ended || touch.phase == TouchPhase::Canceled; });
    // Survivors count as still until an event says otherwise. deltaTime grows over still frames
    // and restarts at the frame's length on a move: a move in a 0.02 s frame followed by two still
    // ones reads 0.06.
    for (Touch& touch : touches)
    {
        touch.phase = TouchPhase::Stationary;
        touch.deltaPosition = Vector2::Zero();
        touch.deltaTime += frameDelta;
    }
    // Applies ends held over from the frame a touch began in. This has to follow both the removal,
    // or the touch would vanish with its end unseen, and the reset to Stationary, which would
    // overwrite the phase.
    for (const PendingEnd& pending : pendingEnds)
    {
        if (Touch* touch = FindTouch(pending.fingerId))
            touch->phase = pending.phase;
    }
    pendingEnds.clear();
}

// Marks the key as held and as gone down this frame. heldCount rises only with a change of the
// held flag, so it stays equal to the number of held keys. Codes out of range are ignored.
void InputState::PressKey(KeyCode code)
{
    const int index = static_cast<int>(code);
    if (!IsValidKeyCode(index))
        return;
    const auto slot = static_cast<std::size_t>(index);
    // Sources repeat key-down while a key is held; only the first one is an edge.
    if (held[slot] != 0)
        return;
    held[slot] = 1;
    wentDown[slot] = 1;
    ++heldCount;
    anyDown = true;
}

// A release without a matching press is ignored, so heldCount can't drop below 0. A press and
// release in one frame leave both edges set although the key is no longer held.
void InputState::ReleaseKey(KeyCode code)
{
    const int index = static_cast<int>(code);
    if (!IsValidKeyCode(index))
        return;
    const auto slot = static_cast<std::size_t>(index);
    if (held[slot] == 0)
        return;
    held[slot] = 0;
    wentUp[slot] = 1;
    --heldCount;
}

void InputState::Apply(const InputEvent& event)
{
    using Type = InputEvent::Type;
    switch (event.type)
    {
    case Type::KeyDown:
        PressKey(event.key);
        break;
    case Type::KeyUp:
        ReleaseKey(event.key);
        break;
    case Type::MouseButtonDown:
        mousePresent = true;
        // Mouse buttons live in the key table, which is how axes can list Mouse0 next to keyboard
        // keys.
        PressKey(MouseButtonKey(event.button));
        break;
    case Type::MouseButtonUp:
        mousePresent = true;
        ReleaseKey(MouseButtonKey(event.button));
        break;
    case Type::MouseMove:
        mousePresent = true;
        mousePosition = event.position;
        break;
    case Type::MouseScroll:
        mousePresent = true;
        scrollDelta += event.delta;
        break;
    case Type::TouchDown:
        TouchDown(event.fingerId, event.position);
        break;
    case Type::TouchMove:
        TouchMove(event.fingerId, event.position);
        break;
    case Type::TouchUp:
        TouchEnd(event.fingerId, event.position, true, TouchPhase::Ended);
        break;
    case Type::TouchCancel:
        TouchEnd(event.fingerId, Vector2::Zero(), false, TouchPhase::Canceled);
        break;
    case Type::ButtonDown:
    case Type::ButtonUp:
        if (AxisState* state = FindState(event.text))
        {
            const bool down = event.type == Type::ButtonDown;
            if (state->virtualHeld != down)
            {
                state->virtualHeld = down;
                (down ? state->virtualDownEdge : state->virtualUpEdge) = true;
            }
        }
        else
        {
            ReportUnknown(event.text);
        }
        break;
    case Type::ScreenResize:
        if (event.delta.x > 0.0f && event.delta.y > 0.0f)
            screenSize = event.delta;
        break;
    case Type::Text:
        inputString += event.text;
        break;
    }
}

void InputState::TouchDown(int fingerId, Vector2 position)
{
    if (Touch* existing = FindTouch(fingerId))
    {
        if (existing->phase == TouchPhase::Ended || existing->phase == TouchPhase::Canceled)
        {
            // The finger lifted earlier this frame: its new touch starts next frame.
            InputEvent again;
            again.type = InputEvent::Type::TouchDown;
            again.fingerId = fingerId;
            again.position = position;
            deferred.push_back(std::move(again));
            return;
        }
        // A second "down" for a finger already on the screen is a move.
        TouchMove(fingerId, position);
        return;
    }
    Touch touch;
    touch.fingerId = fingerId;
    touch.position = position;
    touch.startPosition = position;
    touch.phase = TouchPhase::Began;
    touches.push_back(touch);
}

// Steps add up within a frame: moves of 5 and 3 pixels along x give a delta of 8. Fingers that
// aren't down, or have already lifted, are ignored.
void InputState::TouchMove(int fingerId, Vector2 position)
{
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        return;
    const Vector2 step = position - touch->position;
    touch->position = position;
    // A touch that began this frame takes the new position but keeps Began, so game code still
    // sees its start; the step is left out of the delta.
    if (touch->phase == TouchPhase::Began)
        return;
    if (step == Vector2::Zero())
        return;
    touch->deltaPosition += step;
    touch->phase = TouchPhase::Moved;
    touch->deltaTime = frameDelta;
}

void InputState::TouchEnd(int fingerId, Vector2 position, bool moved, TouchPhase phase)
{
    Touch* touch = FindTouch(fingerId);
    if (touch == nullptr || touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
        return;
    if (moved)
    {
        if (touch->phase != TouchPhase::Began)
            touch->deltaPosition += position - touch->position;
        touch->position = position;
    }
    // Ending a touch in the frame it began would hide its start, so Began is shown now and
    // BeginFrame applies the end next frame. Of several ends for one finger the first stands.
    if (touch->phase == TouchPhase::Began)
    {
        for (const PendingEnd& pending : pendingEnds)
        {
            if (pending.fingerId == fingerId)
                return;
        }
        pendingEnds.push_back(PendingEnd{fingerId, phase});
        return;
    }
    touch->phase = phase;
}

// Lets one finger at a time stand in for the mouse: Mouse0 goes down as it lands, the position
// follows it, and Mouse0 is released when it ends. Other fingers are ignored meanwhile, and one
// already resting on the screen doesn't take over later.
void InputState::DriveMouseFromTouches()
{
    if (!simulateMouseWithTouches)
        return;
    if (mouseFingerId < 0)
    {
        // A new first finger takes the mouse over only as it goes down.
        for (const Touch& touch : touches)
        {
            if (touch.phase == TouchPhase::Began)
            {
                mouseFingerId = touch.fingerId;
                PressKey(KeyCode::Mouse0);
                break;
            }
        }
        if (mouseFingerId < 0)
            return;
    }
    const Touch* touch = nullptr;
    for (const Touch& candidate : touches)
    {
        if (candidate.fingerId == mouseFingerId)
            touch = &candidate;
    }
    if (touch == nullptr)
    {
        mouseFingerId = -1;
        ReleaseKey(KeyCode::Mouse0);
        return;
    }
    // Set before the end check, so the release happens at the finger's last position.
    mousePosition = touch->position;
    if (touch->phase == TouchPhase::Ended || touch->phase == TouchPhase::Canceled)
    {
        ReleaseKey(KeyCode::Mouse0);
        mouseFingerId = -1;
        mouseFingerEndedThisFrame = true;
    }
}

void InputState::UpdateAxes(float realDelta)
{
    for (AxisState& state : axes)
    {
        const InputAxis& config = state.config;
        switch (config.source)
        {
        case InputAxis::Source::MouseX:
            // Movement is already per frame, so it isn't multiplied by the frame time; continue
            // goes on to the next axis, past the key handling.
            state.raw = state.value = MouseDelta().x * config.sensitivity * (config.invert ? -1.0f : 1.0f);
            continue;
        case InputAxis::Source::MouseY:
            state.raw = state.value = MouseDelta().y * config.sensitivity * (config.invert ? -1.0f : 1.0f);
            continue;
        case InputAxis::Source::MouseWheel:
            state.raw = state.value = scrollDelta.y * config.sensitivity * (config.invert ? -1.0f : 1.0f);
            continue;
        case InputAxis::Source::Keys:
            break;
        }

        bool negative = false;
        bool positive = state.virtualHeld;
        bool anyKeyDown = false;
        bool anyKeyUp = false;
        for (KeyCode key : config.negativeKeys)
        {
            negative = negative || GetKey(key);
            anyKeyDown = anyKeyDown || GetKeyDown(key);
            anyKeyUp = anyKeyUp || GetKeyUp(key);
        }
        for (KeyCode key : config.positiveKeys)
        {
            positive = positive || GetKey(key);
            anyKeyDown = anyKeyDown || GetKeyDown(key);
            anyKeyUp = anyKeyUp || GetKeyUp(key);
        }
        const bool nowHeld = positive || negative;
        // Down fires only if the axis was idle at the frame's start: pressing D while RightArrow
        // is held gives no second one. Up needs every key of the axis released. A tap inside one
        // frame reports both, with held false.
        state.wentDown = !state.heldAtStart && (anyKeyDown || state.virtualDownEdge);
        state.wentUp = !nowHeld && (state.heldAtStart || state.wentDown) && (anyKeyUp || state.virtualUpEdge);
        state.held = nowHeld;

        // Opposite keys cancel out, 1 - 1 = 0, yet the axis still counts as held.
        float raw = (positive ? 1.0f : 0.0f) - (negative ? 1.0f : 0.0f);
        if (config.invert)
            raw = -raw;
        state.raw = raw;
        if (raw == 0.0f)
        {
            // With gravity 3 and a 0.1 s frame, a value of 1 falls to 0.7; MoveTowards stops at
            // its target, so the value doesn't pass 0.
            state.value = Mathf::MoveTowards(state.value, 0.0f, config.gravity * realDelta);
        }
        else
        {
            // A negative product means the value lies on the far side of 0. From -0.6 with raw 1,
            // snapping gives 0, and a sensitivity of 3 over 0.1 s then 0.3; without snapping the
            // result would be -0.3.
            if (config.snap && state.value * raw < 0.0f)
                state.value = 0.0f;
            state.value = Mathf::MoveTowards(state.value, raw, config.sensitivity * realDelta);
        }
    }
}

} // namespace Engine
