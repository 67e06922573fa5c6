#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/assets/AnimationData.h"
#include "engine/assets/ImageData.h"
#include "engine/assets/MaterialData.h"
#include "engine/assets/MeshData.h"
#include "engine/assets/ModelNode.h"
#include "engine/assets/SkinData.h"

namespace Engine
{

// Everything one model file holds, in the engine's axes: the node hierarchy, meshes, materials
// with their decoded images, skins and animations. Indices between the parts are positions in
// these lists. A model is immutable once loaded and shared by everything that shows it.
struct ModelAsset
{
    std::string name;
    std::vector<ModelNode> nodes;
    // The nodes without a parent in the file's scene, in order.
    std::vector<int> roots;
    std::vector<MeshData> meshes;
    std::vector<MaterialData> materials;
    std::vector<ImageData> images;
    std::vector<SkinData> skins;
    std::vector<AnimationData> animations;
    // True for the stand-in made when the file could not be read.
    bool placeholder = false;
    // Unique for the run; caches of derived data (GPU buffers) are keyed by it.
    std::uint64_t id = NextId();

    int FindNode(std::string_view nodeName) const;
    int FindMesh(std::string_view meshName) const;
    const AnimationData* FindAnimation(std::string_view animationName) const;

    // A checker-textured cube, what a model that could not be read is shown as.
    static ModelAsset Placeholder();
    static std::uint64_t NextId();
};

} // namespace Engine
