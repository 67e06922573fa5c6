#pragma once

#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"

namespace Engine
{

// The numbers are the ones content stores.
enum class NavMeshPathStatus : int
{
    PathComplete = 0, // reaches the destination
    PathPartial = 1,  // ends as near to the destination as the mesh allows
    PathInvalid = 2,  // no path (start or destination off the mesh)
};

// A path over the navigation mesh: its corners from start to end. Reusing one keeps its buffers.
class NavMeshPath
{
public:
    NavMeshPathStatus status = NavMeshPathStatus::PathInvalid;
    std::vector<Vector3> corners;

    void Clear()
    {
        status = NavMeshPathStatus::PathInvalid;
        corners.clear();
        polygons.clear();
    }
    // Copies up to results.size() corners; returns how many.
    int GetCorners(Vector3* results, int capacity) const
    {
        const int count =
            capacity < static_cast<int>(corners.size()) ? capacity : static_cast<int>(corners.size());
        for (int i = 0; i < count; ++i)
            results[i] = corners[static_cast<std::size_t>(i)];
        return count;
    }
    // Along the corners.
    float Length() const
    {
        float total = 0.0F;
        for (std::size_t i = 1; i < corners.size(); ++i)
            total += Vector3::Distance(corners[i - 1], corners[i]);
        return total;
    }

    // The mesh polygons the path crosses, for agents that follow it.
    std::vector<std::uint32_t> polygons;
    // The mesh the polygons belong to (its content hash).
    std::uint64_t meshId = 0;
};

} // namespace Engine
