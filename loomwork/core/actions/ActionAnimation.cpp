/*
 * Four independent actions that do their work in a single InstantExecute call and keep no state
 * between calls. Two write to an animator found through a target, one passes an operation to a
 * timeline director, and the raycast goes the other way, reading the scene into variables. Each
 * returns true even when it finds nothing to act on.
 */
#include "loomwork/core/actions/ActionAnimation.h"

#include "engine/animation/Animator.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Core
{

bool ActionAnimate::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* driven = animator.GetComponent<Engine::Animator>(invoker.Get());
    if (driven == nullptr)
        return true;
    // The type picks which one value field is used: with the default Trigger, the integer, float
    // and bool fields are ignored. A value that matches no case sets nothing.
    switch (parameterType)
    {
    case Engine::AnimatorParameterType::Float:
        driven->SetFloat(parameterName, parameterFloat);
        break;
    case Engine::AnimatorParameterType::Int:
        driven->SetInteger(parameterName, parameterInteger);
        break;
    case Engine::AnimatorParameterType::Bool:
        driven->SetBool(parameterName, parameterBool);
        break;
    case Engine::AnimatorParameterType::Trigger:
        driven->SetTrigger(parameterName);
        break;
    }
    return true;
}

void ActionAnimate::Reflect(Engine::TypeBuilder<ActionAnimate>& type)
{
    type.Name("Loomwork.Core.ActionAnimate")
        .Base<IAction>()
        .Field("animator", &ActionAnimate::animator)
        .Field("parameterName", &ActionAnimate::parameterName)
        .Field("parameterType", &ActionAnimate::parameterType)
        .Choices({"float", "int", "bool", "trigger"})
        .Field("parameterInteger", &ActionAnimate::parameterInteger)
        .Field("parameterFloat", &ActionAnimate::parameterFloat)
        .Field("parameterBool", &ActionAnimate::parameterBool);
}

bool ActionAnimatorLayer::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* driven = animator.GetComponent<Engine::Animator>(invoker.Get());
    // The sign is checked before the cast because -1 turned into std::size_t becomes the largest
    // index there is. The weight is evaluated only once the animator and the index have passed.
    if (driven != nullptr && layerIndex >= 0)
        driven->SetLayerWeight(static_cast<std::size_t>(layerIndex), weight.GetValue(invoker.Get()));
    return true;
}

void ActionAnimatorLayer::Reflect(Engine::TypeBuilder<ActionAnimatorLayer>& type)
{
    type.Name("Loomwork.Core.ActionAnimatorLayer")
        .Base<IAction>()
        .Field("animator", &ActionAnimatorLayer::animator)
        .Field("layerIndex", &ActionAnimatorLayer::layerIndex)
        .AtLeast(0)
        .Field("weight", &ActionAnimatorLayer::weight);
}

bool ActionTimeline::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)invoker;
    (void)actions;
    (void)index;
    // The director is a direct reference, not a target resolved per run, so the invoker plays no
    // part.
    ApplyPlayerOperation(director.Get(), operation);
    return true;
}

void ActionTimeline::Reflect(Engine::TypeBuilder<ActionTimeline>& type)
{
    type.Name("Loomwork.Core.ActionTimeline")
        .Base<IAction>()
        .Field("director", &ActionTimeline::director)
        .Field("operation", &ActionTimeline::operation)
        .Choices({"play", "pause", "stop"});
}

bool ActionStoreRaycastMouse::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // The camera is looked up on every call, so a change of hook instance is picked up by the next
    // run. A hook whose object has no Camera counts as no camera.
    const Hooks::HookCamera* hook = Hooks::HookCamera::Instance();
    const Engine::Camera* camera =
        hook != nullptr ? hook->GetGameObject().GetComponent<Engine::Camera>() : nullptr;
    if (camera == nullptr)
        return true;
    const Engine::Ray ray = camera->ScreenPointToRay(Engine::Input::MousePosition());
    Engine::RaycastHit hit;
    // The far clip distance limits the length of the ray, measured along the ray itself.
    if (!Engine::Physics::Raycast(ray.origin, ray.direction, hit, camera->farClipPlane) ||
        hit.collider == nullptr)
        return true;
    // Both writes come after the hit is confirmed, so after a miss the variables still hold what
    // they held before.
    storePoint.Set(Variables::VariableValue(hit.point), invoker.Get());
    // This is the object that carries the collider, which may be a child of the object a designer
    // has in mind.
    storeGameObject.Set(
        Variables::VariableValue(Engine::Ref<Engine::GameObject>(&hit.collider->GetGameObject())),
        invoker.Get());
    return true;
}

void ActionStoreRaycastMouse::Reflect(Engine::TypeBuilder<ActionStoreRaycastMouse>& type)
{
    type.Name("Loomwork.Core.ActionStoreRaycastMouse")
        .Base<IAction>()
        .Field("storePoint", &ActionStoreRaycastMouse::storePoint)
        .Field("storeGameObject", &ActionStoreRaycastMouse::storeGameObject);
}

} // namespace Loomwork::Core
