#pragma once

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"

namespace Engine
{

// Path queries on the current world's navigation mesh, for game code. Without one (no
// navigation system, or nothing to walk on) they find nothing.
class NavMesh
{
public:
    static bool SamplePosition(const Vector3& source, NavMeshHit& hit, float maxDistance,
                               int areaMask = NAV_ALL_AREAS);
    static bool CalculatePath(const Vector3& source, const Vector3& target, int areaMask, NavMeshPath& path);
};

} // namespace Engine
