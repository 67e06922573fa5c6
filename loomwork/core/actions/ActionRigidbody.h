#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Sets the mass, gravity use and kinematic state of the target object's rigid body. All three are
// written whatever the change flags say: the flags only tell the designer's view what to show.
class ActionRigidbody : public IAction
{
    ENGINE_COMPONENT(ActionRigidbody, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    bool changeMass = false;
    bool changeUseGravity = false;
    bool changeIsKinematic = false;
    float mass = 1.0f; // kilograms
    bool useGravity = false;
    bool isKinematic = false;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionRigidbody>& type);
};

} // namespace Loomwork::Core
