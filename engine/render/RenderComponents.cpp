/*
 * Describes the fields of the materials, sprites, mesh renderers, lights and render settings to
 * the reflection system, and implements the blend shape access of SkinnedMeshRenderer. The blend
 * shape methods reach the mesh through ShapeMesh, which loads the model on demand and remembers
 * the result. Stored weights may be fewer than the shapes, so reads go through EffectiveWeight,
 * which falls back to the mesh's default, while SetBlendShapeWeight fills the gap before it
 * writes.
 */
#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine
{

void MaterialProperty::Reflect(TypeBuilder<MaterialProperty>& type)
{
    type.Name("Engine.MaterialProperty")
        .Field("name", &MaterialProperty::name)
        .Field("type", &MaterialProperty::type)
        .Choices({"float", "color"})
        .Field("number", &MaterialProperty::number)
        .Field("color", &MaterialProperty::color);
}

void Material::Reflect(TypeBuilder<Material>& type)
{
    type.Name("Engine.Material")
        .Base<DataAsset>()
        .Field("baseColor", &Material::baseColor)
        .Field("texture", &Material::texture)
        .Field("unlit", &Material::unlit)
        .Field("blend", &Material::blend)
        .Choices({"opaque", "cutout", "transparent"})
        .Field("alphaCutoff", &Material::alphaCutoff)
        .Field("doubleSided", &Material::doubleSided)
        .Field("reflectivity", &Material::reflectivity)
        .Range(0, 1)
        .Field("emission", &Material::emission)
        .Field("properties", &Material::properties);
}

void Sprite::Reflect(TypeBuilder<Sprite>& type)
{
    type.Name("Engine.Sprite")
        .Base<DataAsset>()
        .Field("texturePath", &Sprite::texturePath)
        .Field("rect", &Sprite::rect)
        .Field("pivot", &Sprite::pivot)
        .Field("border", &Sprite::border)
        .Field("pixelsPerUnit", &Sprite::pixelsPerUnit);
}

void MeshRenderer::Reflect(TypeBuilder<MeshRenderer>& type)
{
    type.Name("Engine.MeshRenderer")
        .Field("model", &MeshRenderer::model)
        .Field("mesh", &MeshRenderer::mesh)
        .Field("shape", &MeshRenderer::shape)
        .Choices({"none", "cube", "plane", "sphere"})
        .Field("material", &MeshRenderer::material)
        .Field("color", &MeshRenderer::color)
        .Field("castShadows", &MeshRenderer::castShadows)
        .Field("receiveShadows", &MeshRenderer::receiveShadows);
}

void SkinnedMeshRenderer::Reflect(TypeBuilder<SkinnedMeshRenderer>& type)
{
    type.Name("Engine.SkinnedMeshRenderer")
        .Base<MeshRenderer>()
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("bones", &SkinnedMeshRenderer::bones)
        .Field("blendShapeWeights", &SkinnedMeshRenderer::blendShapeWeights);
}

const MeshData* SkinnedMeshRenderer::ShapeMesh() const
{
    if (model.empty())
        return nullptr;
    // The lookup is repeated only when the model path or mesh name differs from the remembered
    // one. A mesh name that was not found is remembered too, as a null shapeMesh beside a loaded
    // model, so it is not searched for on every call.
    if (shapeModel == nullptr || shapeModelPath != model || shapeMeshName != mesh)
    {
        // Holding the shared pointer keeps the model alive, and with it the mesh that the raw
        // pointer shapeMesh points into.
        shapeModel = Assets::LoadModel(model);
        shapeModelPath = model;
        shapeMeshName = mesh;
        // An empty mesh name selects the model's first mesh; -1 stands for no mesh, either because
        // the model has none or because the name is unknown.
        const int index = mesh.empty() ? (shapeModel->meshes.empty() ? -1 : 0) : shapeModel->FindMesh(mesh);
        shapeMesh = index >= 0 ? &shapeModel->meshes[static_cast<std::size_t>(index)] : nullptr;
    }
    return shapeMesh;
}

int SkinnedMeshRenderer::GetBlendShapeCount() const
{
    const MeshData* data = ShapeMesh();
    return data != nullptr ? static_cast<int>(data->blendShapes.size()) : 0;
}

int SkinnedMeshRenderer::GetBlendShapeIndex(std::string_view name) const
{
    const MeshData* data = ShapeMesh();
    return data != nullptr ? data->FindBlendShape(name) : -1;
}

std::string SkinnedMeshRenderer::GetBlendShapeName(int index) const
{
    // Without a mesh the count is 0, so every index is turned away here and ShapeMesh is not null
    // below.
    if (index < 0 || index >= GetBlendShapeCount())
        return {};
    return ShapeMesh()->blendShapes[static_cast<std::size_t>(index)].name;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const
{
    if (index < 0 || index >= GetBlendShapeCount())
        return 0.0f;
    const auto at = static_cast<std::size_t>(index);
    return EffectiveWeight(blendShapeWeights, at, ShapeMesh()->blendShapes[at].defaultWeight);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight)
{
    const int count = GetBlendShapeCount();
    // NaN is refused before the list is touched, since std::clamp would let it through into the
    // stored weights.
    if (index < 0 || index >= count || std::isnan(weight))
        return;
    // The loop below appends defaults up to and including this index. With an empty list and index
    // 2 it adds the defaults of shapes 0, 1 and 2, and then the last of them is overwritten with
    // the new weight.
    const MeshData& data = *ShapeMesh();
    // The shapes before this one keep the weights they are drawn with.
    for (auto i = static_cast<std::size_t>(index); blendShapeWeights.size() <= i;)
        blendShapeWeights.push_back(data.blendShapes[blendShapeWeights.size()].defaultWeight);
    blendShapeWeights[static_cast<std::size_t>(index)] = std::clamp(weight, 0.0f, 1.0f);
}

float SkinnedMeshRenderer::EffectiveWeight(const std::vector<float>& weights, std::size_t index,
                                           float fallback)
{
    const float weight = index < weights.size() ? weights[index] : fallback;
    // NaN is tested first because its comparisons are all false and std::clamp would return it
    // unchanged. The fallback passes through the same limits, so a default of 1.5 counts as 1.
    return std::isnan(weight) ? 0.0f : std::clamp(weight, 0.0f, 1.0f);
}

void Light::Reflect(TypeBuilder<Light>& type)
{
    type.Name("Engine.Light")
        .Field("lightType", &Light::type)
        .Choices({"directional", "point"})
        .Field("color", &Light::color)
        .Field("intensity", &Light::intensity)
        .Field("range", &Light::range)
        .Field("castShadows", &Light::castShadows);
}

void RenderSettings::Reflect(TypeBuilder<RenderSettings>& type)
{
    type.Name("Engine.RenderSettings")
        .Field("ambientColor", &RenderSettings::ambientColor)
        .Field("ambientIntensity", &RenderSettings::ambientIntensity)
        .Field("shadowDistance", &RenderSettings::shadowDistance);
}

} // namespace Engine
