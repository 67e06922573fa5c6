#pragma once

#include "engine/math/Vector3.h"

namespace Engine
{

struct NavMeshHit
{
    Vector3 position;
    Vector3 normal{0.0F, 1.0F, 0.0F};
    float distance = 0.0F;
    bool hit = false;
    int mask = 0; // area mask of the polygon found
};

// Area masks: bit i for area i. Baked meshes have one area, "Walkable" (0).
inline constexpr int NAV_ALL_AREAS = -1;
inline constexpr int NAV_WALKABLE_AREA = 0;

} // namespace Engine
