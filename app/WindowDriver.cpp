/*
 * Runs a world's frames in an SDL window and feeds the window's events to it. Open makes the
 * window and overlay, a successful Attach ties a world to them, and Run may be called after that,
 * since its loop uses the world, renderer and event handler without null checks. Each pass of the
 * loop applies the pointer lock, drains the events, steps the world and swaps. The overlay and the
 * screenshot are handled in a callback that Attach leaves with the render system.
 */
#include "app/WindowDriver.h"

#include <SDL2/SDL.h>

#include <algorithm>
#include <chrono>

#include "app/CommandLine.h"
#include "app/DebugOverlay.h"
#include "app/WindowEvents.h"
#include "engine/graphics/GlWindow.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/Cursor.h"
#include "engine/input/InputSystem.h"
#include "engine/input/SdlInputSource.h"
#include "engine/world/World.h"

namespace Quillmark
{

namespace
{

// A frame that took longer (a breakpoint, a stall) counts as this long, so the game does not leap.
constexpr double MAX_REAL_DELTA = 0.25;

} // namespace

WindowDriver::WindowDriver(const CommandLine& options)
    : capture(options.screenshotPath.has_value()), overlayInCapture(options.overlay),
      fixedDelta(options.screenshotPath.has_value()), deltaTime(options.deltaTime)
{
}

WindowDriver::~WindowDriver()
{
    overlay.reset(); // its GL objects go while the context lives
}

std::unique_ptr<WindowDriver> WindowDriver::Open(const CommandLine& options, bool offscreen,
                                                 std::string& error)
{
    // Mouse presses also as touches, so the touch controls can be tried on a desktop.
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, options.touch ? "1" : "0");
    Engine::GlWindowSettings settings;
    settings.width = options.windowWidth;
    settings.height = options.windowHeight;
    settings.fullscreen = options.fullscreen;
    settings.offscreen = offscreen;
    settings.vsync = !offscreen;
    // The constructor is private, which std::make_unique could not call; a plain new inside a
    // member can.
    std::unique_ptr<WindowDriver> driver(new WindowDriver(options));
    driver->window = Engine::GlWindow::Open(settings, error);
    if (driver->window == nullptr)
        return nullptr;
    driver->overlay = std::make_unique<DebugOverlay>(driver->window->Handle(), driver->window->Context());
    driver->overlay->SetVisible(options.overlay);
    return driver;
}

bool WindowDriver::Attach(Engine::World& attached, std::string& error, const InputWrapper& wrap)
{
    world = &attached;
    render = &attached.AddSystem<Engine::RenderSystem>();
    if (!render->IsReady())
    {
        error = "the renderer's shaders do not build on this OpenGL";
        return false;
    }
    // In a world without an input system `input` stays null, which is why the other methods test
    // it before use.
    if (auto* inputSystem = attached.GetSystem<Engine::InputSystem>())
    {
        int drawableWidth = 0, drawableHeight = 0;
        window->DrawableSize(drawableWidth, drawableHeight);
        auto source = std::make_unique<Engine::SdlInputSource>(drawableWidth, drawableHeight);
        // The plain pointer is taken before ownership moves away, so Pump can still push events
        // into the SDL source when `wrap` has put it inside another one. The wrapper has to keep
        // that source alive.
        input = source.get();
        if (wrap)
            inputSystem->SetSource(wrap(std::move(source)));
        else
            inputSystem->SetSource(std::move(source));
    }
    events = std::make_unique<WindowEvents>(attached);
    render->SetAfterDraw(
        [this]
        {
            // The order decides what the picture holds: read before the overlay is drawn it shows
            // the game alone, read after it shows both. Each frame replaces the one before, so the
            // last one remains when Run ends.
            if (capture && !overlayInCapture)
                lastFrame = render->Capture();
            overlay->Draw(render->Stats(), *world);
            if (capture && overlayInCapture)
                lastFrame = render->Capture();
        });
    UpdateSizes();
    return true;
}

