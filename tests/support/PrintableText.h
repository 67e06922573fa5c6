#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine::Testing
{

// Text as a test's name shows it: in quotes, with every byte outside printable ASCII (control
// characters, NUL, UTF-8 sequences) written as \xNN, so names stay readable and the same on every run.
// Long texts show their start and their length.
inline std::string PrintableText(std::string_view text)
{
    static const char* const HEX = "0123456789ABCDEF";
    constexpr std::size_t SHOWN = 48;
    std::string shown = "'";
    for (char c : text.substr(0, SHOWN))
    {
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x20 && byte < 0x7F)
        {
            shown += c;
        }
        else
        {
            shown += "\\x";
            shown += HEX[byte >> 4];
            shown += HEX[byte & 0xF];
        }
    }
    if (text.size() > SHOWN)
    {
        return shown + "...' (" + std::to_string(text.size()) + " bytes)";
    }
    return shown + "'";
}

} // namespace Engine::Testing
