#pragma once

#include "engine/math/Quaternion.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/Easing.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Moves the target object to a point over `duration` seconds of game time along an easing curve,
// optionally turning it to look at a point as it goes. The position follows the curve unclamped,
// so overshooting curves overshoot, and lands exactly on the destination at the end (the rotation
// is left where the curve took it); Stop() leaves the object where it is. A missing target, or a
// duration of zero or less (or not a number), is instant: the list goes on in the same frame, the
// object placed at the destination and, with `rotate`, turned to its end rotation.
class ActionTransformMove : public IAction
{
    ENGINE_COMPONENT(ActionTransformMove, IAction)

public:
    TargetGameObject target;
    TargetPosition moveTo;
    bool rotate = false;
    TargetPosition lookAt;
    // With Self, a fixed `moveTo` point is read in the target's own frame as it starts.
    Engine::Space space = Engine::Space::World;
    Variables::NumberProperty duration{1.0f}; // seconds
    EaseType easing = EaseType::Linear;
    bool forceStop = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionTransformMove>& type);

private:
    struct Path
    {
        Engine::Vector3 start;
        Engine::Vector3 destination;
        Engine::Quaternion startRotation;
        Engine::Quaternion endRotation;
    };

    Path PlanPath(const Engine::Transform& moved, Engine::GameObject* invoker) const;
    void Place(Engine::Transform& moved, const Path& path, float t) const;
};

} // namespace Loomwork::Core
