/*
 * Parses JSON text strictly into a flat token list and, on request, builds a document tree from
 * that list. Parser is a recursive descent: Document checks the text as a whole, Value picks a
 * reader by the first character, and Object and Array call Value again for their children. Tokens
 * are added in text order, a container ahead of its contents, so a container that has children
 * gets its totals only at its closing bracket. A failure stores a message and a position and
 * returns false up through the callers; the public Parse then turns it into a line and column and
 * empties the list.
 */
#include "engine/reflection/JsonParser.h"

#include "engine/reflection/JsonLocator.h"
#include "engine/reflection/JsonValue.h"

#include <charconv>
#include <cstring>
#include <functional>
#include <limits>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

namespace Engine
{

namespace
{

// Serves one text, once: construct it, call Document(), and ask for Failure() only when that
// returned false, since failedAt is null until Fail() has run.
class Parser
{
public:
    Parser(std::string_view text, JsonTokens& tokens)
        : begin(text.data()), at(text.data()), end(text.data() + text.size()), document(tokens)
    {
        document.Clear();
        // Keys and strings are kept as offsets, so the source must be in place before the
        // duplicate check looks at the first key through View().
        document.source = text;
        // About one token per ten characters of record text; a guess, so the list rarely grows.
        document.tokens.reserve(text.size() / 10 + 1);
    }

    bool Document()
    {
        if (end - at >= 3 && std::memcmp(at, "\xEF\xBB\xBF", 3) == 0)
        {
            return Fail("the file starts with a UTF-8 byte-order mark; save it as UTF-8 without one");
        }
        if (static_cast<size_t>(end - begin) >= std::numeric_limits<uint32_t>::max())
        {
            return Fail("the text is larger than 4 GB");
        }
        SkipSpace();
        if (!Value(0, nullptr))
        {
            return false;
        }
        SkipSpace();
        // A complete value may be followed by whitespace only, so "1 2" fails here even though "1"
        // was read without trouble.
        if (at != end)
        {
            return Fail("unexpected text after the value");
        }
        return true;
    }

    // The failing position stays a plain pointer until here, so a text that parses never pays for
    // counting lines.
    JsonParser::Failure Failure() const
    {
        JsonParser::Failure failure;
        failure.message = message;
        JsonLocator::LineAndColumn(std::string_view(begin, static_cast<size_t>(end - begin)),
                                   static_cast<size_t>(failedAt - begin), failure.line, failure.column);
        return failure;
    }

private:
    // Returns false so that callers can fail and return in one statement. The error is placed
    // wherever `at` stands, so a caller that wants to point at the start of something must move
    // `at` back first. A second call replaces the message of the first.
    bool Fail(std::string reason)
    {
        // A file cut short fails wherever it happens to end; that, not the token it was in, is
        // what the writer needs to hear.
        message = at >= end ? std::string("unexpected end of file") : std::move(reason);
        failedAt = at;
        return false;
    }

    // How an error names a key: quoted and escaped, so it stays on one line, and cut short.
    static std::string QuoteKey(std::string_view key)
    {
        constexpr size_t SHOWN = 64;
        size_t cut = key.size();
        if (cut > SHOWN)
        {
            cut = SHOWN;
            // Steps back over UTF-8 continuation bytes so that the cut never splits a character,
            // which dump() would reject by throwing. With a two-byte character at bytes 63 and 64,
            // the byte at 64 is a continuation, so the cut moves to 63 and the character is left
            // out whole.
            while (cut > 0 && (static_cast<unsigned char>(key[cut]) & 0xC0) == 0x80)
            {
                --cut;
            }
        }
        std::string quoted = Json(std::string(key.substr(0, cut))).dump();
        return cut < key.size() ? quoted + "..." : quoted;
    }

    void SkipSpace()
    {
        while (at < end && (*at == ' ' || *at == '\n' || *at == '\r' || *at == '\t'))
        {
            ++at;
        }
    }

    bool Literal(const char* word, size_t length)
    {
        // The length is compared first because the text need not go on for that many bytes. Only
        // the word itself is matched: "truex" passes here, and the caller then stumbles over the
        // "x".
        if (static_cast<size_t>(end - at) < length || std::memcmp(at, word, length) != 0)
        {
            return Fail("expected a value");
        }
        at += length;
        return true;
    }

