#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace Engine
{

// Where a JSON pointer lands in the text of a document, for messages an editor can jump to: the
// line and column (1-based, counted in characters) of the member's name for object members, of the
// value for array elements and the whole document. A pointer that goes further than the text lands
// on the deepest part it reaches. `labelledPath` is the pointer with the id of every object on the
// way written after its segment: /objects/2(hero)/components/0(walker)/waitTime.
struct JsonLocation
{
    size_t line = 1;
    size_t column = 1;
    std::string labelledPath;
};

class JsonLocator
{
public:
    // Reads only as much of the text as the pointer needs; text that is not JSON is tolerated
    // (the location is then where reading stopped).
    static JsonLocation Locate(std::string_view text, std::string_view pointer);
    // Line and column of a byte offset into the text.
    static void LineAndColumn(std::string_view text, size_t offset, size_t& line, size_t& column);
};

} // namespace Engine
