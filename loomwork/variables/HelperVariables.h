#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/variables/DataType.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/VariableValue.h"

#include <cstdint>
#include <string>

namespace Loomwork::Variables
{

// A field's reference to a variable: which scope, which name, which owner object. Resolved anew
// at every use, with the invoker of the running list as context (it may be empty).
class BaseHelperVariable
{
public:
    static constexpr int32_t DEFAULT_MASK = -1;

    int32_t allowTypesMask = DEFAULT_MASK; // the kinds the editor offers; no effect in play

    virtual ~BaseHelperVariable() = default;
    virtual std::string ToString() const = 0;
    virtual VariableValue Get(Engine::GameObject* invoker) const = 0;
    virtual void Set(const VariableValue& value, Engine::GameObject* invoker) const = 0;
    // The value's text, "null" when empty.
    virtual std::string ToStringValue(Engine::GameObject* invoker) const;
    virtual DataType GetDataType(Engine::GameObject* invoker) const = 0;

    static void Reflect(Engine::TypeBuilder<BaseHelperVariable>& type);
};

class HelperGlobalVariable : public BaseHelperVariable
{
public:
    std::string name;

    std::string ToString() const override { return name; }
    VariableValue Get(Engine::GameObject* invoker) const override;
    void Set(const VariableValue& value, Engine::GameObject* invoker) const override;
    DataType GetDataType(Engine::GameObject* invoker) const override;

    // What is wrong with naming `name` in content when the variables database does not hold it
    // ("no global variable 'gold' in Loomwork/Databases/DatabaseVariables"); empty when it does.
    static std::string MissingGlobal(std::string_view name);

    static void Reflect(Engine::TypeBuilder<HelperGlobalVariable>& type);
};

class HelperLocalVariable : public BaseHelperVariable
{
public:
    enum class Target : int32_t
    {
        Player = 0,
        Invoker = 1,
        GameObject = 2,
        GameObjectPath = 3
    };

    std::string name; // a name, or a "/"-separated path through object variables
    Target targetType = Target::GameObject;
    Engine::Ref<Engine::GameObject> targetObject;

    // The object the variable is looked up from (its active descendants are searched too).
    Engine::GameObject* GetGameObject(Engine::GameObject* invoker) const;
    std::string ToString() const override { return name; }
    VariableValue Get(Engine::GameObject* invoker) const override;
    void Set(const VariableValue& value, Engine::GameObject* invoker) const override;
    DataType GetDataType(Engine::GameObject* invoker) const override;

    static void Reflect(Engine::TypeBuilder<HelperLocalVariable>& type);
};

class HelperListVariable
{
public:
    enum class Target : int32_t
    {
        Player = 0,
        Camera = 1,
        Invoker = 2,
        GameObject = 3
    };

    Target targetType = Target::GameObject;
    Engine::Ref<Engine::GameObject> targetObject;

    virtual ~HelperListVariable() = default;
    ListVariables* GetListVariables(Engine::GameObject* invoker) const;
    // The list's element kind; Null without a list.
    DataType GetDataType(Engine::GameObject* invoker) const;
    virtual std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<HelperListVariable>& type);
};

// One element of a list: reading it may move the list's cursor (Previous, Next, Index); writing
// through it always inserts a new element at that position.
class HelperGetListVariable : public HelperListVariable
{
public:
    ListVariables::Position select = ListVariables::Position::First;
    int32_t index = 0;

    VariableValue Get(Engine::GameObject* invoker) const;
    // Throws VariableTypeError when there is no list to write into.
    void Set(const VariableValue& value, Engine::GameObject* invoker) const;
    Engine::GameObject* GetGameObject(Engine::GameObject* invoker) const;
    std::string ToString() const override;
    std::string ToStringValue(Engine::GameObject* invoker) const;

    static std::string PositionName(ListVariables::Position position);
    static void Reflect(Engine::TypeBuilder<HelperGetListVariable>& type);
};

} // namespace Loomwork::Variables

namespace Engine
{

// A global-variable reference read from content warns when the database does not hold the name
// (the game reads such a variable as empty). Save records, which carry no references, never check.
template <> struct ValueTraits<Loomwork::Variables::HelperGlobalVariable>
{
    using Reference = Loomwork::Variables::HelperGlobalVariable;
    static ValueType Make()
    {
        ValueType type = ReflectionDetail::Describe<Reference>(ValueKind::Record, "record");
        type.recordType = &TypeOf<Reference>;
        return type;
    }
    static void Write(const Reference& value, JsonWriter& out)
    {
        out.BeginObject();
        ReflectionDetail::WriteFields(TypeOf<Reference>(), &value, out);
        out.EndObject();
    }
    static void Read(Reference& value, const Json& json, ReadContext& context);
    static void Copy(const Reference& source, Reference& target, CopyContext& context)
    {
        if (&source != &target)
            ReflectionDetail::CopyFields(TypeOf<Reference>(), &source, &target, context);
    }
};

} // namespace Engine
