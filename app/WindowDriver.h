#pragma once

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "engine/assets/ImageData.h"
#include "engine/input/Cursor.h"

namespace Engine
{
class GlWindow;
class InputSource;
class RenderSystem;
class SdlInputSource;
class World;
} // namespace Engine

namespace Quillmark
{

struct CommandLine;
class DebugOverlay;
class WindowEvents;

// Plays a world in a window: SDL events become input and the window's pause and quit, frames are
// drawn by the render system and shown with vsync, and the size the input and the UI see follows
// the drawable size. With a screenshot asked for, the last frame is kept (without the debug
// overlay unless --overlay), and frames use the fixed frame time so the picture is reproducible.
class WindowDriver
{
public:
    // The window (SDL's offscreen driver when `offscreen`), or nullptr with the reason. It must
    // outlive the world it is attached to: the world's GL objects go while its context lives.
    static std::unique_ptr<WindowDriver> Open(const CommandLine& options, bool offscreen, std::string& error);
    // Wraps the window's input source into the one the world reads (to add scripted input or
    // record it).
    using InputWrapper =
        std::function<std::unique_ptr<Engine::InputSource>(std::unique_ptr<Engine::InputSource>)>;
    // Adds the render system to the world and makes the window the input's source (through
    // `wrap` when given); false with the reason when the renderer cannot work on this OpenGL.
    bool Attach(Engine::World& world, std::string& error, const InputWrapper& wrap = {});
    ~WindowDriver();
    WindowDriver(const WindowDriver&) = delete;
    WindowDriver& operator=(const WindowDriver&) = delete;

    // Runs frames until the world quits, the window closes, `interrupted` is set, frameLimit frames
    // have run, `seconds` of game time have passed or `beforeFrame` (called before every frame)
    // answers false. Each frame steps by the time it took (at most a quarter second; the fixed
    // frame time when drawing for a screenshot), or by what `frameTime` makes of that when given.
    // Returns the frames run.
    std::int64_t Run(std::int64_t frameLimit, std::optional<double> seconds,
                     const std::atomic<bool>& interrupted,
                     const std::function<bool(Engine::World&)>& beforeFrame = {},
                     const std::function<float(float)>& frameTime = {});

    // The last frame drawn (empty before the first).
    const Engine::ImageData& LastFrame() const { return lastFrame; }

private:
    explicit WindowDriver(const CommandLine& options);
    void UpdateSizes();
    void Pump();
    // Makes the window hold, confine or free the pointer as the world's cursor lock state says.
    void ApplyPointerLock();

    Engine::World* world = nullptr;
    std::unique_ptr<Engine::GlWindow> window;
    Engine::RenderSystem* render = nullptr;
    Engine::SdlInputSource* input = nullptr;
    Engine::CursorLockMode appliedLock = Engine::CursorLockMode::None;
    std::unique_ptr<WindowEvents> events;
    std::unique_ptr<DebugOverlay> overlay;
    Engine::ImageData lastFrame;
    bool capture = false;
    bool overlayInCapture = false;
    bool fixedDelta = false;
    double deltaTime = 1.0 / 60.0;
};

} // namespace Quillmark
