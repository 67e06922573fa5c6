#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace Engine
{

struct GlWindowSettings
{
    int width = 540; // window units; the drawable may have more pixels on high-DPI screens
    int height = 960;
    bool fullscreen = false;
    bool resizable = true;
    bool vsync = true;
    // SDL's offscreen video driver: real GL frames without a display (tests, screenshots).
    bool offscreen = false;
    std::string title = "Quillmark";
};

// An SDL window with a current OpenGL 3.3 core context (functions loaded through libepoxy). SDL's
// video runs while any window is open: closing the last one ends the display connection and the
// GL driver's threads with it (the driver's libraries stay loaded for the next window).
class GlWindow
{
public:
    // The window, or nullptr with the reason.
    static std::unique_ptr<GlWindow> Open(const GlWindowSettings& settings, std::string& error);
    ~GlWindow();
    GlWindow(const GlWindow&) = delete;
    GlWindow& operator=(const GlWindow&) = delete;

    SDL_Window* Handle() const { return window; }
    void* Context() const { return context; }
    // Pixels the GL draws into.
    void DrawableSize(int& width, int& height) const;
    // The window's size in the units mouse events use.
    void WindowSize(int& width, int& height) const;
    void Swap();
    // Whether a display can be reached at all (a desktop session).
    static bool DisplayAvailable();

private:
    GlWindow() = default;
    SDL_Window* window = nullptr;
    void* context = nullptr;
    bool videoHeld = false; // SDL's video was started for this window
};

} // namespace Engine
