#pragma once

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "loomwork/variables/HelperVariables.h"

#include <cstdint>
#include <string>

namespace Loomwork::Core
{

// Where an action finds a world position (and a rotation): the player, the camera, the invoker, a
// fixed transform or point, or a variable holding a vector or an object.
class TargetPosition
{
public:
    enum class Target : int32_t
    {
        Player = 0,
        Camera = 1,
        Invoker = 2,
        Transform = 3,
        Position = 4,
        LocalVariable = 5,
        GlobalVariable = 6,
        ListVariable = 7
    };

    Target target = Target::Position;
    Engine::Vector3 offset;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Vector3 targetPosition;
    Variables::HelperLocalVariable local;
    Variables::HelperGlobalVariable global;
    Variables::HelperGetListVariable list;

    TargetPosition() = default;
    explicit TargetPosition(Target option) : target(option) {}

    // World space adds `offset` as it is; Self space turns it into the reference object's axes
    // first (the invoker's offset is never turned). Zero when the reference is missing.
    Engine::Vector3 GetPosition(Engine::GameObject* invoker,
                                Engine::Space offsetSpace = Engine::Space::World) const;
    // The reference's rotation where it has one, else the invoker's.
    Engine::Quaternion GetRotation(Engine::GameObject* invoker) const;
    std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<TargetPosition>& type);
};

} // namespace Loomwork::Core
