#include "engine/graphics/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>

namespace Engine
{

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& error)
{
    if (settings.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Closing the window is our quit path; SDL must not also turn it into its own signal handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
    // One extra hold on the GL library for the process: SDL unloads it with the last GL window,
    // and the next window would load it again (and leak checks could no longer name its memory).
    static const bool held = SDL_GL_LoadLibrary(nullptr) == 0;
    (void)held;
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    if (settings.resizable)
        flags |= SDL_WINDOW_RESIZABLE;
    if (settings.fullscreen)
        flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    std::unique_ptr<GlWindow> opened(new GlWindow());
    opened->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (opened->window == nullptr)
    {
        error = std::string("no window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return nullptr;
    }
    opened->context = SDL_GL_CreateContext(opened->window);
    if (opened->context == nullptr)
    {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    SDL_GL_MakeCurrent(opened->window, opened->context);
    if (epoxy_gl_version() < 33)
    {
        error = "OpenGL " + std::to_string(epoxy_gl_version() / 10) + "." +
                std::to_string(epoxy_gl_version() % 10) + " is older than the 3.3 needed";
        return nullptr;
    }
    SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0);
    return opened;
}

GlWindow::~GlWindow()
{
    if (context != nullptr)
        SDL_GL_DeleteContext(context);
    // SDL's video stays up for the rest of the process, like the GL library (see Open).
    if (window != nullptr)
        SDL_DestroyWindow(window);
}

void GlWindow::DrawableSize(int& width, int& height) const
{
    SDL_GL_GetDrawableSize(window, &width, &height);
}

void GlWindow::WindowSize(int& width, int& height) const
{
    SDL_GetWindowSize(window, &width, &height);
}

void GlWindow::Swap()
{
    SDL_GL_SwapWindow(window);
}

bool GlWindow::DisplayAvailable()
{
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if (driver != nullptr && *driver != '\0')
        return true;
    const char* x11 = std::getenv("DISPLAY");
    const char* wayland = std::getenv("WAYLAND_DISPLAY");
    return (x11 != nullptr && *x11 != '\0') || (wayland != nullptr && *wayland != '\0');
}

} // namespace Engine
