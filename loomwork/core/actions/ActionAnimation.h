#pragma once

#include <cstdint>
#include <string>

#include "engine/animation/AnimatorParameter.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "engine/timeline/TimelineDirector.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/actions/PlayerOperation.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/NumberProperty.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Sets a parameter of the target's animator: a float, an integer, a bool, or fires a trigger.
class ActionAnimate : public IAction
{
    ENGINE_COMPONENT(ActionAnimate, IAction)

public:
    TargetGameObject animator{TargetGameObject::Target::GameObject};
    std::string parameterName = "Parameter Name";
    Engine::AnimatorParameterType parameterType = Engine::AnimatorParameterType::Trigger;
    std::int32_t parameterInteger = 1;
    float parameterFloat = 1.0f;
    bool parameterBool = true;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAnimate>& type);
};

// Sets the weight of one layer of the target's animator (a layer it does not have is left alone).
class ActionAnimatorLayer : public IAction
{
    ENGINE_COMPONENT(ActionAnimatorLayer, IAction)

public:
    TargetGameObject animator{TargetGameObject::Target::GameObject};
    std::int32_t layerIndex = 1;
    Variables::NumberProperty weight{1.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAnimatorLayer>& type);
};

// Plays, pauses or stops a timeline player.
class ActionTimeline : public IAction
{
    ENGINE_COMPONENT(ActionTimeline, IAction)

public:
    using Operation = PlayerOperation;

    Engine::Ref<Engine::TimelineDirector> director;
    Operation operation = Operation::Play;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionTimeline>& type);
};

// Casts a physics ray from the main camera through the mouse position; on a hit it writes the hit
// point into `storePoint` and the hit object into `storeGameObject` (read with the invoker). A
// miss, or no main camera, writes nothing.
class ActionStoreRaycastMouse : public IAction
{
    ENGINE_COMPONENT(ActionStoreRaycastMouse, IAction)

public:
    Variables::VariableProperty storePoint;
    Variables::VariableProperty storeGameObject;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionStoreRaycastMouse>& type);
};

} // namespace Loomwork::Core
