#pragma once

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/Variable.h"

#include <cstdint>
#include <string>
#include <type_traits>

namespace Loomwork::Variables
{

// A designer field that holds either a value of T or a reference to a variable that gives one,
// resolved with the invoker at every use.
template <class T> class BaseProperty
{
public:
    enum class OPTION : int32_t
    {
        Value = 0,
        UseGlobalVariable = 1,
        UseLocalVariable = 2,
        UseListVariable = 3
    };

    OPTION optionIndex = OPTION::Value;
    T value{};
    HelperGlobalVariable global;
    HelperLocalVariable local;
    HelperGetListVariable list;

    BaseProperty() = default;
    explicit BaseProperty(T initial) : value(std::move(initial)) {}

    // The three references are members, so there is never one to re-create after reading.
    void SetupVariables() {}

    // The value, or the referenced variable's. A variable that is empty or of another kind gives
    // empty for texts and references and throws VariableTypeError for numbers, flags, colours and
    // vectors.
    T GetValue(Engine::GameObject* invoker) const
    {
        switch (optionIndex)
        {
        case OPTION::Value:
            return value;
        case OPTION::UseGlobalVariable:
            return Convert(global.Get(invoker), global.ToString());
        case OPTION::UseLocalVariable:
            return Convert(local.Get(invoker), local.ToString());
        case OPTION::UseListVariable:
            return Convert(list.Get(invoker), list.ToString());
        }
        return T{};
    }
    // Kept for callers from before invokers were passed: warns, then resolves without one.
    T GetValue() const
    {
        Engine::Log::Warning("A value property was read without its invoker (legacy call)");
        return GetValue(nullptr);
    }

    std::string ToString() const
    {
        switch (optionIndex)
        {
        case OPTION::Value:
            return GetValueName();
        case OPTION::UseGlobalVariable:
            return "(Global Variable)";
        case OPTION::UseLocalVariable:
            return "(Local Variable)";
        case OPTION::UseListVariable:
            return "(List Variable)";
        }
        return "unknown";
    }

    std::string GetValueName() const
    {
        VariableValue held = value;
        if constexpr (IS_REFERENCE)
        {
            if (held == VariableValue(T{}))
                return "(none)";
        }
        return Variable::ToText(held);
    }

    static void Reflect(Engine::TypeBuilder<BaseProperty>& type)
    {
        type.Field("optionIndex", &BaseProperty::optionIndex)
            .Choices({"value", "useGlobalVariable", "useLocalVariable", "useListVariable"})
            .Field("value", &BaseProperty::value)
            .Field("global", &BaseProperty::global)
            .Field("local", &BaseProperty::local)
            .Field("list", &BaseProperty::list);
    }

private:
    static constexpr bool IS_REFERENCE =
        std::is_same_v<T, std::string> || std::is_same_v<T, TextureReference> ||
        std::is_same_v<T, Engine::Ref<Engine::Sprite>> || std::is_same_v<T, Engine::Ref<Engine::GameObject>>;

    static T Convert(const VariableValue& held, const std::string& reference)
    {
        if (const T* typed = std::get_if<T>(&held))
            return *typed;
        if (IS_REFERENCE && IsEmpty(held))
            return T{};
        throw VariableTypeError("Variable " + reference + " does not hold a value of the property's kind (" +
                                Variable::ToText(held) + ")");
    }
};

} // namespace Loomwork::Variables
