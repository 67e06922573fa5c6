#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/Easing.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Turns the target object by `rotation` (Euler degrees, about its own axes with Self, the world's
// with World) over `duration` seconds of game time along an easing curve, and lands exactly on
// the end rotation unless stopped. The turn is applied as a growing fraction of the angles, so a
// full 360° spin spins. A duration of zero or less turns at once.
class ActionTransformRotate : public IAction
{
    ENGINE_COMPONENT(ActionTransformRotate, IAction)

public:
    TargetGameObject target;
    Engine::Space space = Engine::Space::Self;
    Engine::Vector3 rotation;                 // degrees
    Variables::NumberProperty duration{1.0f}; // seconds
    EaseType easing = EaseType::Linear;
    bool forceStop = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionTransformRotate>& type);

private:
    Engine::Quaternion Turned(const Engine::Quaternion& start, float t) const;
};

} // namespace Loomwork::Core
