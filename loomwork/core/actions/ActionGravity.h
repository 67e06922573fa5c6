#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/Vector3Property.h"

namespace Loomwork::Core
{

// Sets the gravity of the physics world.
class ActionGravity : public IAction
{
    ENGINE_COMPONENT(ActionGravity, IAction)

public:
    Variables::Vector3Property gravity{Engine::Vector3(0.0f, -9.81f, 0.0f)}; // metres per second squared

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionGravity>& type);
};

} // namespace Loomwork::Core
