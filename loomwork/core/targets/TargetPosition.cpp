/*
 * Turns a target setting into a world position, a rotation or a label, working it out afresh on
 * each call and keeping no result. Both lookups ask VariableTargetValue first and reach their
 * switch only when it gives no value. A missing reference yields zero as position and the
 * invoker's rotation as rotation, so the result alone does not show that something was missing.
 */
#include "loomwork/core/targets/TargetPosition.h"

#include "loomwork/core/targets/TargetOptions.h"
#include "loomwork/core/targets/TargetPlaces.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Core
{

Engine::Vector3 TargetPosition::GetPosition(Engine::GameObject* invoker, Engine::Space offsetSpace) const
{
    // A variable that gave a value ends the lookup here: if no point can be read from it the
    // result is zero, and `offset` is not added.
    if (const auto value = VariableTargetValue(*this, invoker))
        return PointIn(*value).value_or(Engine::Vector3::Zero());
    switch (target)
    {
    case Target::Player:
    case Target::Camera:
    {
        const Engine::Transform* hook = HookTransform(target == Target::Player);
        return hook != nullptr ? WithOffset(*hook, offset, offsetSpace) : Engine::Vector3::Zero();
    }
    case Target::Invoker:
        // An invoker at (2, 0, 0) with offset (0, 1, 0) gives (2, 1, 0) in either space, as
        // `offsetSpace` is not read here.
        return invoker != nullptr ? invoker->GetTransform().GetPosition() + offset : Engine::Vector3::Zero();
    case Target::Transform:
        return targetTransform ? WithOffset(*targetTransform, offset, offsetSpace) : Engine::Vector3::Zero();
    case Target::Position:
        // The fixed point is returned as stored, without `offset`.
        return targetPosition;
    default:
        return Engine::Vector3::Zero();
    }
}

Engine::Quaternion TargetPosition::GetRotation(Engine::GameObject* invoker) const
{
    // Read first because the branches below fall back on it; without an invoker it is the
    // identity.
    Engine::Quaternion rotation =
        invoker != nullptr ? invoker->GetTransform().GetRotation() : Engine::Quaternion::Identity();
    if (const auto value = VariableTargetValue(*this, invoker))
    {
        const Engine::GameObject* held = ObjectIn(*value);
        return held != nullptr ? held->GetTransform().GetRotation() : rotation;
    }
    switch (target)
    {
    case Target::Player:
        if (const Engine::Transform* player = HookTransform(true))
            return player->GetRotation();
        return rotation;
    case Target::Transform:
        return targetTransform ? targetTransform->GetRotation() : rotation;
    default:
        return rotation;
    }
}

std::string TargetPosition::ToString() const
{
    if (auto text = SharedTargetText(*this))
        return *text;
    switch (target)
    {
    case Target::Transform:
        return targetTransform ? targetTransform->GetGameObject().GetName() : "(none)";
    case Target::Position:
        return Variables::Variable::ToText(targetPosition);
    default:
        return "(unknown)"; // the camera has no text of its own
    }
}

void TargetPosition::Reflect(Engine::TypeBuilder<TargetPosition>& type)
{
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