void WindowDriver::UpdateSizes()
{
    int drawableWidth = 0, drawableHeight = 0, windowWidth = 0, windowHeight = 0;
    window->DrawableSize(drawableWidth, drawableHeight);
    window->WindowSize(windowWidth, windowHeight);
    render->SetTargetSize(drawableWidth, drawableHeight);
    // A window side of zero would be a division by zero below. The render target has been set by
    // then, with or without input.
    if (input == nullptr || windowWidth <= 0 || windowHeight <= 0)
        return;
    // A 1280x720 window with a 2560x1440 drawable gives a scale of 2 on both axes.
    input->SetPixelScale(static_cast<float>(drawableWidth) / static_cast<float>(windowWidth),
                         static_cast<float>(drawableHeight) / static_cast<float>(windowHeight));
    // Reported as a size change so the screen the input and the UI see is the drawable.
    SDL_Event resized{};
    resized.type = SDL_WINDOWEVENT;
    resized.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resized.window.data1 = windowWidth;
    resized.window.data2 = windowHeight;
    // Pushed straight into the source and not onto SDL's queue, so Pump does not meet it and call
    // this method again.
    input->Push(resized);
}

void WindowDriver::ApplyPointerLock()
{
    Engine::CursorLockMode wanted = Engine::CursorLockMode::None;
    {
        // GetLockState takes no world, so the scope makes this one current for the read and ends
        // before the SDL calls.
        Engine::World::Scope scope(*world);
        wanted = Engine::Cursor::GetLockState();
    }
    if (wanted == appliedLock)
        return;
    appliedLock = wanted;
    // Locked: hidden and held by SDL, only its movement reported; confined: kept in the window.
    const bool locked = wanted == Engine::CursorLockMode::Locked;
    // Confined sets the grab without relative mode, so going from Locked to Confined frees the
    // movement but keeps the grab on.
    SDL_SetRelativeMouseMode(locked ? SDL_TRUE : SDL_FALSE);
    SDL_SetWindowGrab(window->Handle(), wanted != Engine::CursorLockMode::None ? SDL_TRUE : SDL_FALSE);
    if (input != nullptr)
        input->SetPointerLocked(locked);
}

void WindowDriver::Pump()
{
    SDL_Event event;
    while (SDL_PollEvent(&event) != 0)
    {
        // The overlay is asked first, and an event it takes reaches neither the window events nor
        // the game.
        if (overlay->ProcessEvent(event))
            continue;
        const WindowEvents::Action action = events->Handle(event);
        if (action == WindowEvents::Action::ToggleOverlay)
        {
            overlay->SetVisible(!overlay->IsVisible());
            continue;
        }
        // The raw event is not passed on, because UpdateSizes pushes its own once the new pixel
        // scale is set. Quit, pause and resume do fall through to the input.
        if (action == WindowEvents::Action::Resize)
        {
            UpdateSizes();
            continue;
        }
        if (input != nullptr)
            input->Push(event);
    }
}

std::int64_t WindowDriver::Run(std::int64_t frameLimit, std::optional<double> seconds,
                               const std::atomic<bool>& interrupted,
                               const std::function<bool(Engine::World&)>& beforeFrame,
                               const std::function<float(float)>& frameTime)
{
    using Clock = std::chrono::steady_clock;
    std::int64_t frames = 0;
    Clock::time_point last = Clock::now();
    while (frames < frameLimit && !world->IsQuitRequested() && !interrupted)
    {
        // The small margin absorbs rounding in the summed steps: with a limit of 1, a clock at
        // 0.9999999995 counts as there and no extra frame runs.
        if (seconds && world->GetClock().GameTime() + 1e-9 >= *seconds)
            break;
        ApplyPointerLock();
        Pump();
        if (world->IsQuitRequested())
            break;
        if (events->IsHidden() && !fixedDelta)
        {
            // Minimised: nothing to show, and the game is paused; wait for the window to return.
            SDL_WaitEventTimeout(nullptr, 100);
            // Restarting the clock keeps the hidden time out of the next delta. The null event
            // above leaves what arrived in the queue for Pump, and the timeout lets the loop
            // conditions be tested again about every 100 ms.
            last = Clock::now();
            continue;
        }
        const Clock::time_point now = Clock::now();
        const double real = std::chrono::duration<double>(now - last).count();
        last = now;
        // A stall of 2 seconds becomes a step of 0.25.
        float delta = static_cast<float>(fixedDelta ? deltaTime : std::clamp(real, 0.0, MAX_REAL_DELTA));
        if (beforeFrame && !beforeFrame(*world))
            break;
        if (frameTime)
            delta = frameTime(delta);
        world->Step(delta);
        // The overlay gets the measured time, not the clamped, fixed or replaced delta the world
        // was stepped by.
        overlay->RecordFrame(static_cast<float>(real));
        window->Swap();
        ++frames;
    }
    return frames;
}

} // namespace Quillmark
