#include "engine/reflection/JsonValue.h"

namespace Engine
{

void JsonValue::ToJson(Json& out) const
{
    const JsonTokens::Token& token = Token();
    switch (token.kind)
    {
    case Kind::Null:
        out = nullptr;
        return;
    case Kind::Bool:
        out = token.boolean;
        return;
    case Kind::Integer:
        out = token.integer;
        return;
    case Kind::Unsigned:
        out = token.unsignedInteger;
        return;
    case Kind::Float:
        out = token.number;
        return;
    case Kind::String:
        out = std::string(Text());
        return;
    case Kind::Array:
    {
        out = Json::array();
        auto& elements = *out.get_ptr<Json::array_t*>();
        elements.resize(token.count);
        size_t i = 0;
        for (JsonValue element : *this)
        {
            element.ToJson(elements[i++]);
        }
        return;
    }
    case Kind::Object:
    {
        out = Json::object();
        // Straight into the member list: the library's own insert looks for an equal key by a
        // linear search, which would make building an object quadratic in its size (the parser
        // has refused repeated keys already).
        auto& members = *out.get_ptr<Json::object_t*>();
        members.reserve(token.count);
        for (JsonValue member : *this)
        {
            members.emplace_back(std::string(member.Key()), nullptr);
            member.ToJson(members.back().second);
        }
        return;
    }
    }
}

} // namespace Engine
