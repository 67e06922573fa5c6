/*
 * Decodes and encodes UTF-8 by hand, with Next as the one decoder that counting, sanitizing,
 * trimming and prefixing step through. They therefore agree on where a unit starts and ends, even
 * in malformed text. Next moves the index by at least one byte while input remains, which is what
 * ends its callers' loops.
 */
#include "engine/ui/Utf8.h"

namespace Engine
{

char32_t Utf8::Next(std::string_view text, std::size_t& index)
{
    if (index >= text.size())
        return 0;
    const auto lead = static_cast<unsigned char>(text[index]);
    if (lead < 0x80)
    {
        ++index;
        return lead;
    }
    int length = 0;
    char32_t value = 0;
    char32_t minimum = 0;
    // The lead byte's high bits give the length, and minimum is the smallest value that needs that
    // many bytes. For E2 82 AC the length is 3 and value starts as 2; the two continuation bytes
    // bring it to 0x20AC.
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        value = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        value = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        value = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        // A continuation byte with no lead before it, or a byte of 0xF8 and above.
        ++index;
        return REPLACEMENT;
    }
    if (index + static_cast<std::size_t>(length) > text.size())
    {
        ++index;
        return REPLACEMENT;
    }
    for (int i = 1; i < length; ++i)
    {
        const auto next = static_cast<unsigned char>(text[index + static_cast<std::size_t>(i)]);
        if ((next & 0xC0) != 0x80)
        {
            // Only the lead byte is skipped, not those read so far: C3 41 gives U+FFFD and then
            // still gives "A".
            ++index;
            return REPLACEMENT;
        }
        value = (value << 6) | (next & 0x3F);
    }
    // Overlong forms, surrogates and values past the last plane are not characters.
    if (value < minimum || value > 0x10FFFF || (value >= 0xD800 && value <= 0xDFFF))
    {
        // C0 80 would decode to 0, below the two-byte minimum of 0x80, so it reads as two
        // replacement characters.
        ++index;
        return REPLACEMENT;
    }
    index += static_cast<std::size_t>(length);
    return value;
}

void Utf8::Append(std::string& out, char32_t c)
{
    if (c > 0x10FFFF || (c >= 0xD800 && c <= 0xDFFF))
        c = REPLACEMENT;
    if (c < 0x80)
    {
        out.push_back(static_cast<char>(c));
    }
    else if (c < 0x800)
    {
        // U+00E9 becomes C3 A9: the upper bits, 3, go into the lead byte and the low six, 0x29,
        // into the continuation byte.
        out.push_back(static_cast<char>(0xC0 | (c >> 6)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else if (c < 0x10000)
    {
        out.push_back(static_cast<char>(0xE0 | (c >> 12)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
    else
    {
        out.push_back(static_cast<char>(0xF0 | (c >> 18)));
        out.push_back(static_cast<char>(0x80 | ((c >> 12) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | ((c >> 6) & 0x3F)));
        out.push_back(static_cast<char>(0x80 | (c & 0x3F)));
    }
}

std::size_t Utf8::CodePointCount(std::string_view text)
{
    std::size_t count = 0;
    for (std::size_t i = 0; i < text.size();)
    {
        Next(text, i);
        ++count;
    }
    return count;
}

std::string Utf8::Sanitize(std::string_view text)
{
    std::string out;
    // Only a first guess: a bad byte grows to the three bytes of U+FFFD, so the result can be
    // longer than the input.
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size();)
        Append(out, Next(text, i));
    return out;
}

void Utf8::PopBack(std::string& text)
{
    if (text.empty())
        return;
    // Find the start of the last decodable unit by decoding from the front.
    std::size_t last = 0;
    // Stepping back over continuation bytes would not do, since a malformed tail can hold several
    // that each count as a unit.
    for (std::size_t i = 0; i < text.size();)
    {
        last = i;
        Next(text, i);
    }
    text.erase(last);
}

std::string_view Utf8::Prefix(std::string_view text, std::size_t count)
{
    std::size_t i = 0;
    for (std::size_t n = 0; n < count && i < text.size(); ++n)
        Next(text, i);
    // The result points into the caller's text and lives no longer than it does.
    return text.substr(0, i);
}

bool Utf8::IsWide(char32_t c)
{
    return (c >= 0x1100 && c <= 0x115F) || (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xAC00 && c <= 0xD7A3) ||
           (c >= 0xF900 && c <= 0xFAFF) || (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFF60) ||
           (c >= 0xFFE0 && c <= 0xFFE6) || (c >= 0x20000 && c <= 0x3FFFD);
}

} // namespace Engine
