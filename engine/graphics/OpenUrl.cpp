/*
 * Checks an address before passing it to the system. OpenUrl runs IsWebAddress first and uses
 * PrintableAddress for whatever it logs.
 */
#include "engine/graphics/OpenUrl.h"

#include <SDL2/SDL.h>
#include <fmt/format.h>

#include "engine/log/Log.h"

namespace Engine::Platform
{

namespace
{

// Only `text` is folded to lower case, so `prefix` must be given in lower case. Folding covers
// ASCII letters alone.
bool StartsWithNoCase(std::string_view text, std::string_view prefix)
{
    if (text.size() < prefix.size())
        return false;
    for (std::size_t i = 0; i < prefix.size(); ++i)
    {
        char c = text[i];
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
        if (c != prefix[i])
            return false;
    }
    return true;
}

} // namespace

std::string PrintableAddress(std::string_view address)
{
    std::string shown(address);
    for (char& c : shown)
    {
        // Through unsigned char, bytes from 0x80 up stay above 0x20, so UTF-8 text is kept; a
        // signed char would make them negative and turn them into '?'.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f)
            c = '?';
    }
    return shown;
}

bool IsWebAddress(std::string_view address)
{
    std::string_view rest;
    if (StartsWithNoCase(address, "https://"))
        rest = address.substr(8);
    else if (StartsWithNoCase(address, "http://"))
        rest = address.substr(7);
    else
        return false;
    // A host must follow the scheme.
    if (rest.empty() || rest.front() == '/' || rest.front() == '?' || rest.front() == '#')
        return false;
    for (const char c : address)
    {
        // Stricter than PrintableAddress: 0x20, the space, is refused here too.
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte == 0x7f)
            return false;
    }
    return true;
}

bool OpenUrl(std::string_view address)
{
    if (!IsWebAddress(address))
    {
        Log::Warning(fmt::format("Refused to open \"{}\": only http and https addresses are opened",
                                 PrintableAddress(address)));
        return false;
    }
    // SDL needs a terminated string, which a string_view does not promise.
    const std::string text(address);
    if (SDL_OpenURL(text.c_str()) != 0)
    {
        Log::Error(fmt::format("Could not open \"{}\": {}", PrintableAddress(address), SDL_GetError()));
        return false;
    }
    return true;
}

} // namespace Engine::Platform
