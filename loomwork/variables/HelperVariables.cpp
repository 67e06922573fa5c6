/*
 * Resolves designer-made references to global, local and list variables into values, types and
 * text. The global helper goes by name alone; the local and list helpers first find their target
 * object or list, using the invoker where asked, and then hand the access to VariablesManager or
 * to the list itself. Reads through a missing target give an empty value, while writes differ: a
 * local one is dropped and a list one throws. The reader at the end checks global names while data
 * is being loaded.
 */
#include "loomwork/variables/HelperVariables.h"

#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/core/services/IDatabase.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/Variable.h"
#include "loomwork/variables/VariablesManager.h"

#include <array>

namespace Loomwork::Variables
{

namespace
{

// PositionName indexes this table with the numeric value of a ListVariables::Position, so the
// order here must follow that enum.
constexpr std::array<const char*, 7> POSITION_NAMES = {"Index",   "First", "Last",  "Previous",
                                                       "Current", "Next",  "Random"};

} // namespace

std::string BaseHelperVariable::ToStringValue(Engine::GameObject* invoker) const
{
    return Variable::ToText(Get(invoker));
}

void BaseHelperVariable::Reflect(Engine::TypeBuilder<BaseHelperVariable>& type)
{
    type.Field("allowTypesMask", &BaseHelperVariable::allowTypesMask);
}

// Global variables belong to no object, so the invoker is ignored here and in the two methods
// below.
VariableValue HelperGlobalVariable::Get(Engine::GameObject*) const
{
    return VariablesManager::GetGlobal(name);
}

void HelperGlobalVariable::Set(const VariableValue& value, Engine::GameObject*) const
{
    VariablesManager::SetGlobal(name, value);
}

DataType HelperGlobalVariable::GetDataType(Engine::GameObject*) const
{
    return VariablesManager::GetGlobalType(name, true);
}

// Returns an empty string when the name is defined, otherwise the message to report. It looks in
// the database asset rather than in the live variables, so it does not depend on
// GlobalVariablesManager having been set up.
std::string HelperGlobalVariable::MissingGlobal(std::string_view name)
{
    const std::string where = Core::IDatabase::ResourcePath(Engine::TypeOf<DatabaseVariables>().Name());
    const auto* database = Core::IDatabase::LoadDatabase<DatabaseVariables>(true);
    if (database != nullptr && database->variables)
    {
        for (const auto& reference : database->variables->references)
        {
            // Empty entries in the list are skipped, as they are when the live copy is made.
            if (reference != nullptr && reference->variable.name == name)
                return {};
        }
    }
    return "no global variable '" + std::string(name) + "' in " + where;
}

void HelperGlobalVariable::Reflect(Engine::TypeBuilder<HelperGlobalVariable>& type)
{
    type.Name("Loomwork.Variables.HelperGlobalVariable")
        .Base<BaseHelperVariable>()
        .Field("name", &HelperGlobalVariable::name);
}

// Null means there is no target: no player hook exists, no invoker was passed or the reference is
// unset. Get, Set and GetDataType each test for it.
Engine::GameObject* HelperLocalVariable::GetGameObject(Engine::GameObject* invoker) const
{
    switch (targetType)
    {
    case Target::Player:
    {
        Core::Hooks::HookPlayer* player = Core::Hooks::HookPlayer::Instance();
        return player != nullptr ? &player->GetGameObject() : nullptr;
    }
    case Target::Invoker:
        return invoker;
    case Target::GameObject:
    // A path target is resolved through the same reference as a direct one.
    case Target::GameObjectPath:
        return targetObject.Get();
    }
    return nullptr;
}

VariableValue HelperLocalVariable::Get(Engine::GameObject* invoker) const
{
    Engine::GameObject* object = GetGameObject(invoker);
    // With no target the value is empty. A text property reading it then yields "", whereas a
    // number or flag property throws VariableTypeError in BaseProperty::Convert.
    return object != nullptr ? VariablesManager::GetLocal(object, name, true) : VariableValue();
}

void HelperLocalVariable::Set(const VariableValue& value, Engine::GameObject* invoker) const
{
    // Without a target the write is silently dropped, unlike HelperGetListVariable::Set, which
    // throws.
    if (Engine::GameObject* object = GetGameObject(invoker))
        VariablesManager::SetLocal(object, name, value, true);
}

DataType HelperLocalVariable::GetDataType(Engine::GameObject* invoker) const
{
    Engine::GameObject* object = GetGameObject(invoker);
    return object != nullptr ? VariablesManager::GetLocalType(object, name, true) : DataType::Null;
}

void HelperLocalVariable::Reflect(Engine::TypeBuilder<HelperLocalVariable>& type)
{
    type.Name("Loomwork.Variables.HelperLocalVariable")
        .Base<BaseHelperVariable>()
        .Field("name", &HelperLocalVariable::name)
        .Field("targetType", &HelperLocalVariable::targetType)
        .Choices({"player", "invoker", "gameObject", "gameObjectPath"})
        .Field("targetObject", &HelperLocalVariable::targetObject);
}

// Finds the list component on the chosen target. Null covers both a missing target and a target
// that carries no ListVariables, so callers cannot tell the two apart.
ListVariables* HelperListVariable::GetListVariables(Engine::GameObject* invoker) const
{
    switch (targetType)
    {
    case Target::Player:
    {
        Core::Hooks::HookPlayer* player = Core::Hooks::HookPlayer::Instance();
        return player != nullptr ? player->Get<ListVariables>() : nullptr;
    }
    case Target::Camera:
    {
        Core::Hooks::HookCamera* camera = Core::Hooks::HookCamera::Instance();
        return camera != nullptr ? camera->Get<ListVariables>() : nullptr;
    }
    case Target::Invoker:
        return invoker != nullptr ? invoker->GetComponent<ListVariables>() : nullptr;
    case Target::GameObject:
        return targetObject ? targetObject->GetComponent<ListVariables>() : nullptr;
    }
    return nullptr;
}

DataType HelperListVariable::GetDataType(Engine::GameObject* invoker) const
{
    ListVariables* list = GetListVariables(invoker);
    // The type is that of the list as a whole, so no element is looked up and an empty list still
    // reports it.
    return list != nullptr ? list->type : DataType::Null;
}

// Names the target without an invoker, so Invoker stays a plain word; just a GameObject target can
// show the object's real name.
std::string HelperListVariable::ToString() const
{
    switch (targetType)
    {
    case Target::Player:
        return "Player";
    case Target::Camera:
        return "Camera";
    case Target::Invoker:
        return "Invoker";
    case Target::GameObject:
        return targetObject ? targetObject->GetName() : "(null)";
    }
    return "(null)";
}

void HelperListVariable::Reflect(Engine::TypeBuilder<HelperListVariable>& type)
{
    type.Name("Loomwork.Variables.HelperListVariable")
        .Field("targetType", &HelperListVariable::targetType)
        .Choices({"player", "camera", "invoker", "gameObject"})
        .Field("targetObject", &HelperListVariable::targetObject);
}

VariableValue HelperGetListVariable::Get(Engine::GameObject* invoker) const
{
    // The list is passed on even when it is null. A null element, whatever the cause, becomes an
    // empty value.
    const Variable* element = VariablesManager::GetListItem(GetListVariables(invoker), select, index);
    return element != nullptr ? element->Get() : VariableValue();
}

void HelperGetListVariable::Set(const VariableValue& value, Engine::GameObject* invoker) const
{
    ListVariables* list = GetListVariables(invoker);
    // The base class's ToString is called explicitly because the override below gives the
    // position, such as "list[First]", and the error has to name the target.
    if (list == nullptr)
        throw VariableTypeError("List variable " + HelperListVariable::ToString() +
                                " not found: nothing to write into");
    list->Push(value, select, index);
}

// Gives the object that carries the list, not an object stored in one of its elements.
Engine::GameObject* HelperGetListVariable::GetGameObject(Engine::GameObject* invoker) const
{
    ListVariables* list = GetListVariables(invoker);
    return list != nullptr ? &list->GetGameObject() : nullptr;
}

std::string HelperGetListVariable::PositionName(ListVariables::Position position)
{
    const auto at = static_cast<size_t>(position);
    // A negative position becomes a huge size_t in the cast, so this one comparison covers both
    // ends of the table.
    return at < POSITION_NAMES.size() ? POSITION_NAMES[at] : "(unknown)";
}

std::string HelperGetListVariable::ToString() const
{
    // The index number is left out: select Index with index 3 reads "list[Index]".
    return "list[" + PositionName(select) + "]";
}

std::string HelperGetListVariable::ToStringValue(Engine::GameObject* invoker) const
{
    return Variable::ToText(Get(invoker));
}

void HelperGetListVariable::Reflect(Engine::TypeBuilder<HelperGetListVariable>& type)
{
    type.Name("Loomwork.Variables.HelperGetListVariable")
        .Base<HelperListVariable>()
        .Field("select", &HelperGetListVariable::select)
        .Choices({"index", "first", "last", "previous", "current", "next", "random"})
        .Field("index", &HelperGetListVariable::index);
}

} // namespace Loomwork::Variables

namespace Engine
{

// Reads the fields by reflection, then checks that the named global variable is defined. An
// unknown name is a warning and not an error, and the value keeps the name it was given.
void ValueTraits<Loomwork::Variables::HelperGlobalVariable>::Read(Reference& value, const Json& json,
                                                                  ReadContext& context)
{
    if (!json.is_object())
    {
        context.Error("expected an object");
        return;
    }
    ReflectionDetail::ReadFields(TypeOf<Reference>(), &value, json, context);
    // The check is skipped when the context has no references, and for an empty name, which is a
    // field not filled in yet rather than a wrong one.
    if (context.references == nullptr || value.name.empty())
        return;
    std::string problem = Reference::MissingGlobal(value.name);
    // The path is extended to "/name" so that the warning points at the field and not at the whole
    // object.
    if (!problem.empty())
        context.WarningAt(context.Path() + "/name", std::move(problem));
}

} // namespace Engine
