#pragma once

#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A mesh bent by a skeleton whose bones are game objects. The bones are given in the order of the
// model's skin joints; when the list is empty they are found by the joints' names among the
// descendants of rootBone (or of this object). Up to MAX_JOINTS joints; a bone that is gone keeps
// its joint at the bind pose.
class SkinnedMeshRenderer : public MeshRenderer
{
    ENGINE_COMPONENT(SkinnedMeshRenderer, MeshRenderer)

public:
    static constexpr int MAX_JOINTS = 128;

    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& type);
};

} // namespace Engine
