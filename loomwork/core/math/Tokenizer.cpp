#include "loomwork/core/math/Tokenizer.h"

#include <charconv>
#include <string>
#include <system_error>

#include "loomwork/core/math/ExpressionError.h"

namespace Loomwork::Core::Math
{

namespace
{

constexpr char32_t REPLACEMENT_CHARACTER = U'\uFFFD';

struct Decoded
{
    char32_t codePoint;
    std::size_t length;
};

// Decodes one UTF-8 sequence. A malformed one (stray continuation byte, truncated, overlong or
// surrogate form) counts as a single replacement character of one byte, so bad bytes are
// reported as unexpected characters instead of being read past.
Decoded DecodeUtf8(std::string_view text)
{
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(text[i]); };
    const unsigned char lead = byte(0);
    if (lead < 0x80)
    {
        return {lead, 1};
    }

    std::size_t length = 0;
    char32_t codePoint = 0;
    char32_t minimum = 0;
    if ((lead & 0xE0) == 0xC0)
    {
        length = 2;
        codePoint = lead & 0x1F;
        minimum = 0x80;
    }
    else if ((lead & 0xF0) == 0xE0)
    {
        length = 3;
        codePoint = lead & 0x0F;
        minimum = 0x800;
    }
    else if ((lead & 0xF8) == 0xF0)
    {
        length = 4;
        codePoint = lead & 0x07;
        minimum = 0x10000;
    }
    else
    {
        return {REPLACEMENT_CHARACTER, 1};
    }
    if (text.size() < length)
    {
        return {REPLACEMENT_CHARACTER, 1};
    }
    for (std::size_t i = 1; i < length; ++i)
    {
        if ((byte(i) & 0xC0) != 0x80)
        {
            return {REPLACEMENT_CHARACTER, 1};
        }
        codePoint = (codePoint << 6) | (byte(i) & 0x3F);
    }
    if (codePoint < minimum || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF))
    {
        return {REPLACEMENT_CHARACTER, 1};
    }
    return {codePoint, length};
}

std::string EncodeUtf8(char32_t codePoint)
{
    std::string out;
    if (codePoint < 0x80)
    {
        out += static_cast<char>(codePoint);
    }
    else if (codePoint < 0x800)
    {
        out += static_cast<char>(0xC0 | (codePoint >> 6));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else if (codePoint < 0x10000)
    {
        out += static_cast<char>(0xE0 | (codePoint >> 12));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    else
    {
        out += static_cast<char>(0xF0 | (codePoint >> 18));
        out += static_cast<char>(0x80 | ((codePoint >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((codePoint >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (codePoint & 0x3F));
    }
    return out;
}

// The Unicode White_Space set.
bool IsWhiteSpace(char32_t c)
{
    return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
           (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
           c == 0x3000;
}

// Only ASCII digits: the number conversion accepts no others, so any other digit is better
// reported as an unexpected character.
bool IsDigit(char32_t c)
{
    return c >= U'0' && c <= U'9';
}

// Every digit before the decimal point is zero, so an out-of-range value is a tiny one.
bool HasNoIntegerPart(std::string_view text)
{
    for (const char c : text)
    {
        if (c == '.')
        {
            return true;
        }
        if (c != '0')
        {
            return false;
        }
    }
    return true;
}

} // namespace

Tokenizer::Tokenizer(std::string_view expression) : reader(expression), current(expression.substr(0, 0))
{
    NextChar();
    NextToken();
}

void Tokenizer::NextChar()
{
    if (reader.empty())
    {
        current = reader;
        currentCharacter = CHAR_EOF;
        return;
    }
    const Decoded decoded = DecodeUtf8(reader);
    current = reader.substr(0, decoded.length);
    reader.remove_prefix(decoded.length);
    currentCharacter = decoded.codePoint;
}

void Tokenizer::NextToken()
{
    while (IsWhiteSpace(currentCharacter))
    {
        NextChar();
    }

    switch (currentCharacter)
    {
    case CHAR_S_PARENTHESIS:
        NextChar();
        currentToken = Token::OpenParens;
        return;
    case CHAR_E_PARENTHESIS:
        NextChar();
        currentToken = Token::CloseParens;
        return;
    case CHAR_MULT:
        NextChar();
        currentToken = Token::Multiply;
        return;
    case CHAR_DIV:
        NextChar();
        currentToken = Token::Divide;
        return;
    case CHAR_PLUS:
        NextChar();
        currentToken = Token::Add;
        return;
    case CHAR_MINUS:
        NextChar();
        currentToken = Token::Subtract;
        return;
    case CHAR_EOF:
        // Not advanced: a NUL inside the text ends the expression and what follows is never read.
        currentToken = Token::Eof;
        return;
    default:
        break;
    }

    if (IsDigit(currentCharacter) || currentCharacter == CHAR_DOT)
    {
        ReadNumber();
        currentToken = Token::Number;
        return;
    }

    throw ExpressionError("Unexpected character: " + EncodeUtf8(currentCharacter));
}

void Tokenizer::ReadNumber()
{
    // Digits and dots are single bytes, so the collected run is one contiguous slice of the text.
    const char* const begin = current.data();
    bool lastWasDot = false;
    while (IsDigit(currentCharacter) || (currentCharacter == CHAR_DOT && !lastWasDot))
    {
        lastWasDot = currentCharacter == CHAR_DOT;
        NextChar();
    }
    const std::string_view text(begin, static_cast<std::size_t>(current.data() - begin));

    float value = 0.0f;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error == std::errc::result_out_of_range && end == text.data() + text.size())
    {
        if (!HasNoIntegerPart(text))
        {
            throw ExpressionError("Number out of range: " + std::string(text));
        }
        value = 0.0f; // too small for a float: rounds to zero
    }
    else if (error != std::errc() || end != text.data() + text.size())
    {
        throw ExpressionError("Invalid number: " + std::string(text));
    }
    number = value;
}

std::string_view Tokenizer::TokenName(Token token)
{
    switch (token)
    {
    case Token::Eof:
        return "EOF";
    case Token::Add:
        return "Add";
    case Token::Subtract:
        return "Subtract";
    case Token::Multiply:
        return "Multiply";
    case Token::Divide:
        return "Divide";
    case Token::OpenParens:
        return "OpenParens";
    case Token::CloseParens:
        return "CloseParens";
    case Token::Number:
        return "Number";
    }
    return "Unknown";
}

} // namespace Loomwork::Core::Math
