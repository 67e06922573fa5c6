#include "loomwork/core/targets/TargetListening.h"

#include <cstdint>
#include <string>

#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/VariablesManager.h"

namespace Loomwork::Core
{

void TargetListening::Listen(const Variables::HelperGlobalVariable& global, Engine::EventHook<>& changed)
{
    Start(Variables::VariablesManager::Events().SetOnChangeGlobal(
        [&changed](const std::string&) { changed.Invoke(); }, global.name));
}

void TargetListening::Listen(const Variables::HelperLocalVariable& local, Engine::GameObject* invoker,
                             Engine::EventHook<>& changed)
{
    if (Engine::GameObject* owner = local.GetGameObject(invoker))
    {
        Start(Variables::VariablesManager::Events().SetOnChangeLocal(
            [&changed](const std::string&) { changed.Invoke(); }, *owner, local.name));
    }
}

void TargetListening::Listen(const Variables::HelperGetListVariable& list, Engine::GameObject* invoker,
                             Engine::EventHook<>& changed)
{
    if (Engine::GameObject* owner = list.GetGameObject(invoker))
    {
        Start(Variables::VariablesManager::Events().StartListenListAny(
            [&changed](std::int32_t, const Variables::VariableValue&, const Variables::VariableValue&)
            { changed.Invoke(); },
            *owner));
    }
}

} // namespace Loomwork::Core
