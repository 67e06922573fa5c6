/*
 * Applies up to four changes to one transform within a single call, each behind its own setting.
 * Target, new parent and position are resolved against the invoker, while rotation and scale are
 * plain stored values. The order matters, because local values are relative to whatever parent the
 * first step leaves in place.
 */
#include "loomwork/core/actions/ActionTransform.h"

#include "engine/math/Quaternion.h"
#include "engine/scene/Transform.h"

namespace Loomwork::Core
{

bool ActionTransform::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Transform* transform = target.GetTransform(invoker.Get());
    if (transform == nullptr)
        return true;
    if (changeParent == PARENT::ChangeParent)
    {
        // A parent inside the object's own tree is refused by the transform (with a log line).
        if (Engine::Transform* parent = newParent.GetTransform(invoker.Get()))
            transform->SetParent(parent);
    }
    else if (changeParent == PARENT::ClearParent)
    {
        transform->SetParent(nullptr);
    }
    // Must follow the parent change: local (2,0,0) under an unrotated, unscaled parent at (10,0,0)
    // lands at world (12,0,0), but would be measured from the old parent if written earlier.
    if (changePosition)
    {
        const Engine::Vector3 point = position.GetPosition(invoker.Get());
        if (positionRelativity == RELATIVE::Global)
            transform->SetPosition(point);
        else
            transform->SetLocalPosition(point);
    }
    if (changeRotation)
    {
        const Engine::Quaternion turn = Engine::Quaternion::Euler(rotation);
        if (rotationRelativity == RELATIVE::Global)
            transform->SetRotation(turn);
        else
            transform->SetLocalRotation(turn);
    }
    // Scale has no relativity choice; it is written relative to the parent.
    if (changeScale)
        transform->SetLocalScale(scale);
    return true;
}

void ActionTransform::Reflect(Engine::TypeBuilder<ActionTransform>& type)
{
    // Each Choices list follows the values of its enum in order, "local" being 0 and "global" 1,
    // so the two must change together.
    type.Name("Loomwork.Core.ActionTransform")
        .Base<IAction>()
        .Field("target", &ActionTransform::target)
        .Field("changeParent", &ActionTransform::changeParent)
        .Choices({"dontChange", "changeParent", "clearParent"})
        .Field("newParent", &ActionTransform::newParent)
        .Field("changePosition", &ActionTransform::changePosition)
        .Field("positionRelativity", &ActionTransform::positionRelativity)
        .Choices({"local", "global"})
        .Field("position", &ActionTransform::position)
        .Field("changeRotation", &ActionTransform::changeRotation)
        .Field("rotationRelativity", &ActionTransform::rotationRelativity)
        .Choices({"local", "global"})
        .Field("rotation", &ActionTransform::rotation)
        .Field("changeScale", &ActionTransform::changeScale)
        .Field("scale", &ActionTransform::scale);
}

} // namespace Loomwork::Core
