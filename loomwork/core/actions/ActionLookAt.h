#pragma once

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Core
{

// Turns the target object to look at a point (world up), then keeps of its local Euler angles
// only the axes whose `freezeRotation` entry is zero; the default (1, 0, 1) keeps only the turn
// about the vertical axis, so an object looking up at a point stays upright.
class ActionLookAt : public IAction
{
    ENGINE_COMPONENT(ActionLookAt, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    TargetPosition lookAtPosition;
    Engine::Vector3 freezeRotation{1.0f, 0.0f, 1.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionLookAt>& type);
};

} // namespace Loomwork::Core
