/*
 * Layers int and float access on the text that each store's GetString and SetString carry. Setters
 * format the number and getters parse it back, giving the default when parsing fails. The parsers
 * write their output only on success, and ParseFloat must keep accepting the spellings FormatFloat
 * produces.
 */
#include "engine/prefs/PreferenceStore.h"

#include <charconv>
#include <cmath>
#include <limits>

namespace Engine
{

int32_t PreferenceStore::GetInt(std::string_view key, int32_t defaultValue) const
{
    int32_t value = 0;
    // A missing key reads as empty text, which ParseInt refuses, so absent and malformed values
    // take the same path to the default. The string from GetString lives until the full expression
    // ends, which keeps the parser's view valid.
    return ParseInt(GetString(key, {}), value) ? value : defaultValue;
}

void PreferenceStore::SetInt(std::string_view key, int32_t value)
{
    SetString(key, std::to_string(value));
}

float PreferenceStore::GetFloat(std::string_view key, float defaultValue) const
{
    float value = 0.0f;
    return ParseFloat(GetString(key, {}), value) ? value : defaultValue;
}

void PreferenceStore::SetFloat(std::string_view key, float value)
{
    SetString(key, FormatFloat(value));
}

std::string PreferenceStore::FormatFloat(float value)
{
    if (std::isnan(value))
    {
        return "NaN";
    }
    if (std::isinf(value))
    {
        return value > 0 ? "Infinity" : "-Infinity";
    }
    // The shortest text of a float is well under 32 characters. to_chars adds no terminator, so
    // the length comes from result.ptr.
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return std::string(buffer, result.ptr);
}

bool PreferenceStore::ParseFloat(std::string_view text, float& value)
{
    if (text == "NaN")
    {
        value = std::numeric_limits<float>::quiet_NaN();
        return true;
    }
    if (text == "Infinity")
    {
        value = std::numeric_limits<float>::infinity();
        return true;
    }
    if (text == "-Infinity")
    {
        value = -std::numeric_limits<float>::infinity();
        return true;
    }
    if (text.empty())
    {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    // from_chars refuses a leading '+', which people do write by hand.
    if (*begin == '+')
    {
        ++begin;
    }
    float parsed = 0.0f;
    auto result = std::from_chars(begin, end, parsed, std::chars_format::general);
    // Parsing must use up the whole text: "1.5x" stops at the x and fails. A lone "+" leaves an
    // empty range, which fails too.
    if (result.ec != std::errc() || result.ptr != end)
    {
        return false;
    }
    value = parsed;
    return true;
}

bool PreferenceStore::ParseInt(std::string_view text, int32_t& value)
{
    if (text.empty())
    {
        return false;
    }
    const char* begin = text.data();
    const char* end = begin + text.size();
    if (*begin == '+')
    {
        ++begin;
    }
    int32_t parsed = 0;
    auto result = std::from_chars(begin, end, parsed);
    // "2147483648" fails as out of range, and "3.5" fails because parsing stops at the dot.
    if (result.ec != std::errc() || result.ptr != end)
    {
        return false;
    }
    value = parsed;
    return true;
}

} // namespace Engine
