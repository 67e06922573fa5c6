#include "engine/assets/ModelAsset.h"

#include <atomic>

#include "engine/assets/PrimitiveMeshes.h"

namespace Engine
{

int ModelAsset::FindNode(std::string_view nodeName) const
{
    for (std::size_t i = 0; i < nodes.size(); ++i)
    {
        if (nodes[i].name == nodeName)
            return static_cast<int>(i);
    }
    return -1;
}

int ModelAsset::FindMesh(std::string_view meshName) const
{
    for (std::size_t i = 0; i < meshes.size(); ++i)
    {
        if (meshes[i].name == meshName)
            return static_cast<int>(i);
    }
    return -1;
}

// The result points into animations, so it lasts only while that vector is neither changed nor
// destroyed.
const AnimationData* ModelAsset::FindAnimation(std::string_view animationName) const
{
    for (const AnimationData& animation : animations)
    {
        if (animation.name == animationName)
            return &animation;
    }
    return nullptr;
}

ModelAsset ModelAsset::Placeholder()
{
    ModelAsset model;
    model.name = "Placeholder";
    model.placeholder = true;
    model.images.push_back(ImageData::Checker());
    MaterialData material;
    material.name = "Placeholder";
    material.baseColorTexture = 0;
    material.unlit = true;
    model.materials.push_back(material);
    MeshData cube = PrimitiveMeshes::Cube();
    // Cube leaves its single section at -1, the default material; 0 selects the checker material
    // pushed above.
    cube.sections.front().materialIndex = 0;
    model.meshes.push_back(std::move(cube));
    ModelNode node;
    node.name = "Placeholder";
    node.mesh = 0;
    model.nodes.push_back(node);
    model.roots.push_back(0);
    return model;
}

std::uint64_t ModelAsset::NextId()
{
    // Atomic, so models constructed on different threads get different ids. Copying a model copies
    // its id instead of drawing a new one.
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

} // namespace Engine
