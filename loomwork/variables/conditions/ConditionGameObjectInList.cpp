/*
 * Looks for one object in a list by identity, comparing pointers rather than names or contents.
 * The wanted object and the list are both resolved against the condition's target.
 */
#include "loomwork/variables/conditions/ConditionGameObjectInList.h"

#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables
{

bool ConditionGameObjectInList::Check(const Target& target)
{
    const Engine::GameObject* wanted = containsObject.GetGameObject(target.Get());
    // Must come before the search: a destroyed element also yields null and would otherwise match
    // a missing object.
    if (wanted == nullptr)
        return false;
    ListVariables* list = listVariables.GetListVariables(target.Get());
    // The count test comes first because it also stops a missing list before its type is read.
    if (VariablesManager::GetListCount(list) == 0 || list->type != DataType::GameObject)
        return false;
    for (const Variable& element : list->variables)
    {
        if (element.varObj.value.Get() == wanted)
            return true;
    }
    return false;
}

void ConditionGameObjectInList::Reflect(Engine::TypeBuilder<ConditionGameObjectInList>& type)
{
    type.Name("Loomwork.Variables.ConditionGameObjectInList")
        .Base<Core::ICondition>()
        .Field("listVariables", &ConditionGameObjectInList::listVariables)
        .Field("containsObject", &ConditionGameObjectInList::containsObject);
}

} // namespace Loomwork::Variables
