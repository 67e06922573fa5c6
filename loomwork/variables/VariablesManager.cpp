/*
 * Gives the rest of the program one static entry point for reading, writing and resetting global,
 * local and list variables. Each call first finds its variable or list, and a missing one yields
 * an empty value, Null, zero, false or no action rather than an exception. Writes to globals and
 * locals update the value and then notify through VariablesEvents. List calls given an object find
 * its ListVariables component and pass it to the overload that does the work.
 */
#include "loomwork/variables/VariablesManager.h"

#include "engine/log/Log.h"
#include "engine/services/WorldServices.h"
#include "loomwork/variables/GlobalVariablesManager.h"

namespace Loomwork::Variables
{

namespace
{

// Null covers two cases, no manager instance and no variable of that name, so callers need a
// single check.
Variable* Global(std::string_view name)
{
    GlobalVariablesManager* manager = GlobalVariablesManager::Instance();
    return manager != nullptr ? manager->Get(name) : nullptr;
}

// Guards the calls that take an object. A null target is logged under the operation's name,
// whereas a missing variable or component passes without a message here.
bool TargetGiven(const Engine::GameObject* target, const char* operation)
{
    if (target != nullptr)
        return true;
    Engine::Log::Error(std::string("VariablesManager.") + operation + ": the target object is empty");
    return false;
}

} // namespace

VariablesEvents& VariablesManager::Events()
{
    // Fetched anew on each call instead of cached, so notifications go to the world that is
    // current at that moment.
    return Engine::WorldServices::Current().Get<VariablesEvents>();
}

VariableValue VariablesManager::GetGlobal(std::string_view name)
{
    const Variable* variable = Global(name);
    // An empty result can also come from an existing variable of type Null; ExistsGlobal tells the
    // two apart.
    return variable != nullptr ? variable->Get() : VariableValue();
}

VariableValue VariablesManager::GetLocal(Engine::GameObject* target, std::string_view name, bool inChildren)
{
    if (!TargetGiven(target, "GetLocal"))
        return {};
    const Variable* variable = LocalVariables::Find(target, name, inChildren);
    return variable != nullptr ? variable->Get() : VariableValue();
}

// The unnamed flag has no effect on the result.
DataType VariablesManager::GetGlobalType(std::string_view name, bool)
{
    const Variable* variable = Global(name);
    return variable != nullptr ? variable->type : DataType::Null;
}

DataType VariablesManager::GetLocalType(Engine::GameObject* target, std::string_view name, bool inChildren)
{
    if (!TargetGiven(target, "GetLocalType"))
        return DataType::Null;
    const Variable* variable = LocalVariables::Find(target, name, inChildren);
    return variable != nullptr ? variable->type : DataType::Null;
}

void VariablesManager::SetGlobal(std::string_view name, const VariableValue& value)
{
    Variable* variable = Global(name);
    if (variable == nullptr)
        return;
    // Must come before the notification: listeners that read the variable then see the new value,
    // and when Update throws VariableTypeError for a wrong kind, nobody is told of a change.
    variable->Update(value);
    Events().OnChangeGlobal(name);
}

void VariablesManager::SetLocal(Engine::GameObject* target, std::string_view name, const VariableValue& value,
                                bool inChildren)
{
    if (!TargetGiven(target, "SetLocal"))
        return;
    Variable* variable = LocalVariables::Find(target, name, inChildren);
    if (variable == nullptr)
        return;
    variable->Update(value);
    // For the object asked about, even when the variable sits on one of its descendants.
    Events().OnChangeLocal(target, name);
}

// Null stands for an empty target or an object without the component; the overloads taking a list
// accept it and do nothing or return their empty result.
ListVariables* VariablesManager::ListOf(Engine::GameObject* target, const char* operation)
{
    if (!TargetGiven(target, operation))
        return nullptr;
    return target->GetComponent<ListVariables>();
}

Variable* VariablesManager::GetListItem(Engine::GameObject* target, Position position, int32_t index)
{
    return GetListItem(ListOf(target, "GetListItem"), position, index);
}

Variable* VariablesManager::GetListItem(ListVariables* list, Position position, int32_t index)
{
    return list != nullptr ? list->Get(position, index) : nullptr;
}

int32_t VariablesManager::GetListCount(Engine::GameObject* target)
{
    return GetListCount(ListOf(target, "GetListCount"));
}

int32_t VariablesManager::GetListCount(ListVariables* list)
{
    if (list == nullptr)
        return 0;
    // Comes before Count so that the list is set up even if this is the first call to touch it.
    list->Initialize(false);
    return list->Count();
}

void VariablesManager::ListPush(Engine::GameObject* target, int32_t index, const VariableValue& value)
{
    ListPush(ListOf(target, "ListPush"), index, value);
}

void VariablesManager::ListPush(ListVariables* list, int32_t index, const VariableValue& value)
{
    if (list != nullptr)
        list->Push(value, index);
}

void VariablesManager::ListPush(Engine::GameObject* target, Position position, const VariableValue& value)
{
    ListPush(ListOf(target, "ListPush"), position, value);
}

void VariablesManager::ListPush(ListVariables* list, Position position, const VariableValue& value)
{
    if (list != nullptr)
        list->Push(value, position, 0);
}

void VariablesManager::ListRemove(Engine::GameObject* target, int32_t index)
{
    ListRemove(ListOf(target, "ListRemove"), index);
}

void VariablesManager::ListRemove(ListVariables* list, int32_t index)
{
    if (list != nullptr)
        list->Remove(index);
}

void VariablesManager::ListRemove(Engine::GameObject* target, Position position)
{
    ListRemove(ListOf(target, "ListRemove"), position);
}

void VariablesManager::ListRemove(ListVariables* list, Position position)
{
    if (list != nullptr)
        list->Remove(position, 0);
}

void VariablesManager::ListClear(Engine::GameObject* target)
{
    ListClear(ListOf(target, "ListClear"));
}

void VariablesManager::ListClear(ListVariables* list)
{
    if (list == nullptr)
        return;
    list->Initialize(false);
    // Runs from the last item to the first, so removals do not shift the ones still to come: three
    // items go as 2, 1, 0. Going upwards, removing item 0 would move the next one into its place
    // and the loop would skip it. An empty list starts at -1 and removes nothing.
    for (int32_t index = list->Count() - 1; index >= 0; --index)
        list->Remove(index);
}

bool VariablesManager::ExistsGlobal(std::string_view name)
{
    return Global(name) != nullptr;
}

bool VariablesManager::ExistsLocal(Engine::GameObject* target, std::string_view name, bool inChildren)
{
    if (!TargetGiven(target, "ExistsLocal"))
        return false;
    return LocalVariables::Find(target, name, inChildren) != nullptr;
}

// Resets the globals first, if their manager exists, then each registered local component.
void VariablesManager::Reset()
{
    if (GlobalVariablesManager* manager = GlobalVariablesManager::Instance())
        manager->ResetData();
    // A copy: resetting must not see the registry change under it.
    LocalVariables::Registry live = LocalVariables::REGISTER();
    for (auto& [gid, component] : live)
    {
        // An entry whose component can no longer be reached gives null and is skipped.
        if (LocalVariables* locals = component.Get())
            locals->ResetData();
    }
}

} // namespace Loomwork::Variables
