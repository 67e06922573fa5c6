#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/render/MeshRenderer.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"

namespace Engine
{

template <class T> class TypeBuilder;
struct MeshData;
struct ModelAsset;

// A mesh bent by a skeleton whose bones are game objects. The bones are given in the order of the
// model's skin joints; when the list is empty they are found by the joints' names among the
// descendants of rootBone (or of this object). Up to MAX_JOINTS joints; a bone that is gone keeps
// its joint at the bind pose.
//
// Blend shapes (the mesh's morph targets) reshape the mesh before the bones bend it. Each has a
// weight from 0 (the base shape) to 1 (the whole shape), as the model file counts them; the mesh
// is drawn as its base plus every shape's deltas times its weight. `blendShapeWeights` holds the
// weights by shape index; a shape past its end keeps the mesh's default weight from the file.
// Weights outside 0..1 count as the nearest end and a NaN as 0, wherever they come from.
class SkinnedMeshRenderer : public MeshRenderer
{
    ENGINE_COMPONENT(SkinnedMeshRenderer, MeshRenderer)

public:
    static constexpr int MAX_JOINTS = 128;

    Ref<Transform> rootBone;
    std::vector<Ref<Transform>> bones;
    std::vector<float> blendShapeWeights;

    // The shapes of the mesh shown (the model is loaded if it is not yet); none without a model.
    int GetBlendShapeCount() const;
    // The index of the shape named exactly `name`, or -1 when the mesh has none of that name.
    int GetBlendShapeIndex(std::string_view name) const;
    // Empty for an index out of range or a shape the file left unnamed.
    std::string GetBlendShapeName(int index) const;
    // The weight the shape is drawn with (0 for an index out of range).
    float GetBlendShapeWeight(int index) const;
    // Sets one shape's weight, clamped to 0..1; a NaN or an index out of range changes nothing.
    void SetBlendShapeWeight(int index, float weight);

    // `weights[index]` as drawn: clamped to 0..1, a NaN as 0, and `fallback` past the list's end.
    static float EffectiveWeight(const std::vector<float>& weights, std::size_t index, float fallback);

    static void Reflect(TypeBuilder<SkinnedMeshRenderer>& type);

private:
    const MeshData* ShapeMesh() const;

    // The mesh the shapes were last looked up in, kept while `model` and `mesh` stay the same.
    mutable std::shared_ptr<const ModelAsset> shapeModel;
    mutable const MeshData* shapeMesh = nullptr;
    mutable std::string shapeModelPath;
    mutable std::string shapeMeshName;
};

} // namespace Engine
