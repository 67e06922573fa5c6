#pragma once

#include <string>
#include <vector>

#include "engine/math/Matrix4x4.h"

namespace Engine
{

// The skeleton a skinned mesh is bound to: its joints as nodes of the model, in the order the
// mesh's per-vertex joint indices count them, and for each the matrix from model space to the
// joint's space in the bind pose. A joint's skinning matrix is
// (joint's current local-to-world) x inverseBindMatrices[i], with the mesh drawn in world space.
struct SkinData
{
    std::string name;
    std::vector<int> joints; // node indices
    std::vector<Matrix4x4> inverseBindMatrices;
    // The common root of the joints, or -1 when the file gives none.
    int skeletonRoot = -1;
};

} // namespace Engine
