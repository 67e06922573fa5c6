/*
 * Finds the place in a JSON text that a pointer names, without building a document. Locate splits
 * the pointer into segments and moves one Walker down the text, one container per segment; the
 * Walker skips the values in between and reports byte offsets. Along the way Locate remembers the
 * deepest offset reached and builds the labelled path, and at the end it turns that offset into a
 * line and column. The helpers give up quietly on broken text, so there is an answer for every
 * input.
 */
#include "engine/reflection/JsonLocator.h"

#include "engine/reflection/ReadContext.h"

#include <optional>
#include <vector>

namespace Engine
{

namespace
{

// A forgiving walk over JSON text: it skips values without building them.
class Walker
{
public:
    // The walker keeps a view, so the text must outlive it.
    explicit Walker(std::string_view text) : text(text) {}

    size_t Position() const { return at; }
    void MoveTo(size_t offset) { at = offset; }
    // '\0' stands for the end of the text, which lets callers test a character without a bounds
    // check. A zero byte in the text therefore also counts as the end.
    char Peek() const { return at < text.size() ? text[at] : '\0'; }

    void SkipSpace()
    {
        while (at < text.size() &&
               (text[at] == ' ' || text[at] == '\n' || text[at] == '\r' || text[at] == '\t'))
        {
            ++at;
        }
    }

    // The string at the cursor, unescaped as far as member names need (\uXXXX is kept as written).
    std::optional<std::string> String()
    {
        // Without an opening quote the cursor stays put; with no closing quote it ends up at the
        // end of the text. Both give nothing.
        if (Peek() != '"')
        {
            return std::nullopt;
        }
        ++at;
        std::string out;
        while (at < text.size() && text[at] != '"')
        {
            // Both characters of the escape are consumed together, so an escaped quote does not
            // end the string.
            if (text[at] == '\\' && at + 1 < text.size())
            {
                char escape = text[at + 1];
                out += escape == 'n' ? '\n' : escape == 't' ? '\t' : escape;
                at += 2;
                continue;
            }
            out += text[at++];
        }
        if (at >= text.size())
        {
            return std::nullopt;
        }
        ++at;
        return out;
    }

    // Skips the value at the cursor; false when the text ends or breaks first.
    bool SkipValue()
    {
        SkipSpace();
        char c = Peek();
        if (c == '"')
        {
            return String().has_value();
        }
        if (c == '{' || c == '[')
        {
            // Both kinds of bracket share one depth count and are not matched against each other,
            // which is enough to find the end of well-formed text. Strings are skipped whole, so
            // the brace inside {"a": "}"} does not count.
            int depth = 0;
            while (at < text.size())
            {
                char here = text[at];
                if (here == '"')
                {
                    if (!String())
                    {
                        return false;
                    }
                    continue;
                }
                ++at;
                if (here == '{' || here == '[')
                {
                    ++depth;
                }
                else if ((here == '}' || here == ']') && --depth == 0)
                {
                    return true;
                }
            }
            return false;
        }
        // A bare word or number runs to the next delimiter. An empty one means there was no value,
        // and returning false keeps the callers' loops from going on without progress.
        size_t start = at;
        while (at < text.size() && text[at] != ',' && text[at] != '}' && text[at] != ']' && text[at] != ' ' &&
               text[at] != '\n' && text[at] != '\r' && text[at] != '\t')
        {
            ++at;
        }
        return at > start;
    }

    // Byte offsets into the text: the name's opening quote and the first character of the value.
    struct Member
    {
        size_t nameOffset;
        size_t valueOffset;
    };

    // With the cursor on '{': finds the member named `wanted` and the object's string id, leaving the
    // cursor after the object (or where the text broke).
    std::optional<Member> ScanObject(std::string_view wanted, std::string* id)
    {
        // The scan goes on after a match because the id may come later in the object. If names
        // repeat, the first match is kept, but the last string id wins.
        std::optional<Member> found;
        ++at; // '{'
        while (true)
        {
            SkipSpace();
            if (Peek() == '}' || Peek() == '\0')
            {
                return found;
            }
            size_t nameOffset = at;
            std::optional<std::string> name = String();
            SkipSpace();
            if (!name || Peek() != ':')
            {
                return found;
            }
            ++at;
            SkipSpace();
            size_t valueOffset = at;
            if (!found && *name == wanted)
            {
                found = Member{nameOffset, valueOffset};
            }
            // Only a string counts as the id; any other value is skipped like an ordinary member.
            // Reading the string also moves the cursor past it, so SkipValue is not needed in this
            // branch.
            if (id != nullptr && *name == "id" && Peek() == '"')
            {
                if (std::optional<std::string> value = String())
                {
                    *id = *value;
                }
            }
            else if (!SkipValue())
            {
                return found;
            }
            SkipSpace();
            if (Peek() != ',')
            {
                return found;
            }
            ++at;
        }
    }

