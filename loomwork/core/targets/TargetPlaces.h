#pragma once

#include "engine/math/Vector3.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"
#include "loomwork/variables/VariableValue.h"

#include <optional>

namespace Loomwork::Core
{

// What the position and direction targets share.

// The transform of the player's or the camera's hook; null without one.
inline Engine::Transform* HookTransform(bool player)
{
    if (player)
    {
        Hooks::HookPlayer* hook = Hooks::HookPlayer::Instance();
        return hook != nullptr ? &hook->GetGameObject().GetTransform() : nullptr;
    }
    Hooks::HookCamera* hook = Hooks::HookCamera::Instance();
    return hook != nullptr ? &hook->GetGameObject().GetTransform() : nullptr;
}

// The reference's position plus the offset: as it is in world space, turned into the reference's
// axes in its own space.
inline Engine::Vector3 WithOffset(const Engine::Transform& reference, const Engine::Vector3& offset,
                                  Engine::Space space)
{
    return reference.GetPosition() +
           (space == Engine::Space::Self ? reference.TransformDirection(offset) : offset);
}

// How the target descriptors read a variable as a place: a 3D vector as it is, a 2D vector in
// the x-y plane, a scene object's position; nothing for any other value.
inline std::optional<Engine::Vector3> PointIn(const Variables::VariableValue& value)
{
    if (const auto* point = std::get_if<Engine::Vector3>(&value))
        return *point;
    if (const auto* flat = std::get_if<Engine::Vector2>(&value))
        return Engine::Vector3(flat->x, flat->y, 0.0f);
    if (const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&value);
        object != nullptr && *object)
        return (*object)->GetTransform().GetPosition();
    return std::nullopt;
}

inline Engine::GameObject* ObjectIn(const Variables::VariableValue& value)
{
    const auto* object = std::get_if<Engine::Ref<Engine::GameObject>>(&value);
    return object != nullptr ? object->Get() : nullptr;
}

} // namespace Loomwork::Core
