/*
 * Parses strict JSON text into a Json document by recursive descent and reports the first error
 * with its line and column. Parse creates one Parser; Value looks at the next character and hands
 * over to the method for that kind, and objects and arrays call Value again for their contents.
 * All of them share one cursor and return false as soon as something fails, so the error travels
 * up unchanged to Parse, which clears the document. Containers gather their contents in lists kept
 * per depth and move them into the document when they close. Release takes a document apart again
 * from the inside out.
 */
#include "engine/reflection/JsonParser.h"

#include "engine/reflection/JsonLocator.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <iterator>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine
{

namespace
{

// Serves one parse. `at` moves from `begin` to `end`, and the text need not end in a zero byte, so
// the cursor is compared with `end` before it is read. A method that returns false has called Fail
// or passes on a false from one that did.
class Parser
{
public:
    explicit Parser(std::string_view text)
        : begin(text.data()), at(text.data()), end(text.data() + text.size())
    {
    }

    bool Document(Json& document)
    {
        if (end - at >= 3 && std::memcmp(at, "\xEF\xBB\xBF", 3) == 0)
        {
            return Fail("the file starts with a UTF-8 byte-order mark; save it as UTF-8 without one");
        }
        SkipSpace();
        // Depth 0 is outside any container. Value adds one on entering a container, so the
        // outermost object or array has depth 1.
        if (!Value(document, 0))
        {
            return false;
        }
        SkipSpace();
        // Value stops right after one complete value, so a second value, as in "1 2", is caught
        // only here.
        if (at != end)
        {
            return Fail("unexpected text after the value");
        }
        return true;
    }

    // Valid only after a failed parse, since failedAt is null until Fail sets it. Line and column
    // are counted here from the start of the text, which spares the parser from keeping count as
    // it goes.
    JsonParser::Failure Failure() const
    {
        JsonParser::Failure failure;
        failure.message = message;
        JsonLocator::LineAndColumn(std::string_view(begin, static_cast<size_t>(end - begin)),
                                   static_cast<size_t>(failedAt - begin), failure.line, failure.column);
        return failure;
    }

private:
    bool Fail(std::string reason)
    {
        // A file cut short fails wherever it happens to end; that, not the token it was in, is
        // what the writer needs to hear.
        message = at >= end ? std::string("unexpected end of file") : std::move(reason);
        // The error is placed at the cursor, so a caller that wants it elsewhere moves `at` back
        // before failing. A second call replaces the first message.
        failedAt = at;
        return false;
    }

    // How an error names a key: quoted and escaped, so it stays on one line, and cut short.
    static std::string QuoteKey(const std::string& key)
    {
        constexpr size_t SHOWN = 64;
        size_t cut = key.size();
        if (cut > SHOWN)
        {
            cut = SHOWN;
            // A cut in the middle of a character would leave invalid UTF-8, on which dump()
            // throws. If a three-byte character fills bytes 63 to 65, the cut moves from 64 back
            // to 63.
            while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
            {
                --cut;
            }
        }
        std::string quoted = Json(key.substr(0, cut)).dump();
        return cut < key.size() ? quoted + "..." : quoted;
    }

    void SkipSpace()
    {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
        {
            ++at;
        }
    }

    // Compares only the word itself. In "truex" the literal succeeds, and the x fails in whoever
    // reads on after the value.
    bool Literal(const char* word, size_t length)
    {
        if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
        {
            return Fail("expected a value");
        }
        at += length;
        return true;
    }

    // Expects white space to be skipped already. `out` may be partly filled when this returns
    // false.
    bool Value(Json& out, int depth)
    {
        if (at == end)
        {
            return Fail("unexpected end of file");
        }
        switch (*at)
        {
        case '{':
            return Object(out, depth + 1);
        case '[':
            return Array(out, depth + 1);
        case '"':
        {
            std::string text;
            if (!String(text))
            {
                return false;
            }
            out = std::move(text);
            return true;
        }
        case 't':
            out = true;
            return Literal("true", 4);
        case 'f':
            out = false;
            return Literal("false", 5);
        case 'n':
            out = nullptr;
            return Literal("null", 4);
        default:
            // Whatever starts no other kind goes to Number, which answers "expected a value"
            // unless it finds a minus sign or a digit.
            return Number(out);
        }
    }

    // What an object or array being read holds so far, one list per depth, reused for every
    // container at that depth: each container is then allocated once, at its final size, instead
    // of growing member by member.
    using Members = std::vector<std::pair<std::string, Json>>;

    // Made as deep as the text goes; each list stays where it is while deeper ones are added.
    template <class List> static List& Pending(std::vector<std::unique_ptr<List>>& lists, int depth)
    {
        // Container depths start at 1, so the list at index 0 exists but stays unused.
        while (lists.size() <= static_cast<size_t>(depth))
        {
            lists.push_back(std::make_unique<List>());
        }
        return *lists[static_cast<size_t>(depth)];
    }

    bool Object(Json& out, int depth)
    {
        // Reading recurses once per level, so this limit also bounds how much call stack a text
        // can use.
        if (depth > JsonParser::MAX_DEPTH)
        {
            return Fail("nested too deeply");
        }
        ++at; // '{'
        out = Json::object();
        SkipSpace();
        if (at < end && *at == '}')
        {
            ++at;
            return true;
        }
        Members& members = Pending(pendingMembers, depth);
        // The list was last used by an earlier container at this depth. Clearing drops its
        // contents and keeps its capacity, so later objects at this depth rarely need to allocate.
        members.clear();
        // A key given twice is refused: readers that look a key up would see the first and those
        // that walk the members the last.
        KeyIndex hashed(0, KeyHash{&members}, KeyEqual{&members});
        while (true)
        {
            SkipSpace();
            if (at == end || *at != '"')
            {
                return Fail("expected a member name in double quotes");
            }
            // Remembered so that a duplicate is reported where the key begins and not after it.
            const char* keyStart = at;
            std::string key;
            if (!String(key))
            {
                return false;
            }
            // The member goes in before the duplicate test because the index knows keys by their
            // position in this list. Its value is a null placeholder until Value fills it.
            members.emplace_back(std::move(key), nullptr);
            if (IsDuplicate(members, hashed))
            {
                at = keyStart;
                return Fail("duplicate key " + QuoteKey(members.back().first));
            }
            SkipSpace();
            if (at == end || *at != ':')
            {
                return Fail("expected ':'");
            }
            ++at;
            SkipSpace();
            // The value is read directly into the list. The reference stays good during the call
            // because nested objects use the lists of greater depths and this one does not grow
            // meanwhile.
            if (!Value(members.back().second, depth))
            {
                return false;
            }
            SkipSpace();
            if (at < end && *at == ',')
            {
                // After a comma the loop insists on another name, so the trailing comma in {"a":
                // 1,} is an error.
                ++at;
                continue;
            }
            if (at < end && *at == '}')
            {
                ++at;
                // Straight into the member list: the library's own insert looks for an equal key
                // by a linear search, which makes reading an object quadratic in its size.
                auto& target = *out.get_ptr<Json::object_t*>();
                target.reserve(members.size());
                for (auto& [name, value] : members)
                {
                    target.emplace_back(std::move(name), std::move(value));
                }
                // Drops the moved-from pairs now, so the list does not hold on to them until the
                // next object at this depth.
                members.clear();
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    // Member positions hashed by their keys; positions stay valid while the member list grows.
    struct KeyHash
    {
        // Points at the list object and not at its elements, so it remains correct when the list
        // moves its storage.
        const Members* members;
        size_t operator()(size_t index) const { return std::hash<std::string>()((*members)[index].first); }
    };
    struct KeyEqual
    {
        const Members* members;
        bool operator()(size_t a, size_t b) const { return (*members)[a].first == (*members)[b].first; }
    };
    using KeyIndex = std::unordered_set<size_t, KeyHash, KeyEqual>;

    // Whether the last member's key is an earlier one's. Small objects are searched; from
    // SEARCHED members on they are hashed, so a large object stays linear to read.
    static bool IsDuplicate(const Members& members, KeyIndex& hashed)
    {
        // The first 16 members are compared pairwise, which is at most 120 comparisons; the
        // seventeenth is the first to use the index.
        constexpr size_t SEARCHED = 16;
        const size_t last = members.size() - 1;
        const std::string& key = members[last].first;
        if (last < SEARCHED)
        {
            // Record keys often share a length and a start ("varStr", "varNum"); their last
            // characters tell most apart before a full comparison.
            for (size_t i = 0; i < last; ++i)
            {
                const std::string& other = members[i].first;
                // The sizes are equal at this point, so testing `key` for emptiness protects
                // back() on both strings.
                if (other.size() == key.size() && (key.empty() || other.back() == key.back()) && other == key)
                {
                    return true;
                }
            }
            return false;
        }
        // The first time through, the earlier members are added too. They are known to differ from
        // each other, so these inserts need no check.
        if (hashed.empty())
        {
            for (size_t i = 0; i < last; ++i)
            {
                hashed.insert(i);
            }
        }
        // insert() refuses a position whose key equals one already present, and that refusal is
        // the answer.
        return !hashed.insert(last).second;
    }

    // Works like Object, with one list per depth and a single move into the document at the end,
    // but has no keys to check.
    bool Array(Json& out, int depth)
    {
        if (depth > JsonParser::MAX_DEPTH)
        {
            return Fail("nested too deeply");
        }
        ++at; // '['
        out = Json::array();
        SkipSpace();
        if (at < end && *at == ']')
        {
            ++at;
            return true;
        }
        std::vector<Json>& elements = Pending(pendingElements, depth);
        elements.clear();
        while (true)
        {
            SkipSpace();
            // A null element is added first and then filled in place. In [1,] the element after
            // the comma finds the bracket, which starts no value, so the trailing comma is an
            // error.
            elements.emplace_back();
            if (!Value(elements.back(), depth))
            {
                return false;
            }
            SkipSpace();
            if (at < end && *at == ',')
            {
                ++at;
                continue;
            }
            if (at < end && *at == ']')
            {
                ++at;
                // Move iterators over a vector let assign() know the count beforehand, so the
                // array is allocated once and the elements are moved, not copied.
                out.get_ptr<Json::array_t*>()->assign(std::make_move_iterator(elements.begin()),
                                                      std::make_move_iterator(elements.end()));
                elements.clear();
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

    // Gives the digit's value from 0 to 15, or -1 for a character that is not a hex digit.
    static int Hex(char c)
    {
        if (c >= '0' && c <= '9')
            return c - '0';
        if (c >= 'a' && c <= 'f')
            return c - 'a' + 10;
        if (c >= 'A' && c <= 'F')
            return c - 'A' + 10;
        return -1;
    }

    bool Hex4(uint32_t& value)
    {
        if (end - at < 4)
        {
            return Fail("expected four hex digits");
        }
        value = 0;
        for (int i = 0; i < 4; ++i)
        {
            int digit = Hex(at[i]);
            if (digit < 0)
            {
                return Fail("expected four hex digits");
            }
            value = value * 16 + static_cast<uint32_t>(digit);
        }
        at += 4;
        return true;
    }

    static void AppendUtf8(std::string& out, uint32_t code)
    {
        if (code < 0x80)
        {
            out += static_cast<char>(code);
        }
        else if (code < 0x800)
        {
            out += static_cast<char>(0xC0 | (code >> 6));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else if (code < 0x10000)
        {
            out += static_cast<char>(0xE0 | (code >> 12));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
        else
        {
            out += static_cast<char>(0xF0 | (code >> 18));
            out += static_cast<char>(0x80 | ((code >> 12) & 0x3F));
            out += static_cast<char>(0x80 | ((code >> 6) & 0x3F));
            out += static_cast<char>(0x80 | (code & 0x3F));
        }
    }

    // Length of the valid UTF-8 sequence at `at`, or 0.
    size_t Utf8Length() const
    {
        auto byte = [&](size_t i) { return static_cast<unsigned char>(at[i]); };
        unsigned char lead = byte(0);
        // Leads below C2 are continuation bytes or could only begin an overlong form, and leads
        // from F5 on would exceed U+10FFFF. Called with `at` before `end` and on a byte of 0x80 or
        // more, so ASCII, which also gives 0 here, does not arrive.
        size_t length = lead < 0xC2 ? 0 : lead < 0xE0 ? 2 : lead < 0xF0 ? 3 : lead < 0xF5 ? 4 : 0;
        if (length == 0 || static_cast<size_t>(end - at) < length)
        {
            return 0;
        }
        for (size_t i = 1; i < length; ++i)
        {
            if ((byte(i) & 0xC0) != 0x80)
            {
                return 0;
            }
        }
        unsigned char second = byte(1);
        // Four leads restrict their second byte further. Lower values after E0 and F0 would be
        // overlong forms, higher ones after ED would encode surrogates, and higher ones after F4
        // would pass U+10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        {
            return 0;
        }
        return length;
    }

    // Expects the cursor on the opening quote and leaves it after the closing one. Text is
    // appended, so callers pass an empty string.
    bool String(std::string& out)
    {
        ++at; // opening quote
        while (true)
        {
            // Plain ASCII is copied a run at a time; only quotes, backslashes, control characters
            // and bytes from 0x80 on interrupt the run and are dealt with below.
            const char* start = at;
            while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80)
            {
                ++at;
            }
            out.append(start, at);
            if (at == end)
            {
                return Fail("unterminated string");
            }
            char c = *at;
            if (c == '"')
            {
                ++at;
                return true;
            }
            // A raw line break or tab inside a string ends up here; JSON wants them escaped.
            if (static_cast<unsigned char>(c) < 0x20)
            {
                return Fail("control character in a string");
            }
            if (static_cast<unsigned char>(c) >= 0x80)
            {
                size_t length = Utf8Length();
                if (length == 0)
                {
                    return Fail("text is not UTF-8");
                }
                out.append(at, length);
                at += length;
                continue;
            }
            ++at; // backslash
            if (at == end)
            {
                return Fail("unterminated string");
            }
            char escape = *at++;
            switch (escape)
            {
            case '"':
                out += '"';
                break;
            case '\\':
                out += '\\';
                break;
            case '/':
                out += '/';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'n':
                out += '\n';
                break;
            case 'r':
                out += '\r';
                break;
            case 't':
                out += '\t';
                break;
            case 'u':
            {
                uint32_t code = 0;
                if (!Hex4(code))
                {
                    return false;
                }
                // Characters beyond U+FFFF are written as two escapes, and the first is no
                // character by itself, so the second must follow directly.
                if (code >= 0xD800 && code <= 0xDBFF)
                {
                    uint32_t low = 0;
                    if (end - at < 2 || at[0] != '\\' || at[1] != 'u')
                    {
                        return Fail("lone surrogate in \\u escape");
                    }
                    at += 2;
                    if (!Hex4(low) || low < 0xDC00 || low > 0xDFFF)
                    {
                        return Fail("lone surrogate in \\u escape");
                    }
                    code = 0x10000 + ((code - 0xD800) << 10) + (low - 0xDC00);
                }
                else if (code >= 0xDC00 && code <= 0xDFFF)
                {
                    return Fail("lone surrogate in \\u escape");
                }
                AppendUtf8(out, code);
                break;
            }
            default:
                // Steps back so the error points at the unknown letter.
                --at;
                return Fail("unknown escape in a string");
            }
        }
    }

    // Checks the JSON number grammar by hand before converting, since from_chars follows different
    // rules and would also take words such as "inf". The walk sets the range to convert and notes
    // whether the number is a plain integer.
    bool Number(Json& out)
    {
        const char* start = at;
        bool negative = false;
        bool integral = true;
        if (at < end && *at == '-')
        {
            negative = true;
            ++at;
        }
        auto digit = [&] { return at < end && *at >= '0' && *at <= '9'; };
        if (!digit())
        {
            // Back to the start, so a lone minus sign is reported at the sign itself.
            at = start;
            return Fail("expected a value");
        }
        // A leading zero stands alone: in 01 the number ends after the 0, and the 1 fails as
        // unexpected text in whoever reads on.
        if (*at == '0')
        {
            ++at;
        }
        else
        {
            while (digit())
            {
                ++at;
            }
        }
        if (at < end && *at == '.')
        {
            integral = false;
            ++at;
            if (!digit())
            {
                return Fail("expected a digit after the decimal point");
            }
            while (digit())
            {
                ++at;
            }
        }
        if (at < end && (*at == 'e' || *at == 'E'))
        {
            integral = false;
            ++at;
            if (at < end && (*at == '+' || *at == '-'))
            {
                ++at;
            }
            if (!digit())
            {
                return Fail("expected a digit in the exponent");
            }
            while (digit())
            {
                ++at;
            }
        }
        if (integral)
        {
            // Negative integers are stored signed and the others unsigned, so the full range of
            // each is exact, up to 18446744073709551615. An integer that does not fit leaves this
            // block without returning and is converted as a double below.
            if (negative)
            {
                int64_t value = 0;
                auto result = std::from_chars(start, at, value);
                if (result.ec == std::errc() && result.ptr == at)
                {
                    out = value;
                    return true;
                }
            }
            else
            {
                uint64_t value = 0;
                auto result = std::from_chars(start, at, value);
                if (result.ec == std::errc() && result.ptr == at)
                {
                    out = value;
                    return true;
                }
            }
            // Beyond 64 bits: kept as a float, as other readers do.
        }
        double value = 0.0;
        auto result = std::from_chars(start, at, value);
        // Out of range is let through here because it covers two cases that are told apart next.
        if (result.ptr != at || (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        {
            return Fail("malformed number");
        }
        if (result.ec == std::errc::result_out_of_range)
        {
            // Too small rounds to zero; too large has no double at all.
            bool tiny = false;
            // from_chars reports too large and too small with the same code, so the sign of the
            // exponent decides: 1e-400 becomes zero and 1e400 is an error.
            for (const char* c = start; c < at; ++c)
            {
                if (*c == 'e' || *c == 'E')
                {
                    tiny = c + 1 < at && c[1] == '-';
                }
            }
            if (!tiny)
            {
                at = start;
                return Fail("number out of range");
            }
            // Keeps the sign, so -1e-400 becomes negative zero.
            value = negative ? -0.0 : 0.0;
        }
        out = value;
        return true;
    }

    // Kept at the start of the text so that Failure can turn failedAt into an offset.
    const char* begin;
    const char* at;
    const char* end;
    const char* failedAt = nullptr;
    std::string message;
    // These lists belong to the parser and not to a single container, which is what lets
    // neighbouring containers at the same depth share their storage.
    std::vector<std::unique_ptr<Members>> pendingMembers;
    std::vector<std::unique_ptr<std::vector<Json>>> pendingElements;
};

} // namespace

// On failure the document is set to null, so no half-read content is left in it. On success
// `failure` is not touched.
bool JsonParser::Parse(std::string_view text, Json& document, Failure& failure)
{
    Parser parser(text);
    if (!parser.Document(document))
    {
        failure = parser.Failure();
        document = nullptr;
        return false;
    }
    return true;
}

// Empties nested containers before the one that holds them, so clear() then destroys only scalars
// and nulls. It recurses once per level: a parsed document stays within MAX_DEPTH, but one built
// in code has no such bound.
void JsonParser::Release(Json& document)
{
    if (auto* elements = document.get_ptr<Json::array_t*>())
    {
        for (Json& element : *elements)
        {
            // Scalars have nothing nested to empty and are left for clear().
            if (element.is_structured())
            {
                Release(element);
            }
        }
        elements->clear();
    }
    else if (auto* members = document.get_ptr<Json::object_t*>())
    {
        for (auto& member : *members)
        {
            if (member.second.is_structured())
            {
                Release(member.second);
            }
        }
        members->clear();
    }
    document = nullptr;
}

bool JsonParser::Parse(std::string_view text, Json& document, std::string& error)
{
    Failure failure;
    if (!Parse(text, document, failure))
    {
        error = "line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column) + ": " +
                failure.message;
        return false;
    }
    return true;
}

} // namespace Engine
