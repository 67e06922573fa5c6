/*
 * Turns the stack of keys and indices held by a ReadContext into JSON pointer text, and stores
 * each error under the pointer that is current at that moment.
 */
#include "engine/reflection/ReadContext.h"

namespace Engine
{

void AppendPointerSegment(std::string& out, std::string_view segment)
{
    out += '/';
    for (char c : segment)
    {
        // The tilde is escaped as well as the slash so the two stay distinct: a/b gives /a~1b,
        // while a literal a~1b gives /a~01b.
        if (c == '~')
        {
            out += "~0";
        }
        else if (c == '/')
        {
            out += "~1";
        }
        else
        {
            out += c;
        }
    }
}

std::string ReadContext::Path() const
{
    std::string text;
    for (const auto& segment : path)
    {
        if (const auto* key = std::get_if<std::string_view>(&segment))
        {
            AppendPointerSegment(text, *key);
        }
        else
        {
            text += '/';
            text += std::to_string(std::get<size_t>(segment));
        }
    }
    return text.empty() ? "/" : text;
}

void ReadContext::Error(std::string reason)
{
    errors.push_back({Path(), std::move(reason)});
}

} // namespace Engine
