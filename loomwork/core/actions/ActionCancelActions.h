#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Ends another list's run: the `actions` field, or the first Actions component on the object a
// variable holds or below it. By default the running action finishes and nothing after it
// starts; with `stopImmidiately` the running action is told to stop as well.
class ActionCancelActions : public IAction
{
    ENGINE_COMPONENT(ActionCancelActions, IAction)

public:
    enum class Source : std::int32_t
    {
        Actions = 0,
        Variable = 1
    };

    Source source = Source::Actions;
    Engine::Ref<Core::Actions> actions;
    Variables::VariableProperty variable{Variables::VarType::LocalVariable};
    bool stopImmidiately = false;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan entries, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCancelActions>& type);
};

} // namespace Loomwork::Core
