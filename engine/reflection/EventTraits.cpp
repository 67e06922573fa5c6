#include "engine/reflection/EventTraits.h"

namespace Engine::ReflectionDetail
{

void ReadPersistentCall(PersistentCall& call, const Json& json, ReadContext& context)
{
    if (!json.is_object())
    {
        context.Error("expected an object with target and method");
        return;
    }
    bool hasMethod = false;
    for (const auto& [key, value] : json.items())
    {
        auto scope = context.Enter(key);
        if (key == "target")
        {
            ValueTraits<Ref<Object>>::Read(call.target, value, context);
        }
        else if (key == "method")
        {
            hasMethod = true;
            ValueTraits<std::string>::Read(call.method, value, context);
        }
        else if (key == "arg")
        {
            if (value.is_null())
            {
                call.argument = std::monostate{};
            }
            else if (value.is_boolean())
            {
                call.argument = value.get<bool>();
            }
            else if (value.is_number_integer())
            {
                int number = 0;
                ValueTraits<int>::Read(number, value, context);
                call.argument = number;
            }
            else if (value.is_number_float())
            {
                call.argument = value.get<float>();
            }
            else if (value.is_string())
            {
                call.argument = value.get<std::string>();
            }
            else if (value.is_object())
            {
                call.argument = Ref<Object>();
                ValueTraits<Ref<Object>>::Read(std::get<Ref<Object>>(call.argument), value, context);
            }
            else
            {
                context.Error("expected a flag, a number, a text or a reference");
            }
        }
        else if (context.rejectUnknownFields)
        {
            context.Error("unknown field");
        }
    }
    if (!hasMethod)
    {
        context.Error("missing method");
    }
    else if (context.references != nullptr)
    {
        // The target is only known once references are resolved; the method is checked then.
        const PersistentCall* read = &call;
        context.references->DeferCheck(
            [read]() -> std::string
            {
                if (read->target && !read->IsResolvable())
                {
                    return "no bindable method " + read->method + " on the target";
                }
                return {};
            },
            context.Path() + "/method");
    }
}

void WritePersistentCall(const PersistentCall& call, JsonWriter& out)
{
    out.BeginObject();
    out.Key("target");
    out.Null();
    out.Key("method");
    out.String(call.method);
    out.Key("arg");
    std::visit(
        [&](const auto& value)
        {
            using T = std::decay_t<decltype(value)>;
            if constexpr (std::is_same_v<T, std::monostate> || std::is_same_v<T, Ref<Object>>)
            {
                out.Null();
            }
            else if constexpr (std::is_same_v<T, bool>)
            {
                out.Bool(value);
            }
            else if constexpr (std::is_same_v<T, int>)
            {
                out.Int(value);
            }
            else if constexpr (std::is_same_v<T, float>)
            {
                out.Float(value);
            }
            else
            {
                out.String(value);
            }
        },
        call.argument);
    out.EndObject();
}

void CopyPersistentCall(const PersistentCall& source, PersistentCall& target, CopyContext& context)
{
    ValueTraits<Ref<Object>>::Copy(source.target, target.target, context);
    target.method = source.method;
    target.argument = source.argument;
    if (const auto* object = std::get_if<Ref<Object>>(&source.argument))
    {
        Ref<Object> remapped;
        ValueTraits<Ref<Object>>::Copy(*object, remapped, context);
        target.argument = remapped;
    }
}

} // namespace Engine::ReflectionDetail