    // With the cursor on '[': the offset of element `index`, if the array has one.
    std::optional<size_t> FindElement(size_t index)
    {
        // For [10, 20] and index 1, the first round skips 10 and its comma, and the second returns
        // the offset of the 2. An index past the last element ends at the bracket or at a missing
        // comma.
        ++at; // '['
        for (size_t i = 0;; ++i)
        {
            SkipSpace();
            if (Peek() == ']' || Peek() == '\0')
            {
                return std::nullopt;
            }
            if (i == index)
            {
                return at;
            }
            if (!SkipValue())
            {
                return std::nullopt;
            }
            SkipSpace();
            if (Peek() != ',')
            {
                return std::nullopt;
            }
            ++at;
        }
    }

    // The id of the object at the cursor (the cursor stays).
    std::string IdHere()
    {
        std::string id;
        if (Peek() == '{')
        {
            size_t start = at;
            // Run for the id alone; the member result is dropped. The cursor is put back because
            // Locate still has to look at this object's opening brace for the next segment.
            ScanObject(std::string_view(), &id);
            at = start;
        }
        return id;
    }

private:
    std::string_view text;
    size_t at = 0;
};

// Splits a JSON pointer and undoes its escapes: "/a~1b/0" gives "a/b" and "0". A pointer that does
// not start with a slash gives no segments, so it lands on the whole document.
std::vector<std::string> Segments(std::string_view pointer)
{
    std::vector<std::string> segments;
    size_t at = 0;
    while (at < pointer.size() && pointer[at] == '/')
    {
        size_t next = pointer.find('/', at + 1);
        std::string_view raw = pointer.substr(at + 1, next == std::string_view::npos ? next : next - at - 1);
        std::string segment;
        for (size_t i = 0; i < raw.size(); ++i)
        {
            // Both escapes are undone in a single pass. "~01" becomes "~1"; replacing one escape
            // after the other could turn it into a slash.
            if (raw[i] == '~' && i + 1 < raw.size())
            {
                segment += raw[i + 1] == '1' ? '/' : '~';
                ++i;
            }
            else
            {
                segment += raw[i];
            }
        }
        segments.push_back(std::move(segment));
        if (next == std::string_view::npos)
        {
            break;
        }
        at = next;
    }
    // "/" alone is the whole document.
    if (segments.size() == 1 && segments.front().empty() && pointer == "/")
    {
        segments.clear();
    }
    return segments;
}

std::optional<size_t> ParseIndex(const std::string& segment)
{
    // Nine digits are at most 999999999, which fits even a 32-bit size_t, so the sum below cannot
    // overflow.
    if (segment.empty() || segment.size() > 9)
    {
        return std::nullopt;
    }
    size_t value = 0;
    for (char c : segment)
    {
        if (c < '0' || c > '9')
        {
            return std::nullopt;
        }
        value = value * 10 + static_cast<size_t>(c - '0');
    }
    return value;
}

void AppendLabel(std::string& path, const std::string& id)
{
    if (!id.empty())
    {
        path += '(' + id + ')';
    }
}

} // namespace

void JsonLocator::LineAndColumn(std::string_view text, size_t offset, size_t& line, size_t& column)
{
    line = 1;
    column = 1;
    // An offset past the end counts as the end. If "é" is followed by x, the x is at byte offset 2
    // but in column 2, since the two bytes of "é" advance the column once.
    for (size_t i = 0; i < offset && i < text.size(); ++i)
    {
        auto byte = static_cast<unsigned char>(text[i]);
        if (byte == '\n')
        {
            ++line;
            column = 1;
        }
        else if ((byte & 0xC0) != 0x80) // continuation bytes belong to the character before
        {
            ++column;
        }
    }
}

JsonLocation JsonLocator::Locate(std::string_view text, std::string_view pointer)
{
    Walker walker(text);
    walker.SkipSpace();
    size_t landed = walker.Position();
    JsonLocation location;
    bool reached = true;
    for (const std::string& segment : Segments(pointer))
    {
        // Once a segment is not found, the rest are still added to the path without ids, so the
        // message shows the whole pointer while the position stays at the deepest part found.
        if (!reached)
        {
            AppendPointerSegment(location.labelledPath, segment);
            continue;
        }
        char opening = walker.Peek();
        std::optional<size_t> valueAt;
        if (opening == '{')
        {
            if (auto member = walker.ScanObject(segment, nullptr))
            {
                // An object member is shown at its name, but the walk has to continue from its
                // value, so the two offsets are kept apart.
                landed = member->nameOffset;
                valueAt = member->valueOffset;
            }
        }
        else if (opening == '[')
        {
            if (auto index = ParseIndex(segment))
            {
                valueAt = walker.FindElement(*index);
                if (valueAt)
                {
                    landed = *valueAt;
                }
            }
        }
        AppendPointerSegment(location.labelledPath, segment);
        if (!valueAt)
        {
            reached = false;
            continue;
        }
        // The search may have left the cursor beyond the value, as ScanObject goes on to the end
        // of the object. IdHere and the next round both need it on the value's first character.
        walker.MoveTo(*valueAt);
        AppendLabel(location.labelledPath, walker.IdHere());
    }
    if (location.labelledPath.empty())
    {
        location.labelledPath = "/";
    }
    LineAndColumn(text, landed, location.line, location.column);
    return location;
}

} // namespace Engine
