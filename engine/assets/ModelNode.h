#pragma once

#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Engine
{

// One node of a model's hierarchy with its local pose in the engine's axes. Joints of a skeleton
// are nodes too; the node names are what bones (game objects) are matched by.
struct ModelNode
{
    std::string name;
    int parent = -1;
    std::vector<int> children;
    Vector3 localPosition = Vector3::Zero();
    Quaternion localRotation = Quaternion::Identity();
    Vector3 localScale = Vector3::One();
    int mesh = -1; // into the model's meshes
    int skin = -1; // into the model's skins
    // The node's own blend shape weights for its mesh (0..1), in place of the mesh's defaults;
    // empty when the file gives none.
    std::vector<float> weights;
};

} // namespace Engine
