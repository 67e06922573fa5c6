#include "loomwork/variables/VariableSubscription.h"

#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Variables
{

void VariableSubscription::Start(const Engine::Object& subscriber, const VariableProperty& variable,
                                 Engine::GameObject* invoker, VariablesEvents::VarEvent::Callback onVariable,
                                 VariablesEvents::ListEvent::Callback onList)
{
    Stop();
    VariablesEvents& events = VariablesManager::Events();
    switch (variable.GetVariableType())
    {
    case VarType::GlobalVariable:
        connection = events.SetOnChangeGlobal(subscriber, std::move(onVariable), variable.GetVariableID());
        break;
    case VarType::LocalVariable:
        if (Engine::GameObject* owner = variable.GetLocalVariableGameObject(invoker))
            connection =
                events.SetOnChangeLocal(subscriber, std::move(onVariable), *owner, variable.GetVariableID());
        break;
    case VarType::ListVariable:
        if (Engine::GameObject* owner = variable.GetListVariableGameObject(invoker))
            connection = events.StartListenListAny(subscriber, std::move(onList), *owner);
        break;
    }
}

} // namespace Loomwork::Variables
