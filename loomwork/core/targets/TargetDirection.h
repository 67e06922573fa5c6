#pragma once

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

// Which way an action points: the unit direction from the invoker towards the player, the
// camera, a transform, a point or a variable's place, or the invoker's own forward direction.
class TargetDirection
{
public:
    enum class Target : int32_t
    {
        Player = 0,
        Camera = 1,
        CurrentDirection = 2,
        Transform = 3,
        Point = 4,
        LocalVariable = 5,
        GlobalVariable = 6,
        ListVariable = 7
    };

    Target target = Target::CurrentDirection;
    Engine::Vector3 offset;
    Engine::Ref<Engine::Transform> targetTransform;
    Engine::Vector3 targetPoint;
    Variables::HelperLocalVariable local;
    Variables::HelperGlobalVariable global;
    Variables::HelperGetListVariable list;

    TargetDirection() = default;
    explicit TargetDirection(Target option) : target(option) {}

    // A unit vector; zero when there is nothing to point at (or it is where the invoker stands).
    Engine::Vector3 GetDirection(Engine::GameObject* invoker,
                                 Engine::Space offsetSpace = Engine::Space::World) const;
    std::string ToString() const;

    static void Reflect(Engine::TypeBuilder<TargetDirection>& type);
};

} // namespace Loomwork::Core
