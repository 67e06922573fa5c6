#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Runs another action list: the `actions` field, or the Actions component on the object a
// variable holds. The list is started directly (no busy check, foreground flag, hooks or
// destroy-after-finishing, and without this run's parameters). With `waitToFinish` this action
// holds its own list until the other run ends, or until the other component is destroyed; Stop()
// stops the other run too. Without it, the own list goes on in the same frame.
class ActionActions : public IAction
{
    ENGINE_COMPONENT(ActionActions, IAction)

public:
    enum class Source : std::int32_t
    {
        Actions = 0,
        Variable = 1
    };

    Source source = Source::Actions;
    Engine::Ref<Core::Actions> actions;
    Variables::VariableProperty variable{Variables::VarType::LocalVariable};
    bool waitToFinish = false;
    bool actionsComplete = false;
    bool forceStop = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan entries, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan entries, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionActions>& type);

private:
    Core::Actions* FindActions(Engine::GameObject* invoker) const;
    // Starts the found list; false when there is none.
    bool Start(Core::Actions& found, const Target& invoker);
};

} // namespace Loomwork::Core
