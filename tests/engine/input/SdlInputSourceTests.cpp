/*
 * Pushes hand-made SDL events into an input source and checks the input state that results. Poll
 * hands the pushed events over as engine events, and InputState::Update turns one batch into the
 * state of one frame, so a press is checked right after the frame that took it in. Positions
 * change from SDL's top-left origin to a bottom-left one with the help of the window height. The
 * code is compiled only when QUILLMARK_HAS_SDL2 is defined.
 */
#include <gtest/gtest.h>

#include <cstdio>

#include "engine/input/InputState.h"
#include "engine/input/SdlInputSource.h"

#ifdef QUILLMARK_HAS_SDL2

#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace Engine
{
namespace
{

SDL_Event Key(Uint32 type, SDL_Keycode sym, Uint8 repeat = 0)
{
    SDL_Event e{};
    e.type = type;
    e.key.keysym.sym = sym;
    e.key.repeat = repeat;
    return e;
}

TEST(SdlInput, KeysTranslateToTheStoredNumbers)
{
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_SPACE), KeyCode::Space);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_e), KeyCode::E);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_0), KeyCode::Alpha0);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_RETURN), KeyCode::Return);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_ESCAPE), KeyCode::Escape);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_UP), KeyCode::UpArrow);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_LEFT), KeyCode::LeftArrow);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_F5), KeyCode::F5);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_KP_7), KeyCode::Keypad7);
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_LSHIFT), KeyCode::LeftShift);
    // A key without an engine counterpart gives None.
    EXPECT_EQ(SdlInputSource::TranslateKey(SDLK_VOLUMEUP), KeyCode::None);
}

TEST(SdlInput, EventsBecomeFrameInputWithTheOriginAtTheBottomLeft)
{
    SdlInputSource source(800, 600);
    InputState state;
    std::vector<InputEvent> events;
    // Runs one frame. The vector is emptied first so that events of an earlier frame are not
    // applied twice.
    auto frame = [&]
    {
        events.clear();
        source.Poll(events);
        state.Update(events, 1.0f / 60.0f);
    };

    source.Push(Key(SDL_KEYDOWN, SDLK_SPACE));
    source.Push(Key(SDL_KEYDOWN, SDLK_SPACE, 1)); // repeat: ignored
    SDL_Event click{};
    click.type = SDL_MOUSEBUTTONDOWN;
    click.button.button = SDL_BUTTON_RIGHT;
    click.button.x = 100;
    click.button.y = 50;
    source.Push(click);
    // If this copy were let through, mouse button 0 would go down and one finger would count as
    // both touch and mouse.
    SDL_Event synthetic = click; // SDL's mouse copy of a touch
    synthetic.button.which = SDL_TOUCH_MOUSEID;
    synthetic.button.button = SDL_BUTTON_LEFT;
    source.Push(synthetic);
    frame();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    // SDL numbers the right button 3, while the engine calls it 1.
    EXPECT_TRUE(state.GetMouseButtonDown(1));
    EXPECT_FALSE(state.GetMouseButton(0));
    // No motion was pushed, so the click itself sets the position: y becomes 600 - 50 = 550.
    EXPECT_EQ(state.MousePosition(), Vector2(100, 550));

    SDL_Event finger{};
    finger.type = SDL_FINGERDOWN;
    // SDL's finger ids can be large; the state is expected to report a small one, here 0.
    finger.tfinger.fingerId = 987654321;
    // Touch positions are fractions of the window: 0.25 * 800 = 200 across and (1 - 0.25) * 600 =
    // 450 up.
    finger.tfinger.x = 0.25f;
    finger.tfinger.y = 0.25f;
    source.Push(finger);
    SDL_Event text{};
    text.type = SDL_TEXTINPUT;
    std::snprintf(text.text.text, sizeof(text.text.text), "%s", "\xE4\xBD\xA0");
    source.Push(text);
    frame();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(200, 450));
    EXPECT_EQ(state.InputString(), "\xE4\xBD\xA0");

    finger.type = SDL_FINGERUP;
    source.Push(finger);
    SDL_Event resize{};
    resize.type = SDL_WINDOWEVENT;
    resize.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    resize.window.data1 = 1024;
    resize.window.data2 = 768;
    source.Push(resize);
    frame();
    // The touch is still listed in the frame in which it ends, so its last phase can be read.
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.ScreenSize(), Vector2(1024, 768));
}

TEST(SdlInput, ALockedPointerMovesByItsMotionAndIsPressedWhereThatTookIt)
{
    SdlInputSource source(800, 600);
    InputState state;
    std::vector<InputEvent> events;
    auto frame = [&]
    {
        events.clear();
        source.Poll(events);
        state.Update(events, 1.0f / 60.0f);
    };
    auto motion = [&](int x, int y, int xrel, int yrel)
    {
        SDL_Event e{};
        e.type = SDL_MOUSEMOTION;
        e.motion.x = x;
        e.motion.y = y;
        e.motion.xrel = xrel;
        e.motion.yrel = yrel;
        source.Push(e);
    };
    motion(100, 100, 0, 0);
    frame();
    EXPECT_EQ(state.MousePosition(), Vector2(100, 500));

    // Held by the window, SDL keeps reporting the same place; only the movement counts.
    source.SetPointerLocked(true);
    // The movements add up to 40 across and -20 in SDL's downward y, which is 20 up, so the
    // pointer goes from (100, 500) to (140, 520). Using the reported place would give (400, 300).
    motion(400, 300, 30, -20);
    motion(400, 300, 10, 0);
    frame();
    EXPECT_EQ(state.MousePosition(), Vector2(140, 520));
    EXPECT_EQ(state.MouseDelta(), Vector2(40, 20));
    SDL_Event press{};
    press.type = SDL_MOUSEBUTTONDOWN;
    press.button.button = SDL_BUTTON_LEFT;
    // While locked, the place in a button event is ignored as well, and the press happens at the
    // tracked position.
    press.button.x = 400;
    press.button.y = 300;
    source.Push(press);
    frame();
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(state.MousePosition(), Vector2(140, 520));

    source.SetPointerLocked(false);
    // Once unlocked, the reported place counts again and the pointer jumps to it: 600 - 10 = 590.
    motion(10, 10, 0, 0);
    frame();
    EXPECT_EQ(state.MousePosition(), Vector2(10, 590));
}

} // namespace
} // namespace Engine

#endif
