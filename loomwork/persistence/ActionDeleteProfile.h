#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Deletes the saved records and the list entry of `profile`.
class ActionDeleteProfile : public IAction
{
    ENGINE_COMPONENT(ActionDeleteProfile, IAction)

public:
    int32_t profile = 0;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionDeleteProfile>& type);
};

} // namespace Loomwork::Core
