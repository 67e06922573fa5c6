#pragma once

#include "loomwork/variables/HelperVariables.h"

#include <optional>

namespace Loomwork::Variables
{

// A field that names a variable of any scope: all three references exist, `variableType` picks.
class VariableProperty
{
public:
    VarType variableType = VarType::GlobalVariable;
    HelperGlobalVariable global;
    HelperLocalVariable local;
    HelperGetListVariable list;

    VariableProperty() = default;
    explicit VariableProperty(VarType kind) : variableType(kind) {}

    VariableValue Get(Engine::GameObject* invoker) const;
    void Set(const VariableValue& value, Engine::GameObject* invoker) const;
    // The variable's name; for a list the position's name ("First").
    std::string GetVariableID() const;
    VarType GetVariableType() const { return variableType; }
    Engine::GameObject* GetLocalVariableGameObject(Engine::GameObject* invoker) const
    {
        return local.GetGameObject(invoker);
    }
    Engine::GameObject* GetListVariableGameObject(Engine::GameObject* invoker) const
    {
        return list.GetGameObject(invoker);
    }
    // Kept for data made before invokers were passed: they warn, then resolve without one.
    Engine::GameObject* GetLocalVariableGameObject() const;
    Engine::GameObject* GetListVariableGameObject() const;
    DataType GetVariableDataType(Engine::GameObject* invoker) const;
    std::string ToString() const;
    std::string ToStringValue(Engine::GameObject* invoker) const;

    static void Reflect(Engine::TypeBuilder<VariableProperty>& type);

private:
    // What `operation` gives for the selected reference; nothing for a kind out of range.
    template <class Operation>
    auto WithSelected(Operation&& operation) const -> std::optional<decltype(operation(global))>
    {
        switch (variableType)
        {
        case VarType::GlobalVariable:
            return operation(global);
        case VarType::LocalVariable:
            return operation(local);
        case VarType::ListVariable:
            return operation(list);
        }
        return std::nullopt;
    }
};

// A field that names a global variable.
class VariableGlobalProperty
{
public:
    HelperGlobalVariable globalVariable;

    VariableValue Get() const { return globalVariable.Get(nullptr); }
    void Set(const VariableValue& value) const { globalVariable.Set(value, nullptr); }
    std::string GetVariableID() const { return globalVariable.name; }
    std::string ToString() const { return globalVariable.ToString(); }
    std::string ToStringValue() const { return globalVariable.ToStringValue(nullptr); }

    static void Reflect(Engine::TypeBuilder<VariableGlobalProperty>& type);
};

} // namespace Loomwork::Variables
