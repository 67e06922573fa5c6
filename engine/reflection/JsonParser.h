#pragma once

#include "engine/reflection/Json.h"
#include "engine/reflection/JsonTokens.h"

#include <string>
#include <string_view>

namespace Engine
{

// Reads JSON text into a document or a token list, keeping the order of object members. Strict
// JSON (RFC 8259): no comments, no trailing commas, strings in UTF-8. Written for the engine's hot
// paths (save records are read at every load): one pass over the text, numbers converted without
// locales.
// Nesting deeper than MAX_DEPTH is refused, so hostile text cannot exhaust the stack.
class JsonParser
{
public:
    static constexpr int MAX_DEPTH = 256;

    // Where and why text is not JSON.
    struct Failure
    {
        size_t line = 1;
        size_t column = 1; // in characters
        std::string message;
    };

    // False with the reason ("line 3, column 7: expected ':'") when the text is not JSON.
    static bool Parse(std::string_view text, Json& document, std::string& error);
    static bool Parse(std::string_view text, Json& document, Failure& failure);
    // The same into a token document, which points into `text`: records are read this way, with
    // no node or member list allocated per value. The same text fails with the same reason.
    static bool Parse(std::string_view text, JsonTokens& tokens, std::string& error);
    static bool Parse(std::string_view text, JsonTokens& tokens, Failure& failure);
};

} // namespace Engine