    using Kind = JsonTokens::Kind;
    using Text = JsonTokens::Text;

    // A new token, its key set when it is an object member. Tokens are addressed by index: the list
    // grows while a container's children are read.
    uint32_t Push(Kind kind, const Text* key)
    {
        const auto index = static_cast<uint32_t>(document.tokens.size());
        JsonTokens::Token& token = document.tokens.emplace_back();
        token.kind = kind;
        if (key != nullptr)
        {
            token.key = *key;
        }
        // One past the last token that belongs to this one. This is final for scalars and empty
        // containers; a container with children overwrites it when it closes.
        token.end = index + 1;
        return index;
    }

    // Expects whitespace to be skipped already and, on success, leaves `at` just behind the value.
    // `depth` is the number of containers already open, 0 at the top; `key` is null for array
    // elements and for the top-level value.
    bool Value(int depth, const Text* key)
    {
        if (at == end)
        {
            return Fail("unexpected end of file");
        }
        switch (*at)
        {
        case '{':
            return Object(depth + 1, key);
        case '[':
            return Array(depth + 1, key);
        case '"':
        {
            Text text;
            if (!String(text))
            {
                return false;
            }
            // The string is read before its token is pushed, and the element is picked only after
            // Push() has returned, so a reallocation of the list cannot leave the assignment
            // writing to old memory.
            document.tokens[Push(Kind::String, key)].text = text;
            return true;
        }
        case 't':
            // The token is added before the word is checked. A misspelt word leaves it behind,
            // which does no harm because a failed parse clears the whole list.
            document.tokens[Push(Kind::Bool, key)].boolean = true;
            return Literal("true", 4);
        case 'f':
            document.tokens[Push(Kind::Bool, key)].boolean = false;
            return Literal("false", 5);
        case 'n':
            Push(Kind::Null, key);
            return Literal("null", 4);
        default:
            // Everything else ends up here, stray punctuation included; Number() answers "expected
            // a value" when it finds no digit.
            return Number(key);
        }
    }

    // The keys of the object being read at each depth, reused for every object at that depth.
    using Keys = std::vector<Text>;

    // Made as deep as the text goes; each list stays where it is while deeper ones are added.
    static Keys& Pending(std::vector<std::unique_ptr<Keys>>& lists, int depth)
    {
        // Lists are indexed by depth, and arrays use up a depth without needing a list. For
        // {"a":[{"b":1}]} the outer object takes list 1 and the inner one list 3, while 0 and 2
        // are made and stay empty. The unique_ptr matters: an enclosing object still holds a
        // reference to its list while this vector grows.
        while (lists.size() <= static_cast<size_t>(depth))
        {
            lists.push_back(std::make_unique<Keys>());
        }
        return *lists[static_cast<size_t>(depth)];
    }

