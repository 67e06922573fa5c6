#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/Easing.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Turns the target object to face a point (read once, as the turn starts) over `duration`
// seconds of game time along an easing curve, and lands exactly facing it unless stopped. A
// duration of zero or less turns at once; a point at the object's own position leaves it as it is.
class ActionTransformRotateTowards : public IAction
{
    ENGINE_COMPONENT(ActionTransformRotateTowards, IAction)

public:
    TargetGameObject target;
    TargetPosition lookAt;
    Variables::NumberProperty duration{1.0f}; // seconds
    EaseType easing = EaseType::Linear;
    bool forceStop = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionTransformRotateTowards>& type);

private:
    Engine::Quaternion Facing(const Engine::Transform& turned, Engine::GameObject* invoker) const;
};

} // namespace Loomwork::Core
