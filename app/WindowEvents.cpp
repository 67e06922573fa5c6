/*
 * Turns SDL events into one Action for the caller, telling the world about quits and pauses on the
 * way. Every pause or resume case goes through SetPaused, which drops repeats, while the cases
 * that concern visibility write hidden themselves. Events with no case here give None.
 */
#include "app/WindowEvents.h"

#include "engine/world/World.h"

namespace Quillmark
{

WindowEvents::Action WindowEvents::SetPaused(bool value)
{
    // A minimise that follows a focus loss stops here with None.
    if (paused == value)
        return Action::None;
    paused = value;
    world.NotifyApplicationPause(value);
    return value ? Action::Pause : Action::Resume;
}

WindowEvents::Action WindowEvents::Handle(const SDL_Event& event)
{
    switch (event.type)
    {
    case SDL_QUIT:
    case SDL_APP_TERMINATING:
        world.RequestQuit();
        return Action::Quit;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERBACKGROUND:
        hidden = true;
        return SetPaused(true);
    case SDL_APP_WILLENTERFOREGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        hidden = false;
        return SetPaused(false);
    case SDL_KEYDOWN:
        // A held key sends repeats, which would return ToggleOverlay again and again.
        return event.key.keysym.sym == SDLK_F1 && event.key.repeat == 0 ? Action::ToggleOverlay
                                                                        : Action::None;
    case SDL_WINDOWEVENT:
        switch (event.window.event)
        {
        case SDL_WINDOWEVENT_CLOSE:
            world.RequestQuit();
            return Action::Quit;
        case SDL_WINDOWEVENT_FOCUS_LOST:
            // hidden stays as it is, since an unfocused window can still be on screen.
            return SetPaused(true);
        case SDL_WINDOWEVENT_MINIMIZED:
        case SDL_WINDOWEVENT_HIDDEN:
            // Set outside SetPaused, whose early return would skip it when focus loss has already
            // paused the game.
            hidden = true;
            return SetPaused(true);
        case SDL_WINDOWEVENT_FOCUS_GAINED:
            return SetPaused(false);
        case SDL_WINDOWEVENT_RESTORED:
        case SDL_WINDOWEVENT_SHOWN:
            hidden = false;
            return SetPaused(false);
        case SDL_WINDOWEVENT_SIZE_CHANGED:
            return Action::Resize;
        default:
            return Action::None;
        }
    default:
        return Action::None;
    }
}

} // namespace Quillmark
