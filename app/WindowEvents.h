#pragma once

#include <SDL2/SDL_events.h>

namespace Engine
{
class World;
}

namespace Quillmark
{

// What the window's own events mean for the game. Closing the window (or the platform ending the
// app) is the quit path; losing focus, minimising or going to the background (phones) is the
// application pause, and getting focus back, restoring or returning to the foreground the resume.
// Pause and resume reach the world once per change, however many events say the same.
class WindowEvents
{
public:
    enum class Action
    {
        None,
        Quit,
        Pause,
        Resume,
        Resize,
        ToggleOverlay
    };

    explicit WindowEvents(Engine::World& world) : world(world) {}

    // Applies the event to the world and says what it was.
    Action Handle(const SDL_Event& event);

    bool IsPaused() const { return paused; }
    // Nothing needs drawing while the window is minimised or in the background.
    bool IsHidden() const { return hidden; }

private:
    Action SetPaused(bool value);

    Engine::World& world;
    bool paused = false;
    bool hidden = false;
};

} // namespace Quillmark
