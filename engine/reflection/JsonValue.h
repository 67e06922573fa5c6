#pragma once

#include "engine/reflection/Json.h"
#include "engine/reflection/JsonTokens.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>

namespace Engine
{

// One value of a token document, read through the same questions a Json document answers
// (is_object, size, get, items, ...), so the field readers serve both. Cheap to copy.
class JsonValue
{
public:
    using Kind = JsonTokens::Kind;

    JsonValue(const JsonTokens& tokens, uint32_t index) : document(&tokens), index(index) {}

    bool is_null() const { return Token().kind == Kind::Null; }
    bool is_boolean() const { return Token().kind == Kind::Bool; }
    bool is_number() const { return is_number_integer() || Token().kind == Kind::Float; }
    bool is_number_integer() const { return Token().kind == Kind::Integer || Token().kind == Kind::Unsigned; }
    bool is_number_unsigned() const { return Token().kind == Kind::Unsigned; }
    bool is_number_float() const { return Token().kind == Kind::Float; }
    bool is_string() const { return Token().kind == Kind::String; }
    bool is_array() const { return Token().kind == Kind::Array; }
    bool is_object() const { return Token().kind == Kind::Object; }
    bool is_structured() const { return is_array() || is_object(); }

    // Children of a container; 0 for null, 1 for any other value (as Json counts).
    size_t size() const
    {
        if (is_structured())
            return Token().count;
        return is_null() ? 0 : 1;
    }

    // bool, int64_t, uint64_t, double: the value converted as Json converts it; the caller checks
    // the kind first.
    template <class T> T get() const
    {
        const JsonTokens::Token& token = Token();
        if constexpr (std::is_same_v<T, bool>)
            return token.boolean;
        else
        {
            switch (token.kind)
            {
            case Kind::Integer:
                return static_cast<T>(token.integer);
            case Kind::Unsigned:
                return static_cast<T>(token.unsignedInteger);
            case Kind::Float:
                return static_cast<T>(token.number);
            default:
                return T{};
            }
        }
    }

    // A string's text.
    std::string_view Text() const { return document->View(Token().text); }
    // An object member's key.
    std::string_view Key() const { return document->View(Token().key); }

    // Children in order; members of an object are values whose Key() is their name.
    class Iterator
    {
    public:
        Iterator(const JsonTokens& tokens, uint32_t at) : document(&tokens), at(at) {}
        JsonValue operator*() const { return JsonValue(*document, at); }
        Iterator& operator++()
        {
            at = document->At(at).end;
            return *this;
        }
        bool operator==(const Iterator& other) const { return at == other.at; }

    private:
        const JsonTokens* document;
        uint32_t at;
    };
    Iterator begin() const { return Iterator(*document, is_structured() ? index + 1 : index); }
    Iterator end() const { return Iterator(*document, is_structured() ? Token().end : index); }

    // An object's members as (key, value) pairs.
    class Members
    {
    public:
        class Iterator
        {
        public:
            explicit Iterator(JsonValue::Iterator at) : at(at) {}
            std::pair<std::string_view, JsonValue> operator*() const
            {
                JsonValue value = *at;
                return {value.Key(), value};
            }
            Iterator& operator++()
            {
                ++at;
                return *this;
            }
            bool operator==(const Iterator& other) const { return at == other.at; }

        private:
            JsonValue::Iterator at;
        };
        Members(JsonValue::Iterator first, JsonValue::Iterator last) : first(first), last(last) {}
        Iterator begin() const { return Iterator(first); }
        Iterator end() const { return Iterator(last); }

    private:
        JsonValue::Iterator first;
        JsonValue::Iterator last;
    };
    Members items() const { return Members(begin(), end()); }

    // The first member of that name; empty for a missing member or a value that is no object.
    std::optional<JsonValue> Find(std::string_view name) const
    {
        if (!is_object())
            return std::nullopt;
        for (JsonValue member : *this)
        {
            if (member.Key() == name)
                return member;
        }
        return std::nullopt;
    }

    // The value as a Json document, for readers that only read those.
    void ToJson(Json& out) const;

private:
    const JsonTokens::Token& Token() const { return document->At(index); }

    const JsonTokens* document;
    uint32_t index;
};

inline JsonValue JsonTokens::Root() const
{
    return JsonValue(*this, 0);
}

} // namespace Engine
