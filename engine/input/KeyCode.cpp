/*
 * Translates key codes to lower-case names and names back to codes, with both directions reading
 * the same tables. Irregular keys carry their code in the table, digits, keypad, function keys and
 * mouse buttons derive it from their position in an array, and the remaining printable characters
 * stand at the index equal to their code. A digit key has two accepted spellings, "1" and
 * "alpha1", but is reported only as the longer one.
 */
#include "engine/input/KeyCode.h"

#include <array>
#include <cctype>
#include <string>

namespace Engine
{

namespace
{

// Pairs a code with its name explicitly, so the entries may stand in any order. Names must be
// lower case, because the lookup lowers its input before comparing.
struct NamedKey
{
    KeyCode code;
    std::string_view name;
};

// Keys whose name is not their own character.
constexpr std::array NAMED_KEYS{
    NamedKey{KeyCode::Backspace, "backspace"},
    NamedKey{KeyCode::Tab, "tab"},
    NamedKey{KeyCode::Clear, "clear"},
    NamedKey{KeyCode::Return, "return"},
    NamedKey{KeyCode::Pause, "pause"},
    NamedKey{KeyCode::Escape, "escape"},
    NamedKey{KeyCode::Space, "space"},
    NamedKey{KeyCode::Delete, "delete"},
    NamedKey{KeyCode::KeypadPeriod, "keypadperiod"},
    NamedKey{KeyCode::KeypadDivide, "keypaddivide"},
    NamedKey{KeyCode::KeypadMultiply, "keypadmultiply"},
    NamedKey{KeyCode::KeypadMinus, "keypadminus"},
    NamedKey{KeyCode::KeypadPlus, "keypadplus"},
    NamedKey{KeyCode::KeypadEnter, "keypadenter"},
    NamedKey{KeyCode::KeypadEquals, "keypadequals"},
    NamedKey{KeyCode::UpArrow, "uparrow"},
    NamedKey{KeyCode::DownArrow, "downarrow"},
    NamedKey{KeyCode::RightArrow, "rightarrow"},
    NamedKey{KeyCode::LeftArrow, "leftarrow"},
    NamedKey{KeyCode::Insert, "insert"},
    NamedKey{KeyCode::Home, "home"},
    NamedKey{KeyCode::End, "end"},
    NamedKey{KeyCode::PageUp, "pageup"},
    NamedKey{KeyCode::PageDown, "pagedown"},
    NamedKey{KeyCode::Numlock, "numlock"},
    NamedKey{KeyCode::CapsLock, "capslock"},
    NamedKey{KeyCode::ScrollLock, "scrolllock"},
    NamedKey{KeyCode::RightShift, "rightshift"},
    NamedKey{KeyCode::LeftShift, "leftshift"},
    NamedKey{KeyCode::RightControl, "rightcontrol"},
    NamedKey{KeyCode::LeftControl, "leftcontrol"},
    NamedKey{KeyCode::RightAlt, "rightalt"},
    NamedKey{KeyCode::LeftAlt, "leftalt"},
    NamedKey{KeyCode::RightCommand, "rightcommand"},
    NamedKey{KeyCode::LeftCommand, "leftcommand"},
    NamedKey{KeyCode::LeftWindows, "leftwindows"},
    NamedKey{KeyCode::RightWindows, "rightwindows"},
    NamedKey{KeyCode::AltGr, "altgr"},
    NamedKey{KeyCode::Help, "help"},
    NamedKey{KeyCode::Print, "print"},
    NamedKey{KeyCode::SysReq, "sysreq"},
    NamedKey{KeyCode::Break, "break"},
    NamedKey{KeyCode::Menu, "menu"},
};

// Position is the offset from the first code of the run: index 3 is Alpha3, 48 + 3 = 51. Moving an
// entry would change its key in both directions, and the bounds in KeyCodeName must match the
// array size.
constexpr std::array<std::string_view, 10> ALPHA{"alpha0", "alpha1", "alpha2", "alpha3", "alpha4",
                                                 "alpha5", "alpha6", "alpha7", "alpha8", "alpha9"};
constexpr std::array<std::string_view, 10> KEYPAD{"keypad0", "keypad1", "keypad2", "keypad3", "keypad4",
                                                  "keypad5", "keypad6", "keypad7", "keypad8", "keypad9"};
constexpr std::array<std::string_view, 15> FUNCTION{"f1", "f2",  "f3",  "f4",  "f5",  "f6",  "f7", "f8",
                                                    "f9", "f10", "f11", "f12", "f13", "f14", "f15"};
// Seven entries for codes 323 to 329, the same range MouseButtonKey produces for buttons 0 to 6.
constexpr std::array<std::string_view, 7> MOUSE{"mouse0", "mouse1", "mouse2", "mouse3",
                                                "mouse4", "mouse5", "mouse6"};
// Single printable characters other than digits name themselves ("a", ";", "[").
constexpr std::string_view PRINTABLE = "                                 !\"#$%&'()*+,-./0123456789:;<=>?@"
                                       "                          [\\]^_`abcdefghijklmnopqrstuvwxyz{|}~";

// Turns a position into a code by adding it to first, so the enum values from first onward must be
// consecutive. With FUNCTION and F1, "f5" is found at index 4 and gives 282 + 4 = 286, which is
// F5.
template <std::size_t N>
std::optional<KeyCode> FindIn(const std::array<std::string_view, N>& names, std::string_view name,
                              KeyCode first)
{
    for (std::size_t i = 0; i < N; ++i)
    {
        if (names[i] == name)
            return static_cast<KeyCode>(static_cast<int>(first) + static_cast<int>(i));
    }
    return std::nullopt;
}

} // namespace

// The returned view points into string literals, so it stays valid for the whole run and needs no
// copy.
std::string_view KeyCodeName(KeyCode code)
{
    const int value = static_cast<int>(code);
    for (const NamedKey& key : NAMED_KEYS)
    {
        if (key.code == code)
            return key.name;
    }
    // Digits must be handled before the printable characters, since PRINTABLE holds them too and
    // would name code 49 "1" instead of "alpha1".
    if (value >= 48 && value <= 57)
        return ALPHA[static_cast<std::size_t>(value - 48)];
    if (value >= 256 && value <= 265)
        return KEYPAD[static_cast<std::size_t>(value - 256)];
    if (value >= 282 && value <= 296)
        return FUNCTION[static_cast<std::size_t>(value - 282)];
    if (value >= 323 && value <= 329)
        return MOUSE[static_cast<std::size_t>(value - 323)];
    // Codes 65 to 90 are blank in PRINTABLE because letter keys use the lower-case codes, so they
    // get no name. The upper bound keeps the index inside the string, whose last character is at
    // 126.
    if (value > 32 && value < 127 && PRINTABLE[static_cast<std::size_t>(value)] != ' ')
    {
        return PRINTABLE.substr(static_cast<std::size_t>(value), 1);
    }
    // Reached by None, by gaps in the enum such as 297 to 299, and by values outside it.
    return {};
}

std::optional<KeyCode> KeyCodeFromName(std::string_view name)
{
    if (name.size() == 1)
    {
        // The cast to unsigned char comes first because tolower is undefined for negative values
        // other than EOF. "A" becomes 97, the code of KeyCode::A.
        const auto c = static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(name[0])));
        if (c == ' ')
            return KeyCode::Space;
        if (c >= 48 && c <= 57)
            return static_cast<KeyCode>(c);
        if (c > 32 && c < 127 && PRINTABLE[c] != ' ')
            return static_cast<KeyCode>(c);
        // No table holds a one-character name, so control characters and non-ASCII bytes can be
        // rejected here without searching further.
        return std::nullopt;
    }
    // The view is read-only, so the lowering works on a copy. An empty name also gets this far,
    // matches no entry and ends as nullopt.
    std::string lower(name);
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    for (const NamedKey& key : NAMED_KEYS)
    {
        if (key.name == lower)
            return key.code;
    }
    if (auto code = FindIn(ALPHA, lower, KeyCode::Alpha0))
        return code;
    if (auto code = FindIn(KEYPAD, lower, KeyCode::Keypad0))
        return code;
    if (auto code = FindIn(FUNCTION, lower, KeyCode::F1))
        return code;
    if (auto code = FindIn(MOUSE, lower, KeyCode::Mouse0))
        return code;
    return std::nullopt;
}

} // namespace Engine
