/*
 * Describes the rendering data types to the reflection builder: each Reflect sets a full type
 * name, then pairs string names with member pointers. The string and the member are separate, so
 * renaming a member in C++ leaves its reflected name unchanged. Choices comes straight after the
 * enum field it belongs to, so that order must be kept when fields are added.
 */
#include "engine/reflection/Reflect.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Sprite.h"

namespace Engine
{

void Material::Reflect(TypeBuilder<Material>& type)
{
    // The choices stand in the order of the Blend values, "opaque" for 0 to "transparent" for 2; a
    // new value needs its word at the same position.
    type.Name("Engine.Material")
        .Base<DataAsset>()
        .Field("baseColor", &Material::baseColor)
        .Field("texture", &Material::texture)
        .Field("unlit", &Material::unlit)
        .Field("blend", &Material::blend)
        .Choices({"opaque", "cutout", "transparent"})
        .Field("alphaCutoff", &Material::alphaCutoff)
        .Field("doubleSided", &Material::doubleSided);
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
    // The words follow Shape in the same way, so "cube" is at index 1 like Shape::Cube.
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
    // Naming MeshRenderer as the base leaves only the two skeleton fields to list here.
    type.Name("Engine.SkinnedMeshRenderer")
        .Base<MeshRenderer>()
        .Field("rootBone", &SkinnedMeshRenderer::rootBone)
        .Field("bones", &SkinnedMeshRenderer::bones);
}

void Light::Reflect(TypeBuilder<Light>& type)
{
    // This is the one field here whose reflected name differs from its member's.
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
