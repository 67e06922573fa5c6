#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Makes `profile` the one saves and loads use from now on.
class ActionCurrentProfile : public IAction
{
    ENGINE_COMPONENT(ActionCurrentProfile, IAction)

public:
    int32_t profile = 0;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCurrentProfile>& type);
};

} // namespace Loomwork::Core
