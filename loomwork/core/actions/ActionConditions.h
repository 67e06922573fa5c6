#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/conditions/Conditions.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Evaluates a Conditions component (the field, or the one on the object a variable holds) with
// the invoker. By default the own list waits until the chosen clause's actions have finished
// (or their list is destroyed); with `waitToFinish` false the clause's actions are started the
// usual way and the own list goes on in the same frame.
class ActionConditions : public IAction
{
    ENGINE_COMPONENT(ActionConditions, IAction)

public:
    enum class Source : std::int32_t
    {
        Conditions = 0,
        Variable = 1
    };

    Source source = Source::Conditions;
    Engine::Ref<Core::Conditions> conditions;
    Variables::VariableProperty variable{Variables::VarType::LocalVariable};
    bool waitToFinish = true;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan entries, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan entries, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionConditions>& type);

private:
    Core::Conditions* FindConditions(Engine::GameObject* invoker) const;
};

} // namespace Loomwork::Core
