#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "engine/input/InputAxis.h"
#include "engine/input/InputEvent.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"

namespace Engine
{

// What the player is doing this frame, built once at the start of the frame from the raw events
// of an input source. Edges ("went down this frame", "went up this frame") stay true for the whole
// frame and are cleared when the next frame is built. A key pressed and released within one frame
// reports both edges (and is not held), so a short tap is never lost.
class InputState
{
public:
    static constexpr float DEFAULT_SCREEN_WIDTH = 1920.0f;
    static constexpr float DEFAULT_SCREEN_HEIGHT = 1080.0f;

    InputState();

    // Starts a frame that lasted realDelta seconds and applies its events in order.
    void Update(std::span<const InputEvent> events, float realDelta);

    // Keys by code. Codes outside the tracked range read false.
    bool GetKey(KeyCode code) const { return Read(held, code); }
    bool GetKeyDown(KeyCode code) const { return Read(wentDown, code); }
    bool GetKeyUp(KeyCode code) const { return Read(wentUp, code); }
    bool AnyKey() const { return anyHeld; }
    bool AnyKeyDown() const { return anyDown; }

    // Mouse buttons 0 left, 1 right, 2 middle (and up to 6). Also driven by the first touch.
    bool GetMouseButton(int button) const { return GetKey(MouseButtonKey(button)); }
    bool GetMouseButtonDown(int button) const { return GetKeyDown(MouseButtonKey(button)); }
    bool GetMouseButtonUp(int button) const { return GetKeyUp(MouseButtonKey(button)); }
    Vector2 MousePosition() const { return mousePosition; }
    Vector2 MouseDelta() const { return mousePosition - mouseFramePosition; }
    Vector2 MouseScrollDelta() const { return scrollDelta; }
    // True once a real mouse reported anything (not one simulated by touches).
    bool MousePresent() const { return mousePresent; }
    // True while the mouse state this frame comes from a finger.
    bool MouseSimulatedByTouch() const { return mouseFingerId >= 0 || mouseFingerEndedThisFrame; }

    // Axes ("Horizontal", "Vertical", "Mouse X", "Mouse Y", "Mouse ScrollWheel") and virtual buttons
    // ("Submit", "Cancel", "Jump", "Fire1".."Fire3"). An unknown name reads 0 / false and is
    // reported once per name.
    float GetAxis(std::string_view name) const;
    float GetAxisRaw(std::string_view name) const;
    bool GetButton(std::string_view name) const;
    bool GetButtonDown(std::string_view name) const;
    bool GetButtonUp(std::string_view name) const;
    // Replaces or adds an axis; its smoothed value restarts at 0.
    void SetAxis(InputAxis axis);
    const InputAxis* FindAxis(std::string_view name) const;

    // Fingers on the screen this frame, oldest first; an ended or canceled finger is listed in the
    // frame it lifted and gone in the next.
    int TouchCount() const { return static_cast<int>(touches.size()); }
    // An index out of range gives a default touch.
    Touch GetTouch(int index) const;
    std::span<const Touch> Touches() const { return touches; }
    // The first touch also drives mouse button 0 and the mouse position (default on).
    bool simulateMouseWithTouches = true;

    // Screen size in pixels.
    Vector2 ScreenSize() const { return screenSize; }

    // Text typed this frame (UTF-8), for input fields.
    const std::string& InputString() const { return inputString; }

    // The state game code reads through Input: the one the input system of the world running on
    // the calling thread installed.
    static const InputState* Current();
    static void SetCurrent(const InputState* state);

private:
    struct AxisState
    {
        InputAxis config;
        float value = 0.0f;
        float raw = 0.0f;
        bool held = false;
        bool wentDown = false;
        bool wentUp = false;
        bool virtualHeld = false;
        bool heldAtStart = false;
        bool virtualDownEdge = false;
        bool virtualUpEdge = false;
    };

    static bool Read(const std::array<std::uint8_t, MAX_KEY_CODE>& table, KeyCode code)
    {
        const int index = static_cast<int>(code);
        return IsValidKeyCode(index) && table[static_cast<std::size_t>(index)] != 0;
    }

    void BeginFrame();
    void Apply(const InputEvent& event);
    void PressKey(KeyCode code);
    void ReleaseKey(KeyCode code);
    void TouchDown(int fingerId, Vector2 position);
    void TouchMove(int fingerId, Vector2 position);
    void TouchEnd(int fingerId, Vector2 position, bool moved, TouchPhase phase);
    void DriveMouseFromTouches();
    void UpdateAxes(float realDelta);
    Touch* FindTouch(int fingerId);
    const AxisState* FindState(std::string_view name) const;
    AxisState* FindState(std::string_view name);
    void ReportUnknown(std::string_view name) const;

    std::array<std::uint8_t, MAX_KEY_CODE> held{};
    std::array<std::uint8_t, MAX_KEY_CODE> wentDown{};
    std::array<std::uint8_t, MAX_KEY_CODE> wentUp{};
    bool anyHeld = false;
    bool anyDown = false;
    int heldCount = 0;

    Vector2 mousePosition;
    Vector2 mouseFramePosition;
    Vector2 scrollDelta;
    bool mousePresent = false;
    int mouseFingerId = -1;
    bool mouseFingerEndedThisFrame = false;

    std::vector<Touch> touches;
    // Fingers that went down and up within one frame: they are reported as began first and as
    // ended (or canceled) in the next frame, so both edges are seen.
    struct PendingEnd
    {
        int fingerId;
        TouchPhase phase;
    };
    std::vector<PendingEnd> pendingEnds;
    // A finger that went down again in the frame its previous touch ended starts next frame.
    std::vector<InputEvent> deferred;

    std::vector<AxisState> axes;
    mutable std::vector<std::string> reportedUnknown;
    Vector2 screenSize{DEFAULT_SCREEN_WIDTH, DEFAULT_SCREEN_HEIGHT};
    std::string inputString;
    float frameDelta = 0.0f;
};

} // namespace Engine
