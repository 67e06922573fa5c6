#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine
{

// UTF-8 helpers for text that comes from designers, players and saves. Malformed sequences are
// never trusted: each bad byte reads as U+FFFD, so a broken string cannot run past its end or
// swallow the characters after it.
class Utf8
{
public:
    static constexpr char32_t REPLACEMENT = 0xFFFD;

    // Decodes the code point at `index` and moves index past it. At the end returns 0.
    static char32_t Next(std::string_view text, std::size_t& index);
    static void Append(std::string& out, char32_t codePoint);
    static std::size_t CodePointCount(std::string_view text);
    // The text with every malformed byte replaced by U+FFFD.
    static std::string Sanitize(std::string_view text);
    // Drops the last code point (a malformed tail byte counts as one).
    static void PopBack(std::string& text);
    // The first `count` code points.
    static std::string_view Prefix(std::string_view text, std::size_t count);
    // East Asian wide characters (CJK ideographs, kana, hangul, full-width forms).
    static bool IsWide(char32_t codePoint);
};

} // namespace Engine
