#pragma once

#include <cstdint>
#include <map>
#include <string_view>
#include <vector>

#include "engine/input/InputSource.h"

namespace Engine
{

// Input fed by tests and the headless driver. Everything queued reaches the next frame; QueueAt
// targets a later frame by the number of frames this source has served (the first is frame 0).
// Positions are screen pixels from the bottom left.
class ScriptedInputSource : public InputSource
{
public:
    void Poll(std::vector<InputEvent>& events) override;

    void Queue(InputEvent event);
    void QueueAt(std::int64_t frame, InputEvent event);
    // Frames served so far.
    std::int64_t FramesServed() const { return served; }

    void PressKey(KeyCode code) { Queue(InputEvent::Key(code, true)); }
    void ReleaseKey(KeyCode code) { Queue(InputEvent::Key(code, false)); }
    // Down in the next frame, up in the one after.
    void TapKey(KeyCode code);

    void MoveMouse(Vector2 position);
    void PressMouseButton(int button);
    void ReleaseMouseButton(int button);
    // Moves there and presses in the next frame, releases in the one after.
    void ClickMouse(Vector2 position, int button = 0);
    void Scroll(Vector2 delta);

    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchUp(int fingerId, Vector2 position);
    void TouchCancel(int fingerId);

    // A virtual button ("Submit", "Cancel") pressed without a key: down next frame, up after.
    void TapButton(std::string_view name);
    void PressButton(std::string_view name);
    void ReleaseButton(std::string_view name);

    void TypeText(std::string_view utf8);
    void SetScreenSize(float width, float height);

private:
    std::vector<InputEvent> next;
    std::map<std::int64_t, std::vector<InputEvent>> later;
    std::int64_t served = 0;
};

} // namespace Engine