    bool Object(int depth, const Text* key)
    {
        // Nesting is recursion here, so the limit bounds the call stack as well. The outermost
        // container has depth 1, which lets exactly MAX_DEPTH levels through. The bracket is not
        // consumed yet, so the error points at it.
        if (depth > JsonParser::MAX_DEPTH)
        {
            return Fail("nested too deeply");
        }
        ++at; // '{'
        const uint32_t self = Push(Kind::Object, key);
        SkipSpace();
        // The only place where '}' may come without a member before it. After a comma the loop
        // insists on another name, so {"a":1,} is refused.
        if (at < end && *at == '}')
        {
            ++at;
            return true;
        }
        Keys& keys = Pending(pendingKeys, depth);
        keys.clear();
        // A key given twice is refused: readers that look a key up would see the first and those
        // that walk the members the last.
        KeyIndex hashed(0, KeyHash{this, &keys}, KeyEqual{this, &keys});
        uint32_t count = 0;
        while (true)
        {
            SkipSpace();
            if (at == end || *at != '"')
            {
                return Fail("expected a member name in double quotes");
            }
            // Kept so that a duplicate is reported at its opening quote. Moving back also keeps
            // `at` short of the end, so a text that stops right after the repeated key still gets
            // the duplicate message.
            const char* keyStart = at;
            Text name;
            if (!String(name))
            {
                return false;
            }
            keys.push_back(name);
            // Checked before the value is read, so a repeated key is reported ahead of any error
            // inside its value.
            if (IsDuplicate(keys, hashed))
            {
                at = keyStart;
                return Fail("duplicate key " + QuoteKey(document.View(name)));
            }
            SkipSpace();
            if (at == end || *at != ':')
            {
                return Fail("expected ':'");
            }
            ++at;
            SkipSpace();
            if (!Value(depth, &name))
            {
                return false;
            }
            ++count;
            SkipSpace();
            if (at < end && *at == ',')
            {
                ++at;
                continue;
            }
            if (at < end && *at == '}')
            {
                ++at;
                // Looked up again by index, since reading the members may have moved the list. For
                // [1,[2]] the tokens are the outer array, 1, the inner array and 2: the inner
                // array has count 1 and end 4, the outer one count 2 and end 4. The end index lets
                // a reader step over a whole subtree.
                JsonTokens::Token& token = document.tokens[self];
                token.count = count;
                token.end = static_cast<uint32_t>(document.tokens.size());
                keys.clear();
                return true;
            }
            return Fail("expected ',' or '}'");
        }
    }

    // Key positions hashed by their texts; positions stay valid while the key list grows.
    struct KeyHash
    {
        // Points at the key list itself, not at its elements, so the list may reallocate while the
        // set is in use. A position must be in the list before it is hashed.
        const Parser* parser;
        const Keys* keys;
        size_t operator()(size_t index) const
        {
            return std::hash<std::string_view>()(parser->document.View((*keys)[index]));
        }
    };
    struct KeyEqual
    {
        const Parser* parser;
        const Keys* keys;
        bool operator()(size_t a, size_t b) const
        {
            return parser->document.View((*keys)[a]) == parser->document.View((*keys)[b]);
        }
    };
    using KeyIndex = std::unordered_set<size_t, KeyHash, KeyEqual>;

    // Whether the last key is an earlier one. Small objects are searched; from SEARCHED members on
    // they are hashed, so a large object stays linear to read.
    bool IsDuplicate(const Keys& keys, KeyIndex& hashed) const
    {
        constexpr size_t SEARCHED = 16;
        const size_t last = keys.size() - 1;
        const std::string_view key = document.View(keys[last]);
        // The first 16 keys, positions 0 to 15, are compared one by one. The 17th finds the set
        // empty and first adds the 16 before it; every later key costs a single insertion.
        if (last < SEARCHED)
        {
            // Record keys often share a length and a start ("varStr", "varNum"); their last
            // characters tell most apart before a full comparison.
            for (size_t i = 0; i < last; ++i)
            {
                if (keys[i].length != key.size())
                {
                    continue;
                }
                const std::string_view other = document.View(keys[i]);
                // The lengths are equal at this point, so an empty key means both are empty.
                // Testing for that first keeps back() from being called on an empty view.
                if ((key.empty() || other.back() == key.back()) && other == key)
                {
                    return true;
                }
            }
            return false;
        }
        if (hashed.empty())
        {
            for (size_t i = 0; i < last; ++i)
            {
                hashed.insert(i);
            }
        }
        // The insertion is the test: it adds nothing and reports false when an equal text is
        // already there.
        return !hashed.insert(last).second;
    }

    bool Array(int depth, const Text* key)
    {
        if (depth > JsonParser::MAX_DEPTH)
        {
            return Fail("nested too deeply");
        }
        ++at; // '['
        const uint32_t self = Push(Kind::Array, key);
        SkipSpace();
        if (at < end && *at == ']')
        {
            ++at;
            return true;
        }
        uint32_t count = 0;
        while (true)
        {
            SkipSpace();
            // Elements have no key. After a trailing comma, as in [1,], this call meets the ']'
            // and fails with "expected a value".
            if (!Value(depth, nullptr))
            {
                return false;
            }
            ++count;
            SkipSpace();
            if (at < end && *at == ',')
            {
                ++at;
                continue;
            }
            if (at < end && *at == ']')
            {
                ++at;
                // Fetched by index only now, for the same reason as in Object(): the elements may
                // have moved the list.
                JsonTokens::Token& token = document.tokens[self];
                token.count = count;
                token.end = static_cast<uint32_t>(document.tokens.size());
                return true;
            }
            return Fail("expected ',' or ']'");
        }
    }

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
        // `at` moves only after all four digits are good, so an error points at the first of them.
        // "00e9" builds up as 0, 0, 14 and 14 * 16 + 9 = 233.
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

