#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace Engine
{

class JsonValue;

// A parsed JSON text as one flat list of tokens in document order: each container is followed by
// its whole subtree and knows where that ends, and each object member carries its key. Texts
// point into the parsed text (which must outlive the tokens) unless they had escapes, which are
// decoded once into a side buffer. Reading a large record this way allocates a few blocks in all
// instead of a node and a member list per value.
class JsonTokens
{
public:
    enum class Kind : uint8_t
    {
        Null,
        Bool,
        Integer,  // negative integers
        Unsigned, // non-negative integers
        Float,
        String,
        Array,
        Object,
    };

    // Where a text (a string value or a member key) lives.
    struct Text
    {
        uint32_t offset = 0;
        uint32_t length = 0;
        bool decoded = false; // in the side buffer rather than the parsed text
    };

    struct Token
    {
        Kind kind = Kind::Null;
        Text key;           // object members only
        uint32_t end = 0;   // index just past this token's subtree
        uint32_t count = 0; // containers: number of children
        union
        {
            bool boolean;
            int64_t integer;
            uint64_t unsignedInteger;
            double number;
            Text text; // String
        };
        Token() : integer(0) {}
    };

    // The first token; the document must not be empty.
    JsonValue Root() const;
    bool Empty() const { return tokens.empty(); }

    std::string_view View(const Text& text) const
    {
        const char* base = text.decoded ? decoded.data() : source.data();
        return std::string_view(base + text.offset, text.length);
    }

    const Token& At(uint32_t index) const { return tokens[index]; }

    void Clear()
    {
        tokens.clear();
        decoded.clear();
        source = {};
    }

    // Filled by the parser.
    std::string_view source;
    std::vector<Token> tokens;
    std::string decoded;
};

} // namespace Engine
