#pragma once

#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Pushes the target object's rigid body. In Self space the force is given in the body's own axes.
class ActionPhysics : public IAction
{
    ENGINE_COMPONENT(ActionPhysics, IAction)

public:
    Engine::Vector3 force; // newtons or newton-seconds, as forceMode reads it
    TargetGameObject target{TargetGameObject::Target::GameObject};
    Engine::ForceMode forceMode = Engine::ForceMode::Impulse;
    Engine::Space spaceMode = Engine::Space::Self;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionPhysics>& type);
};

} // namespace Loomwork::Core
