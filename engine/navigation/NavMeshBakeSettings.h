#pragma once

namespace Engine
{

// What the navigation mesh is baked for. Lengths in world units, the slope in degrees.
struct NavMeshBakeSettings
{
    float agentRadius = 0.5F;            // walkable area keeps this far from walls
    float agentHeight = 2.0F;            // the clearance needed under ceilings
    float agentClimb = 0.4F;             // ledges up to this height are walkable steps
    float agentSlope = 45.0F;            // steeper faces are not walkable
    float cellSize = 0.0F;               // voxel size across; 0: a third of the radius
    float cellHeight = 0.0F;             // voxel size up; 0: half the cell size
    float minRegionArea = 2.0F;          // smaller islands (square units) are dropped
    float maxEdgeLength = 12.0F;         // longest polygon edge along walls
    float maxSimplificationError = 1.3F; // in cells

    float ResolvedCellSize() const
    {
        return cellSize > 0.0F ? cellSize : (agentRadius > 0.0F ? agentRadius / 3.0F : 0.1F);
    }
    float ResolvedCellHeight() const { return cellHeight > 0.0F ? cellHeight : ResolvedCellSize() * 0.5F; }
};

} // namespace Engine
