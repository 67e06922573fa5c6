#pragma once

// The window's input: SDL2 events translated into the engine's raw input events. Only the SDL
// headers are used (the window driver owns the SDL event loop and hands each event over), so this
// builds wherever the SDL2 headers are present and is left out elsewhere.
#if __has_include(<SDL2/SDL.h>)
#define QUILLMARK_HAS_SDL2 1

#include <SDL2/SDL_events.h>

#include <cstdint>
#include <vector>

#include "engine/input/InputSource.h"

namespace Engine
{

class SdlInputSource : public InputSource
{
public:
    // The window's size in pixels: SDL counts y downwards from the top, the engine upwards.
    SdlInputSource(int windowWidth, int windowHeight);

    // Translates one event; events that are not input are ignored.
    void Push(const SDL_Event& event);
    void Poll(std::vector<InputEvent>& events) override;

    // Drawable pixels per window unit (high-DPI screens): mouse positions and window sizes arrive
    // in window units and are reported in pixels, the units the screen size and the UI use.
    void SetPixelScale(float x, float y);

    // While locked the pointer stands still on the screen and only its movement arrives (SDL's
    // relative mode): the reported position then moves by that movement from where it was, so the
    // mouse axes keep reading the hand.
    void SetPointerLocked(bool locked) { pointerLocked = locked; }

    // The engine's key code for an SDL key, KeyCode::None for keys it does not know.
    static KeyCode TranslateKey(SDL_Keycode key);

private:
    int FingerSlot(std::int64_t sdlFinger, bool create);
    void ReleaseFinger(std::int64_t sdlFinger);
    Vector2 FromWindow(float x, float y) const
    {
        return Vector2(x * scaleX, static_cast<float>(height) - y * scaleY);
    }
    Vector2 FromNormalized(float x, float y) const
    {
        return Vector2(x * static_cast<float>(width), (1.0f - y) * static_cast<float>(height));
    }

    int width;
    int height;
    float scaleX = 1.0f;
    float scaleY = 1.0f;
    std::vector<InputEvent> pending;
    bool pointerLocked = false;
    Vector2 pointer; // the last reported mouse position, pixels
    // SDL finger ids are large and arbitrary; fingers are numbered from 0, reusing freed numbers.
    std::vector<std::int64_t> fingers;
};

} // namespace Engine

#endif
