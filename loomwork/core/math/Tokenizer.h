#pragma once

#include <string_view>

namespace Loomwork::Core::Math
{

// Splits arithmetic text into tokens, one at a time. The text is UTF-8 and is read as code points,
// so an unexpected character is reported whole. The tokenizer reads the first token on
// construction.
class Tokenizer
{
public:
    // `Eof` stands for the end of the expression; it is printed as "EOF". The C library already
    // owns the identifier EOF as a macro, so it cannot be the enumerator's name.
    enum class Token
    {
        Eof = 0,
        Add = 1,
        Subtract = 2,
        Multiply = 3,
        Divide = 4,
        OpenParens = 5,
        CloseParens = 6,
        Number = 7,
    };

    static constexpr char32_t CHAR_EOF = U'\0';
    static constexpr char32_t CHAR_PLUS = U'+';
    static constexpr char32_t CHAR_MINUS = U'-';
    static constexpr char32_t CHAR_MULT = U'*';
    static constexpr char32_t CHAR_DIV = U'/';
    static constexpr char32_t CHAR_S_PARENTHESIS = U'(';
    static constexpr char32_t CHAR_E_PARENTHESIS = U')';
    static constexpr char32_t CHAR_DOT = U'.';

    // Numbers are written the "en-US" way whatever the process locale is: "." is the only decimal
    // point and there are no group separators.
    static constexpr std::string_view CULTURE = "en-US";

    explicit Tokenizer(std::string_view expression);

    // Moves to the next code point; past the end of the text the current character is CHAR_EOF.
    void NextChar();

    // Reads the next token. Throws ExpressionError for a character that starts no token and for
    // number text that does not convert.
    void NextToken();

    Token GetCurrentToken() const { return currentToken; }
    float GetNumber() const { return number; }

    // The name of a token as it appears in messages ("EOF", "Add", ...).
    static std::string_view TokenName(Token token);

private:
    void ReadNumber();

    // The text not read yet; `current` holds the bytes of currentCharacter, just before it.
    std::string_view reader;
    std::string_view current;
    char32_t currentCharacter = CHAR_EOF;
    Token currentToken = Token::Eof;
    float number = 0.0f;
};

} // namespace Loomwork::Core::Math
