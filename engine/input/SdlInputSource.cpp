/*
 * Turns SDL events into the engine's input events and holds them until the next frame collects
 * them. Push translates one event at a time and appends the result to a pending list; Poll hands
 * that list over in arrival order and empties it. Positions depend on the stored window size and
 * pixel scale as they stand when an event is pushed, so a resize affects the events after it, not
 * those already queued. The last mouse position and the table of held fingers also carry over from
 * one event to the next.
 */
#include "engine/input/SdlInputSource.h"

#ifdef QUILLMARK_HAS_SDL2

#include <SDL2/SDL_keycode.h>
#include <SDL2/SDL_mouse.h>
#include <SDL2/SDL_touch.h>

namespace Engine
{

namespace
{
// Marks an entry of the finger table whose number can be given to a new finger.
constexpr std::int64_t FREE_SLOT = -1;
} // namespace

SdlInputSource::SdlInputSource(int windowWidth, int windowHeight) : width(windowWidth), height(windowHeight)
{
}

// A zero, negative or NaN factor fails the comparison and becomes 1, so a bad scale cannot
// collapse or mirror positions. The stored width and height are left as they are; only later
// conversions use the new factors.
void SdlInputSource::SetPixelScale(float x, float y)
{
    scaleX = x > 0.0f ? x : 1.0f;
    scaleY = y > 0.0f ? y : 1.0f;
}

// SDL gives keys without a character numbers far above the character range, so the first test
// cannot catch them by accident. Codes 65 to 90 are kept out because KeyCode has no entries there:
// letters are stored in lower case.
KeyCode SdlInputSource::TranslateKey(SDL_Keycode key)
{
    // Printable keys and the control characters share their numbers.
    if (key > 0 && key < 127 && !(key >= 'A' && key <= 'Z'))
        return static_cast<KeyCode>(key);
    if (key == SDLK_DELETE)
        return KeyCode::Delete;
    // Both sides number F1 to F12 without gaps, so the offset carries over: F5 is 4 past F1,
    // giving 282 + 4 = 286. SDL starts F13 in a separate run, hence a second range.
    if (key >= SDLK_F1 && key <= SDLK_F12)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (key - SDLK_F1));
    if (key >= SDLK_F13 && key <= SDLK_F15)
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F13) + (key - SDLK_F13));
    // SDL places keypad 0 after keypad 9, so only 1 to 9 can be mapped by offset (7 gives 257 + 6
    // = 263); 0 is handled in the switch.
    if (key >= SDLK_KP_1 && key <= SDLK_KP_9)
    {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Keypad1) + (key - SDLK_KP_1));
    }
    switch (key)
    {
    case SDLK_KP_0:
        return KeyCode::Keypad0;
    case SDLK_KP_PERIOD:
        return KeyCode::KeypadPeriod;
    case SDLK_KP_DIVIDE:
        return KeyCode::KeypadDivide;
    case SDLK_KP_MULTIPLY:
        return KeyCode::KeypadMultiply;
    case SDLK_KP_MINUS:
        return KeyCode::KeypadMinus;
    case SDLK_KP_PLUS:
        return KeyCode::KeypadPlus;
    case SDLK_KP_ENTER:
        return KeyCode::KeypadEnter;
    case SDLK_KP_EQUALS:
        return KeyCode::KeypadEquals;
    case SDLK_UP:
        return KeyCode::UpArrow;
    case SDLK_DOWN:
        return KeyCode::DownArrow;
    case SDLK_RIGHT:
        return KeyCode::RightArrow;
    case SDLK_LEFT:
        return KeyCode::LeftArrow;
    case SDLK_INSERT:
        return KeyCode::Insert;
    case SDLK_HOME:
        return KeyCode::Home;
    case SDLK_END:
        return KeyCode::End;
    case SDLK_PAGEUP:
        return KeyCode::PageUp;
    case SDLK_PAGEDOWN:
        return KeyCode::PageDown;
    case SDLK_NUMLOCKCLEAR:
        return KeyCode::Numlock;
    case SDLK_CAPSLOCK:
        return KeyCode::CapsLock;
    case SDLK_SCROLLLOCK:
        return KeyCode::ScrollLock;
    case SDLK_RSHIFT:
        return KeyCode::RightShift;
    case SDLK_LSHIFT:
        return KeyCode::LeftShift;
    case SDLK_RCTRL:
        return KeyCode::RightControl;
    case SDLK_LCTRL:
        return KeyCode::LeftControl;
    case SDLK_RALT:
        return KeyCode::RightAlt;
    case SDLK_LALT:
        return KeyCode::LeftAlt;
    case SDLK_RGUI:
        return KeyCode::RightCommand;
    case SDLK_LGUI:
        return KeyCode::LeftCommand;
    case SDLK_MODE:
        return KeyCode::AltGr;
    case SDLK_HELP:
        return KeyCode::Help;
    case SDLK_PRINTSCREEN:
        return KeyCode::Print;
    case SDLK_SYSREQ:
        return KeyCode::SysReq;
    case SDLK_PAUSE:
        return KeyCode::Pause;
    case SDLK_MENU:
        return KeyCode::Menu;
    default:
        return KeyCode::None;
    }
}

