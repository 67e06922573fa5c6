#include "engine/reflection/JsonWriter.h"

#include <cstdint>
#include <cstring>

#include <charconv>
#include <cmath>

namespace Engine
{

namespace
{

template <class F> void AppendNumber(std::string& out, F value)
{
    if (std::isnan(value))
    {
        out += "\"NaN\"";
        return;
    }
    if (std::isinf(value))
    {
        out += value > 0 ? "\"Infinity\"" : "\"-Infinity\"";
        return;
    }
    if (value == 0 && std::signbit(value))
    {
        out += "-0.0"; // "-0" would read back as the integer 0 and lose the sign
        return;
    }
    char buffer[32];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

} // namespace

void JsonWriter::BeforeValue()
{
    if (afterKey)
    {
        afterKey = false;
        return;
    }
    if (!hasElement.empty())
    {
        if (hasElement.back())
        {
            text += ',';
        }
        hasElement.back() = true;
    }
}

void JsonWriter::BeginObject()
{
    BeforeValue();
    text += '{';
    hasElement.push_back(false);
}

void JsonWriter::EndObject()
{
    text += '}';
    hasElement.pop_back();
}

void JsonWriter::BeginArray()
{
    BeforeValue();
    text += '[';
    hasElement.push_back(false);
}

void JsonWriter::EndArray()
{
    text += ']';
    hasElement.pop_back();
}

void JsonWriter::Key(std::string_view key)
{
    BeforeValue();
    AppendEscaped(text, key);
    text += ':';
    afterKey = true;
}

void JsonWriter::Null()
{
    BeforeValue();
    text += "null";
}

void JsonWriter::Bool(bool value)
{
    BeforeValue();
    text += value ? "true" : "false";
}

void JsonWriter::Int(int64_t value)
{
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void JsonWriter::UInt(uint64_t value)
{
    BeforeValue();
    char buffer[24];
    auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    text.append(buffer, result.ptr);
}

void JsonWriter::Float(float value)
{
    BeforeValue();
    AppendNumber(text, value);
}

void JsonWriter::Double(double value)
{
    BeforeValue();
    AppendNumber(text, value);
}

void JsonWriter::String(std::string_view value)
{
    BeforeValue();
    AppendEscaped(text, value);
}

namespace
{

// Length of the valid UTF-8 sequence starting at `position`, or 0 when the bytes there are not one.
size_t Utf8SequenceLength(std::string_view text, size_t position)
{
    auto byte = [&](size_t i) { return static_cast<unsigned char>(text[i]); };
    unsigned char lead = byte(position);
    size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
    if (length == 0 || position + length > text.size())
    {
        return 0;
    }
    for (size_t i = 1; i < length; ++i)
    {
        if ((byte(position + i) & 0xC0) != 0x80)
        {
            return 0;
        }
    }
    unsigned char second = byte(position + 1);
    if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
        (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
    {
        return 0; // overlong forms, surrogates, beyond U+10FFFF
    }
    return length;
}

// Whether any of the eight bytes at `bytes` is a control character, a quote, a backslash or not
// ASCII: the bytes a string cannot take over as they are. Eight at a time with word arithmetic
// (a byte of zero in x shows as (x - 0x01..) & ~x & 0x80..).
bool NeedsEscapeInWord(const char* bytes)
{
    constexpr uint64_t ONES = 0x0101010101010101ull;
    constexpr uint64_t HIGHS = 0x8080808080808080ull;
    uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    auto hasZeroByte = [](uint64_t x) { return (x - ONES) & ~x & HIGHS; };
    const uint64_t belowSpace = (word - ONES * 0x20) & ~word & HIGHS;
    const uint64_t quote = hasZeroByte(word ^ (ONES * '"'));
    const uint64_t backslash = hasZeroByte(word ^ (ONES * '\\'));
    return ((word & HIGHS) | belowSpace | quote | backslash) != 0;
}

} // namespace

void JsonWriter::AppendEscaped(std::string& out, std::string_view value)
{
    static const char* const HEX = "0123456789abcdef";
    out += '"';
    out.reserve(out.size() + value.size() + 1);
    for (size_t i = 0; i < value.size();)
    {
        // Plain characters go over in runs: records are mostly such text, and one append per run
        // instead of per character is most of the cost of writing them.
        size_t plain = i;
        while (plain + 8 <= value.size() && !NeedsEscapeInWord(value.data() + plain))
        {
            plain += 8;
        }
        while (plain < value.size())
        {
            auto next = static_cast<unsigned char>(value[plain]);
            if (next < 0x20 || next >= 0x80 || next == '"' || next == '\\')
                break;
            ++plain;
        }
        if (plain > i)
        {
            out.append(value.data() + i, plain - i);
            i = plain;
            continue;
        }
        char c = value[i];
        auto byte = static_cast<unsigned char>(c);
        if (byte >= 0x80)
        {
            // Bytes that are not UTF-8 would make the whole text unreadable to a JSON reader, and
            // with it every other field of the record; they become U+FFFD instead.
            size_t length = Utf8SequenceLength(value, i);
            if (length == 0)
            {
                out += "\ufffd";
                ++i;
            }
            else
            {
                out.append(value.substr(i, length));
                i += length;
            }
            continue;
        }
        switch (c)
        {
        case '"':
            out += "\\\"";
            break;
        case '\\':
            out += "\\\\";
            break;
        case '\n':
            out += "\\n";
            break;
        case '\r':
            out += "\\r";
            break;
        case '\t':
            out += "\\t";
            break;
        case '\b':
            out += "\\b";
            break;
        case '\f':
            out += "\\f";
            break;
        default:
            if (byte < 0x20)
            {
                out += "\\u00";
                out += HEX[(byte >> 4) & 0xF];
                out += HEX[byte & 0xF];
            }
            else
            {
                out += c;
            }
        }
        ++i;
    }
    out += '"';
}

} // namespace Engine
