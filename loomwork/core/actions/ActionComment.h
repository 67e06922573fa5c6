#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// A note in the list for whoever reads it; running it does nothing.
class ActionComment : public IAction
{
    ENGINE_COMPONENT(ActionComment, IAction)

public:
    std::string comment;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionComment>& type);
};

} // namespace Loomwork::Core