    // Writes one to four bytes depending on the size of the code point. 0xE9 is below 0x800 and
    // becomes 0xC3 0xA9: the upper bits 3 go into the lead byte, the lower six, 0x29, into the
    // second. Decode() has already ruled out lone surrogates, and a surrogate pair reaches
    // 0x10FFFF at most, so four bytes are enough.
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
        // Lead bytes below 0xC2 are continuation bytes or would start an overlong two-byte form;
        // those from 0xF5 on would go beyond 0x10FFFF. The caller must make sure that there is a
        // byte to read.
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
        // The lead byte alone cannot rule out everything. After 0xE0 and 0xF0 a low second byte
        // means an overlong form, after 0xED a high one encodes a surrogate, and after 0xF4 a high
        // one exceeds 0x10FFFF.
        if ((lead == 0xE0 && second < 0xA0) || (lead == 0xED && second > 0x9F) ||
            (lead == 0xF0 && second < 0x90) || (lead == 0xF4 && second > 0x8F))
        {
            return 0;
        }
        return length;
    }

    // Most texts have no escapes: they stay where they are in the parsed text. The first escape
    // moves the text to the side buffer, where it is decoded.
    bool String(Text& result)
    {
        ++at; // opening quote
        const char* first = at;
        while (true)
        {
            // Runs over plain ASCII and stops at whatever needs a decision. The casts are needed
            // because char may be signed, and bytes from 0x80 on would then compare as negative.
            while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80)
            {
                ++at;
            }
            if (at == end)
            {
                return Fail("unterminated string");
            }
            const auto c = static_cast<unsigned char>(*at);
            if (c == '"')
            {
                // The offset and length leave out the quotes, and false marks them as referring to
                // the parsed text rather than the decoded buffer.
                result = {Offset(first), static_cast<uint32_t>(at - first), false};
                ++at;
                return true;
            }
            if (c < 0x20)
            {
                return Fail("control character in a string");
            }
            if (c >= 0x80)
            {
                size_t length = Utf8Length();
                if (length == 0)
                {
                    return Fail("text is not UTF-8");
                }
                at += length;
                continue;
            }
            break; // a backslash
        }
        std::string& decoded = document.decoded;
        // All decoded strings share one buffer that can move as it grows, so the start is
        // remembered as an offset. For "ab\n" the "ab" is copied here, Decode() adds the newline,
        // and the length comes out as 3.
        const size_t offset = decoded.size();
        decoded.append(first, at);
        if (!Decode(decoded))
        {
            return false;
        }
        result = {static_cast<uint32_t>(offset), static_cast<uint32_t>(decoded.size() - offset), true};
        return true;
    }

    uint32_t Offset(const char* position) const { return static_cast<uint32_t>(position - begin); }

    // The rest of a string from its first backslash on, decoded onto `out`.
    bool Decode(std::string& out)
    {
        while (true)
        {
            const char* start = at;
            while (at < end && *at != '"' && *at != '\\' && static_cast<unsigned char>(*at) >= 0x20 &&
                   static_cast<unsigned char>(*at) < 0x80)
            {
                ++at;
            }
            // Copies the plain run in one go. The run may be empty, as between two escapes in a
            // row.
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
                if (code >= 0xD800 && code <= 0xDBFF)
                {
                    uint32_t low = 0;
                    if (end - at < 2 || at[0] != '\\' || at[1] != 'u')
                    {
                        return Fail("lone surrogate in \\u escape");
                    }
                    at += 2;
                    // Hex4() runs first, so `low` is compared only when it was read. If the digits
                    // themselves are bad, the message here replaces the one from Hex4().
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
                // Steps back onto the character after the backslash, so the error points at it.
                --at;
                return Fail("unknown escape in a string");
            }
        }
    }

