/*
 * Turns a configured target into a world position, a rotation or a display text. The source is
 * looked up afresh on each call and nothing is cached, so a moving object or a changed variable
 * shows in the next result. Positions come from a transform plus `offset`, from the fixed point or
 * from a variable read through PointIn; rotations need an object, which ObjectIn takes from a
 * variable. A missing source gives a fallback value, not an error.
 */
#include "loomwork/core/targets/TargetPosition.h"

#include "loomwork/core/targets/TargetPlaces.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Core
{

Engine::Vector3 TargetPosition::GetPosition(Engine::GameObject* invoker, Engine::Space offsetSpace) const
{
    switch (target)
    {
    case Target::Player:
    case Target::Camera:
    {
        const Engine::Transform* hook = HookTransform(target == Target::Player);
        // For a hook at (10, 0, 0) making a half turn about y, an offset of (0, 0, 2) gives (10,
        // 0, 2) in World space and (10, 0, -2) in Self space.
        return hook != nullptr ? WithOffset(*hook, offset, offsetSpace) : Engine::Vector3::Zero();
    }
    case Target::Invoker:
        return invoker != nullptr ? invoker->GetTransform().GetPosition() + offset : Engine::Vector3::Zero();
    case Target::Transform:
        return targetTransform ? WithOffset(*targetTransform, offset, offsetSpace) : Engine::Vector3::Zero();
    case Target::Position:
        return targetPosition;
    case Target::LocalVariable:
        // Variables are read against the invoker and take no `offset`. A 2D value (3, 4) becomes
        // (3, 4, 0); text or an empty object reference becomes zero.
        return PointIn(local.Get(invoker)).value_or(Engine::Vector3::Zero());
    case Target::GlobalVariable:
        return PointIn(global.Get(invoker)).value_or(Engine::Vector3::Zero());
    case Target::ListVariable:
        return PointIn(list.Get(invoker)).value_or(Engine::Vector3::Zero());
    }
    return Engine::Vector3::Zero();
}

Engine::Quaternion TargetPosition::GetRotation(Engine::GameObject* invoker) const
{
    Engine::Quaternion rotation =
        invoker != nullptr ? invoker->GetTransform().GetRotation() : Engine::Quaternion::Identity();
    Engine::GameObject* held = nullptr;
    switch (target)
    {
    case Target::Player:
        if (const Engine::Transform* player = HookTransform(true))
            return player->GetRotation();
        return rotation;
    case Target::Transform:
        return targetTransform ? targetTransform->GetRotation() : rotation;
    case Target::LocalVariable:
        held = ObjectIn(local.Get(invoker));
        break;
    case Target::GlobalVariable:
        held = ObjectIn(global.Get(invoker));
        break;
    case Target::ListVariable:
        held = ObjectIn(list.Get(invoker));
        break;
    default:
        return rotation;
    }
    // A variable that holds a vector leaves `held` null, since a point has no orientation, and the
    // invoker's rotation is used.
    return held != nullptr ? held->GetTransform().GetRotation() : rotation;
}

std::string TargetPosition::ToString() const
{
    switch (target)
    {
    case Target::Player:
        return "Player";
    case Target::Invoker:
        return "Invoker";
    case Target::Transform:
        return targetTransform ? targetTransform->GetGameObject().GetName() : "(none)";
    case Target::Position:
        return Variables::Variable::ToText(targetPosition);
    case Target::LocalVariable:
        return local.ToString();
    case Target::GlobalVariable:
        return global.ToString();
    case Target::ListVariable:
        return list.ToString();
    case Target::Camera:
        break;
    }
    return "(unknown)";
}

void TargetPosition::Reflect(Engine::TypeBuilder<TargetPosition>& type)
{
    // The choice names stand in the order of the enum's values, 0 to 7; keep both in step.
    type.Name("Loomwork.Core.TargetPosition")
        .Field("target", &TargetPosition::target)
        .Choices({"player", "camera", "invoker", "transform", "position", "localVariable", "globalVariable",
                  "listVariable"})
        .Field("offset", &TargetPosition::offset)
        .Field("targetTransform", &TargetPosition::targetTransform)
        .Field("targetPosition", &TargetPosition::targetPosition)
        .Field("local", &TargetPosition::local)
        .Field("global", &TargetPosition::global)
        .Field("list", &TargetPosition::list);
}

} // namespace Loomwork::Core