// Returns the finger's index in the table, or -1 for an unknown finger when create is false. The
// search for an existing entry must finish before a free one is taken, or a finger already held
// further along would get a second number.
int SdlInputSource::FingerSlot(std::int64_t sdlFinger, bool create)
{
    for (std::size_t i = 0; i < fingers.size(); ++i)
    {
        if (fingers[i] == sdlFinger)
            return static_cast<int>(i);
    }
    if (!create)
        return -1;
    // The lowest free number is reused first: with fingers 900 and 901 on 0 and 1, lifting 900
    // lets 902 take 0 while 901 keeps 1.
    for (std::size_t i = 0; i < fingers.size(); ++i)
    {
        if (fingers[i] == FREE_SLOT)
        {
            fingers[i] = sdlFinger;
            return static_cast<int>(i);
        }
    }
    fingers.push_back(sdlFinger);
    return static_cast<int>(fingers.size() - 1);
}

// The entry is marked free, not erased, because erasing would shift the numbers of fingers still
// held.
void SdlInputSource::ReleaseFinger(std::int64_t sdlFinger)
{
    for (std::int64_t& slot : fingers)
    {
        if (slot == sdlFinger)
            slot = FREE_SLOT;
    }
}

void SdlInputSource::Push(const SDL_Event& event)
{
    InputEvent out;
    switch (event.type)
    {
    case SDL_KEYDOWN:
    case SDL_KEYUP:
    {
        // Auto-repeat sends further key-down events for a held key; only the real press and
        // release go through.
        if (event.key.repeat != 0)
            return;
        const KeyCode code = TranslateKey(event.key.keysym.sym);
        if (code == KeyCode::None)
            return;
        pending.push_back(InputEvent::Key(code, event.type == SDL_KEYDOWN));
        return;
    }
    case SDL_MOUSEMOTION:
        // Touches make their own pointer; SDL's mouse copy of them would count twice.
        if (event.motion.which == SDL_TOUCH_MOUSEID)
            return;
        out.type = InputEvent::Type::MouseMove;
        // SDL counts yrel downwards, so it is subtracted: from (100, 200) at scale 2, a movement
        // of (5, 3) gives (110, 194). Nothing clamps the result, so a locked pointer can go beyond
        // the screen's edges.
        if (pointerLocked)
            out.position = pointer + Vector2(static_cast<float>(event.motion.xrel) * scaleX,
                                             -static_cast<float>(event.motion.yrel) * scaleY);
        else
            out.position = FromWindow(static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
        pointer = out.position;
        break;
    case SDL_MOUSEBUTTONDOWN:
    case SDL_MOUSEBUTTONUP:
    {
        if (event.button.which == SDL_TOUCH_MOUSEID)
            return;
        // SDL numbers the middle button 2 and the right one 3, while the engine has right as 1 and
        // middle as 2, so the buttons are mapped by name. Buttons past the two extra ones are
        // dropped.
        int button = -1;
        switch (event.button.button)
        {
        case SDL_BUTTON_LEFT:
            button = 0;
            break;
        case SDL_BUTTON_RIGHT:
            button = 1;
            break;
        case SDL_BUTTON_MIDDLE:
            button = 2;
            break;
        case SDL_BUTTON_X1:
            button = 3;
            break;
        case SDL_BUTTON_X2:
            button = 4;
            break;
        default:
            return;
        }
        // The press happens where the button is, even if no motion was reported first.
        InputEvent move;
        move.type = InputEvent::Type::MouseMove;
        // A locked pointer is pressed where its movement took it.
        move.position = pointerLocked ? pointer
                                      : FromWindow(static_cast<float>(event.button.x),
                                                   static_cast<float>(event.button.y));
        pointer = move.position;
        // Queued ahead of the button event, so a reader going through the list in order has the
        // position before the press or release.
        pending.push_back(move);
        out.type = event.type == SDL_MOUSEBUTTONDOWN ? InputEvent::Type::MouseButtonDown
                                                     : InputEvent::Type::MouseButtonUp;
        out.button = button;
        out.position = move.position;
        break;
    }
    case SDL_MOUSEWHEEL:
    {
        if (event.wheel.which == SDL_TOUCH_MOUSEID)
            return;
        // With a flipped ("natural") wheel SDL reports both axes negated; multiplying by -1
        // restores the usual direction.
        const float flip = event.wheel.direction == SDL_MOUSEWHEEL_FLIPPED ? -1.0f : 1.0f;
        out.type = InputEvent::Type::MouseScroll;
        out.delta = Vector2(static_cast<float>(event.wheel.x), static_cast<float>(event.wheel.y)) * flip;
        break;
    }
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP:
    {
        const auto finger = static_cast<std::int64_t>(event.tfinger.fingerId);
        // Only a touch-down may claim a number. A move or lift of a finger that is not in the
        // table yields -1 and is dropped.
        const int slot = FingerSlot(finger, event.type == SDL_FINGERDOWN);
        if (slot < 0)
            return;
        out.type = event.type == SDL_FINGERDOWN ? InputEvent::Type::TouchDown
                   : event.type == SDL_FINGERUP ? InputEvent::Type::TouchUp
                                                : InputEvent::Type::TouchMove;
        out.fingerId = slot;
        out.position = FromNormalized(event.tfinger.x, event.tfinger.y);
        // Freed only after the number has been stored in the event, so the lift still reports the
        // number the finger had.
        if (event.type == SDL_FINGERUP)
            ReleaseFinger(finger);
        break;
    }
    case SDL_TEXTINPUT:
        out.type = InputEvent::Type::Text;
        out.text = event.text.text;
        break;
    case SDL_WINDOWEVENT:
        if (event.window.event != SDL_WINDOWEVENT_SIZE_CHANGED)
            return;
        // An empty size is ignored and the last usable one stays in force for converting
        // positions.
        if (event.window.data1 <= 0 || event.window.data2 <= 0)
            return;
        // Adding 0.5 before the cast rounds to the nearest pixel: 333 units at scale 1.5 are 499.5
        // and become 500.
        width = static_cast<int>(static_cast<float>(event.window.data1) * scaleX + 0.5f);
        height = static_cast<int>(static_cast<float>(event.window.data2) * scaleY + 0.5f);
        out.type = InputEvent::Type::ScreenResize;
        out.delta = Vector2(static_cast<float>(width), static_cast<float>(height));
        break;
    default:
        return;
    }
    pending.push_back(std::move(out));
}

// Appends to the caller's list without clearing it. Clearing pending afterwards is what keeps an
// event from being delivered again next frame.
void SdlInputSource::Poll(std::vector<InputEvent>& events)
{
    for (InputEvent& event : pending)
        events.push_back(std::move(event));
    pending.clear();
}

} // namespace Engine

#endif
