/*
 * Reads, writes and copies the calls a designer binds to an event hook, and checks that each fits
 * the method it names. Reading fills the call at once, but whether the method exists and takes the
 * stored argument depends on the target, so both checks are deferred to the reference resolver
 * when the context has one. The helpers in the unnamed namespace serve those checks: they compare
 * the argument's variant alternative with the method's parameter kind and word the message.
 * Copying passes references through the copy context, while writing puts null in their place.
 */
#include "engine/reflection/EventTraits.h"

#include "engine/events/BindableMethods.h"
#include "engine/reflection/NameSuggestion.h"
#include "engine/scene/GameObject.h"

namespace Engine::ReflectionDetail
{

namespace
{

using Parameter = BindableMethods::Parameter;

// The words complete "<method> takes ..." in ArgumentProblem. The return after the switch covers a
// value that is none of the enumerators.
std::string_view ParameterWord(Parameter parameter)
{
    switch (parameter)
    {
    case Parameter::None:
        return "nothing";
    case Parameter::Bool:
        return "a flag (true or false)";
    case Parameter::Int:
        return "a whole number";
    case Parameter::Float:
        return "a number";
    case Parameter::String:
        return "a text";
    case Parameter::Object:
        return "a reference";
    }
    return "nothing";
}

// The last line also catches an empty argument, so callers must rule out std::monostate first, as
// ArgumentProblem does.
std::string_view ArgumentWord(const PersistentArgument& argument)
{
    if (std::holds_alternative<bool>(argument))
        return "a flag";
    if (std::holds_alternative<int>(argument))
        return "a whole number";
    if (std::holds_alternative<float>(argument))
        return "a number";
    if (std::holds_alternative<std::string>(argument))
        return "a text";
    return "a reference";
}

// The match is by kind, with one exception: a whole number suits a Float parameter, because a
// designer who writes 3 for 3.0 gets an int from the reader. The reverse is refused, so 3.0 does
// not fit an Int parameter.
bool Fits(const PersistentArgument& argument, Parameter parameter)
{
    switch (parameter)
    {
    case Parameter::None:
        return false;
    case Parameter::Bool:
        return std::holds_alternative<bool>(argument);
    case Parameter::Int:
        return std::holds_alternative<int>(argument);
    case Parameter::Float:
        return std::holds_alternative<int>(argument) || std::holds_alternative<float>(argument);
    case Parameter::String:
        return std::holds_alternative<std::string>(argument);
    case Parameter::Object:
        return std::holds_alternative<Ref<Object>>(argument);
    }
    return false;
}

// Why the stored argument does not suit the bound method, or nothing. Without a stored argument
// the hook passes its own, which the hook's type decides, so only stored ones are checked. The
// method converts whatever it is handed, so a mismatch here would silently become false, 0 or "".
std::string ArgumentProblem(const PersistentCall& call)
{
    Object* target = call.target.Get();
    const BindableMethods::Entry* entry = nullptr;
    // An absent target or a method that does not resolve gives no message here; the check on the
    // method's name is the one that speaks about that, so one mistake is not reported twice.
    if (target == nullptr || std::holds_alternative<std::monostate>(call.argument) ||
        BindableMethods::Resolve(*target, call.method, &entry) == nullptr || entry == nullptr)
    {
        return {};
    }
    if (Fits(call.argument, entry->parameter))
    {
        return {};
    }
    if (entry->parameter == Parameter::None)
    {
        return call.method + " takes no argument";
    }
    return call.method + " takes " + std::string(ParameterWord(entry->parameter)) + ", not " +
           std::string(ArgumentWord(call.argument));
}

// The methods a call on the target can reach: its own, and for an object its components' too.
std::vector<std::string> BindableNames(Object& target)
{
    std::vector<std::string> names = BindableMethods::NamesFor(target);
    // Names are appended as they come, own methods first and then component by component; two
    // components of the same type list theirs twice.
    if (auto* object = dynamic_cast<GameObject*>(&target))
    {
        for (size_t i = 0; i < object->GetComponentCount(); ++i)
        {
            std::vector<std::string> more = BindableMethods::NamesFor(*object->GetComponentAt(i));
            names.insert(names.end(), more.begin(), more.end());
        }
    }
    return names;
}

} // namespace

// Unknown keys are errors only when the context asks for it, and a missing target is accepted.
// Without "arg" the call's argument keeps the value it had on entry.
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
            // Set before the value is read, so a method of the wrong shape is not also reported as
            // missing.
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
                // Tested before the float case, so the spelling decides the type: 3 is stored as
                // an int and 3.0 as a float. `number` starts at 0, which is what is stored if the
                // read leaves it alone.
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
                // The variant must hold a Ref before std::get may take a reference to it; the read
                // then goes into the call's own argument and not into a temporary.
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
        // The checks keep the address of `call`, not a copy, because the target is filled in
        // later. The call must therefore stay at this address until the deferred checks have run.
        context.references->DeferCheck(
            [read]() -> std::string
            {
                // An empty target passes. For one that is set, the message adds a suggestion drawn
                // from the names the target and its components offer.
                if (read->target && !read->IsResolvable())
                {
                    return "no bindable method " + read->method + " on the target" +
                           NameSuggestion::DidYouMean(read->method, BindableNames(*read->target.Get()));
                }
                return {};
            },
            context.Path() + "/method");
        // Asked of the JSON and not of the variant, so the check exists only when the text has an
        // "arg" member; an explicit null passes it as no stored argument.
        if (json.contains("arg"))
        {
            context.references->DeferCheck([read] { return ArgumentProblem(*read); },
                                           context.Path() + "/arg");
        }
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
            // A reference argument is written like no argument, so it reads back as std::monostate
            // and the hook's own argument applies.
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
    // The plain assignment above copied the reference unchanged. It is replaced by one copied with
    // the context, so that an argument pointing inside the copied tree can follow to its copy,
    // just as the target does.
    if (const auto* object = std::get_if<Ref<Object>>(&source.argument))
    {
        Ref<Object> remapped;
        ValueTraits<Ref<Object>>::Copy(*object, remapped, context);
        target.argument = remapped;
    }
}

} // namespace Engine::ReflectionDetail
