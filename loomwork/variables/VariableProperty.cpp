/*
 * Forwards each request to the one reference, global, local or list, that `variableType` selects.
 * Most calls go through WithSelected, which returns an empty optional for a kind out of range;
 * each caller then supplies its own fallback. The invoker is handed on so that the chosen
 * reference can resolve its object.
 */
#include "loomwork/variables/VariableProperty.h"

#include "engine/log/Log.h"

namespace Loomwork::Variables
{

namespace
{

constexpr const char* MSG_UPGRADE =
    "Unhandled method upgrade: a variable reference was resolved without its invoker";

} // namespace

VariableValue VariableProperty::Get(Engine::GameObject* invoker) const
{
    return WithSelected([invoker](const auto& reference) { return reference.Get(invoker); })
        .value_or(VariableValue());
}

void VariableProperty::Set(const VariableValue& value, Engine::GameObject* invoker) const
{
    // The lambda returns true because WithSelected wraps the result in std::optional, which cannot
    // hold void. The result is dropped, so a kind out of range writes nothing.
    WithSelected(
        [&](const auto& reference)
        {
            reference.Set(value, invoker);
            return true;
        });
}

std::string VariableProperty::GetVariableID() const
{
    switch (variableType)
    {
    case VarType::GlobalVariable:
        return global.name;
    case VarType::LocalVariable:
        return local.name;
    case VarType::ListVariable:
        return HelperGetListVariable::PositionName(list.select);
    }
    // Reached when the stored kind matches no enumerator; the ID is then an empty string.
    return {};
}

Engine::GameObject* VariableProperty::GetLocalVariableGameObject() const
{
    // Uses `local` whatever `variableType` says, as the overload with an invoker does.
    Engine::Log::Warning(MSG_UPGRADE);
    return local.GetGameObject(nullptr);
}

Engine::GameObject* VariableProperty::GetListVariableGameObject() const
{
    Engine::Log::Warning(MSG_UPGRADE);
    return list.GetGameObject(nullptr);
}

DataType VariableProperty::GetVariableDataType(Engine::GameObject* invoker) const
{
    return WithSelected([invoker](const auto& reference) { return reference.GetDataType(invoker); })
        .value_or(DataType::Null);
}

std::string VariableProperty::ToString() const
{
    // Two failures end in the same label: a kind out of range becomes "" here, and a reference
    // that describes itself as "" joins it on the next line.
    std::string text = WithSelected([](const auto& reference) { return reference.ToString(); }).value_or("");
    return text.empty() ? "(unknown)" : text;
}

std::string VariableProperty::ToStringValue(Engine::GameObject* invoker) const
{
    return WithSelected([invoker](const auto& reference) { return reference.ToStringValue(invoker); })
        .value_or("unknown");
}

void VariableProperty::Reflect(Engine::TypeBuilder<VariableProperty>& type)
{
    type.Name("Loomwork.Variables.VariableProperty")
        .Field("variableType", &VariableProperty::variableType)
        .Choices({"globalVariable", "localVariable", "listVariable"})
        .Field("global", &VariableProperty::global)
        .Field("local", &VariableProperty::local)
        .Field("list", &VariableProperty::list);
}

void VariableGlobalProperty::Reflect(Engine::TypeBuilder<VariableGlobalProperty>& type)
{
    type.Name("Loomwork.Variables.VariableGlobalProperty")
        .Field("globalVariable", &VariableGlobalProperty::globalVariable);
}

} // namespace Loomwork::Variables
