#include "loomwork/core/targets/TargetDirection.h"

#include "loomwork/core/targets/TargetOptions.h"
#include "loomwork/core/targets/TargetPlaces.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Core
{

Engine::Vector3 TargetDirection::GetDirection(Engine::GameObject* invoker, Engine::Space offsetSpace) const
{
    const Engine::Vector3 from =
        invoker != nullptr ? invoker->GetTransform().GetPosition() : Engine::Vector3::Zero();
    std::optional<Engine::Vector3> point;
    if (const auto value = VariableTargetValue(*this, invoker))
        point = PointIn(*value).value_or(Engine::Vector3::Zero());
    switch (target)
    {
    case Target::Player:
    case Target::Camera:
    {
        const Engine::Transform* hook = HookTransform(target == Target::Player);
        if (hook == nullptr)
            return Engine::Vector3::Zero();
        point = WithOffset(*hook, offset, offsetSpace);
        break;
    }
    case Target::Transform:
        if (!targetTransform)
            return Engine::Vector3::Zero();
        point = WithOffset(*targetTransform, offset, offsetSpace);
        break;
    case Target::CurrentDirection:
        return invoker != nullptr ? invoker->GetTransform().Forward().Normalized() : Engine::Vector3::Zero();
    case Target::Point:
        point = targetPoint;
        break;
    default:
        break;
    }
    return point ? (*point - from).Normalized() : Engine::Vector3::Zero();
}

std::string TargetDirection::ToString() const
{
    if (auto text = SharedTargetText(*this))
        return *text;
    switch (target)
    {
    case Target::Camera:
        return "Camera";
    case Target::CurrentDirection:
        return "Current Direction";
    case Target::Transform:
        return targetTransform ? targetTransform->GetGameObject().GetName() : "(none)";
    case Target::Point:
        return Variables::Variable::ToText(targetPoint);
    default:
        return "(unknown)";
    }
}

void TargetDirection::Reflect(Engine::TypeBuilder<TargetDirection>& type)
{
    // The choice names follow the numeric order of Target, 0 to 7; a new option needs its place in
    // both.
    type.Name("Loomwork.Core.TargetDirection")
        .Field("target", &TargetDirection::target)
        .Choices({"player", "camera", "currentDirection", "transform", "point", "localVariable",
                  "globalVariable", "listVariable"})
        .Field("offset", &TargetDirection::offset)
        .Field("targetTransform", &TargetDirection::targetTransform)
        .Field("targetPoint", &TargetDirection::targetPoint)
        .Field("local", &TargetDirection::local)
        .Field("global", &TargetDirection::global)
        .Field("list", &TargetDirection::list);
}

} // namespace Loomwork::Core