    // Checks the JSON grammar by hand before converting, because from_chars also takes forms JSON
    // forbids, such as "1." or "inf". The conversion then has to consume exactly the range found
    // here.
    bool Number(const Text* key)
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
            // Back to the start, so a lone '-' is reported where it stands, even when it is the
            // last character of the text.
            at = start;
            return Fail("expected a value");
        }
        // A leading zero stands alone. In [01] the number ends after the 0, and Array() then fails
        // on the 1 because it expects a comma or a bracket.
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
        // The kind follows the sign, not the size: 5 is Unsigned and -5 is Integer.
        // 18446744073709551615 still fits as Unsigned; one more overflows, falls through and is
        // stored as Float.
        if (integral)
        {
            if (negative)
            {
                int64_t value = 0;
                auto result = std::from_chars(start, at, value);
                if (result.ec == std::errc() && result.ptr == at)
                {
                    document.tokens[Push(Kind::Integer, key)].integer = value;
                    return true;
                }
            }
            else
            {
                uint64_t value = 0;
                auto result = std::from_chars(start, at, value);
                if (result.ec == std::errc() && result.ptr == at)
                {
                    document.tokens[Push(Kind::Unsigned, key)].unsignedInteger = value;
                    return true;
                }
            }
            // Beyond 64 bits: kept as a float, as other readers do.
        }
        double value = 0.0;
        auto result = std::from_chars(start, at, value);
        if (result.ptr != at || (result.ec != std::errc() && result.ec != std::errc::result_out_of_range))
        {
            return Fail("malformed number");
        }
        // from_chars reports numbers too large and too small with the same code and leaves `value`
        // alone, so the text has to tell them apart.
        if (result.ec == std::errc::result_out_of_range)
        {
            // Too small rounds to zero; too large has no double at all.
            bool tiny = false;
            // The sign of the exponent decides: 1e-400 becomes 0.0 and -1e-400 becomes -0.0, while
            // 1e400 is refused.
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
            value = negative ? -0.0 : 0.0;
        }
        document.tokens[Push(Kind::Float, key)].number = value;
        return true;
    }

    // The text need not end in a zero byte, so `at` is compared with `end` before it is read. It
    // moves forward only, except where an error is to be shown at an earlier character.
    const char* begin;
    const char* at;
    const char* end;
    const char* failedAt = nullptr;
    std::string message;
    JsonTokens& document;
    std::vector<std::unique_ptr<Keys>> pendingKeys;
};

} // namespace

// The failure is taken from the parser before the tokens are cleared, so a caller gets either a
// complete list or an empty one. `failure` is left alone on success.
bool JsonParser::Parse(std::string_view text, JsonTokens& tokens, Failure& failure)
{
    Parser parser(text, tokens);
    if (!parser.Document())
    {
        failure = parser.Failure();
        tokens.Clear();
        return false;
    }
    return true;
}

// Goes through the token list, so the tree and the tokens accept exactly the same texts and report
// the same errors. On failure the document is set to null, so no earlier content survives.
bool JsonParser::Parse(std::string_view text, Json& document, Failure& failure)
{
    JsonTokens tokens;
    if (!Parse(text, tokens, failure))
    {
        document = nullptr;
        return false;
    }
    tokens.Root().ToJson(document);
    return true;
}

namespace
{
std::string Describe(const JsonParser::Failure& failure)
{
    return "line " + std::to_string(failure.line) + ", column " + std::to_string(failure.column) + ": " +
           failure.message;
}
} // namespace

bool JsonParser::Parse(std::string_view text, Json& document, std::string& error)
{
    Failure failure;
    if (!Parse(text, document, failure))
    {
        error = Describe(failure);
        return false;
    }
    return true;
}

// Writes `error` only on failure; text already in it survives a successful parse.
bool JsonParser::Parse(std::string_view text, JsonTokens& tokens, std::string& error)
{
    Failure failure;
    if (!Parse(text, tokens, failure))
    {
        error = Describe(failure);
        return false;
    }
    return true;
}

} // namespace Engine
