/*
 * Keeps the pointer's visibility, lock mode, image and hotspot together in one world-scoped value
 * and passes changes on to SDL. A setter copies the whole state, changes its own part and stores
 * it back, so the other parts survive. Getters read the stored state and never ask SDL, which is
 * why they also answer where no display runs.
 */
#include "engine/graphics/Cursor.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include <algorithm>
#include <cstring>
#include <memory>

#include "engine/assets/Assets.h"
#include "engine/log/Log.h"
#include "engine/services/WorldScopedValue.h"

namespace Engine
{

namespace
{

struct CursorState
{
    bool visible = true;
    CursorLockMode lock = CursorLockMode::None;
    std::string image;
    Vector2 hotspot;
    // The SDL pointer made from the image (freed when replaced).
    std::shared_ptr<SDL_Cursor> sdlCursor;
};

struct CursorTag;
WorldScopedValue<CursorState, CursorTag> STATE;

// Whether SDL shows a system pointer: only while its video runs on a display. The offscreen and
// dummy drivers (frames drawn without a screen) have no pointer to show, lock or give an image.
bool HasVideo()
{
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0)
        return false;
    const char* driver = SDL_GetCurrentVideoDriver();
    return driver != nullptr && std::strcmp(driver, "offscreen") != 0 && std::strcmp(driver, "dummy") != 0;
}

// Locked hides the pointer whatever `visible` says but leaves that flag alone, so going back to
// None shows it again if it was visible before.
void ApplyVisibility(const CursorState& state)
{
    if (HasVideo())
        SDL_ShowCursor(state.visible && state.lock != CursorLockMode::Locked ? SDL_ENABLE : SDL_DISABLE);
}

} // namespace

bool Cursor::IsVisible()
{
    return static_cast<CursorState>(STATE).visible;
}

void Cursor::SetVisible(bool visible)
{
    CursorState state = STATE;
    state.visible = visible;
    STATE = state;
    ApplyVisibility(state);
}

CursorLockMode Cursor::GetLockState()
{
    return static_cast<CursorState>(STATE).lock;
}

void Cursor::SetLockState(CursorLockMode mode)
{
    CursorState state = STATE;
    state.lock = mode;
    // Stored before the video check, so the mode reads back even when there is no pointer to hold.
    STATE = state;
    if (!HasVideo())
        return;
    SDL_SetRelativeMouseMode(mode == CursorLockMode::Locked ? SDL_TRUE : SDL_FALSE);
    // SDL returns null when none of its windows has keyboard focus; the grab then stays as it was.
    if (SDL_Window* window = SDL_GetKeyboardFocus())
        SDL_SetWindowGrab(window, mode == CursorLockMode::None ? SDL_FALSE : SDL_TRUE);
    ApplyVisibility(state);
}

bool Cursor::SetImage(std::string_view resourcePath, const Vector2& hotspot)
{
    CursorState state = STATE;
    if (resourcePath.empty())
    {
        state.image.clear();
        state.hotspot = Vector2::Zero();
        state.sdlCursor.reset();
        STATE = state;
        if (HasVideo())
            SDL_SetCursor(SDL_GetDefaultCursor());
        return true;
    }
    const std::shared_ptr<const ImageData> image = Assets::LoadImage(resourcePath);
    // The placeholder is recognised by its address and counts as a failed load. Only the local
    // copy of the state has been touched by now, so returning here changes nothing.
    if (image == nullptr || image->IsEmpty() || image.get() == Assets::PlaceholderImage().get())
        return false;
    state.image.assign(resourcePath);
    // Pixel indices end at size minus one: in a 32 by 32 image a hotspot of (40, -3) becomes (31,
    // 0).
    state.hotspot = Vector2(std::clamp(hotspot.x, 0.0f, static_cast<float>(image->width - 1)),
                            std::clamp(hotspot.y, 0.0f, static_cast<float>(image->height - 1)));
    if (HasVideo())
    {
        // SDL reads the pixels while it makes the pointer, then keeps its own copy.
        SDL_Surface* surface =
            SDL_CreateRGBSurfaceWithFormatFrom(const_cast<std::uint8_t*>(image->pixels.data()), image->width,
                                               image->height, 32, image->width * 4, SDL_PIXELFORMAT_RGBA32);
        // The casts drop the fraction, so SDL gets 7 for a hotspot of 7.8 while the stored value
        // stays 7.8.
        SDL_Cursor* made = surface != nullptr
                               ? SDL_CreateColorCursor(surface, static_cast<int>(state.hotspot.x),
                                                       static_cast<int>(state.hotspot.y))
                               : nullptr;
        // Frees only the surface; the pixels still belong to `image`.
        if (surface != nullptr)
            SDL_FreeSurface(surface);
        if (made == nullptr)
        {
            Log::Error(
                fmt::format("The pointer image \"{}\" could not be used: {}", resourcePath, SDL_GetError()));
            return false;
        }
        // The new pointer goes on show before the stored state lets go of the old one, so the one
        // being freed is no longer in use.
        SDL_SetCursor(made);
        state.sdlCursor = std::shared_ptr<SDL_Cursor>(made, SDL_FreeCursor);
    }
    STATE = state;
    return true;
}

std::string Cursor::GetImage()
{
    return static_cast<CursorState>(STATE).image;
}

Vector2 Cursor::GetHotspot()
{
    return static_cast<CursorState>(STATE).hotspot;
}

} // namespace Engine
