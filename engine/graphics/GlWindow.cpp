#include "engine/graphics/GlWindow.h"

#include <SDL2/SDL.h>
#include <epoxy/gl.h>

#include <cstdlib>
#include <set>
#include <string>

#if defined(__linux__)
#include <dlfcn.h>
#include <link.h>
#endif

namespace Engine
{

namespace
{

// The shared libraries loaded into the process, by path.
std::set<std::string> LoadedLibraries()
{
    std::set<std::string> paths;
#if defined(__linux__)
    dl_iterate_phdr(
        [](dl_phdr_info* info, size_t, void* found)
        {
            if (info->dlpi_name != nullptr && info->dlpi_name[0] != '\0')
                static_cast<std::set<std::string>*>(found)->insert(info->dlpi_name);
            return 0;
        },
        &paths);
#endif
    return paths;
}

// The libraries the GL driver brought in (those loaded since `before`) stay loaded for the rest of
// the process, though its display and threads end with the last window: the next window does not
// load them again, and a leak check at exit can still name the memory the driver keeps for good.
void KeepLoadedSince(const std::set<std::string>& before)
{
#if defined(__linux__)
    for (const std::string& path : LoadedLibraries())
    {
        if (before.count(path) == 0)
            dlopen(path.c_str(), RTLD_LAZY | RTLD_NOLOAD | RTLD_NODELETE);
    }
#else
    (void)before;
#endif
}

} // namespace

std::unique_ptr<GlWindow> GlWindow::Open(const GlWindowSettings& settings, std::string& error)
{
    if (settings.offscreen)
        SDL_SetHint(SDL_HINT_VIDEODRIVER, "offscreen");
    // Closing the window is our quit path; SDL must not also turn it into its own signal handling.
    SDL_SetHint(SDL_HINT_NO_SIGNAL_HANDLERS, "1");
    static bool driverKept = false;
    const std::set<std::string> before = driverKept ? std::set<std::string>() : LoadedLibraries();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0)
    {
        error = std::string("no video: ") + SDL_GetError();
        return nullptr;
    }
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
    opened->videoHeld = true;
    opened->window = SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                      settings.width, settings.height, flags);
    if (opened->window == nullptr)
    {
        error = std::string("no window: ") + SDL_GetError();
        return nullptr; // the destructor lets the video go
    }
    opened->context = SDL_GL_CreateContext(opened->window);
    if (opened->context == nullptr)
    {
        error = std::string("no OpenGL 3.3 core context: ") + SDL_GetError();
        return nullptr; // the destructor closes the window
    }
    if (!driverKept)
    {
        KeepLoadedSince(before);
        driverKept = true;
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
    if (window != nullptr)
        SDL_DestroyWindow(window);
    // With the last window SDL's video ends: the display connection goes, and with it the GL
    // driver's threads, which must not still be running (or exiting) when the process ends.
    if (videoHeld)
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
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
