#include "engine/render/MeshRenderer.h"

namespace Engine
{

MaterialProperty* MeshRenderer::OwnValue(std::string_view name, MaterialProperty::Type type)
{
    for (MaterialProperty& value : ownValues)
    {
        if (value.name == name && value.type == type)
            return &value;
    }
    return nullptr;
}

const MaterialProperty* MeshRenderer::OwnValue(std::string_view name, MaterialProperty::Type type) const
{
    return const_cast<MeshRenderer*>(this)->OwnValue(name, type);
}

std::optional<float> MeshRenderer::GetMaterialFloat(std::string_view name) const
{
    const Material* asset = material.Get();
    if (asset == nullptr || !asset->GetFloat(name))
        return std::nullopt;
    const MaterialProperty* own = OwnValue(name, MaterialProperty::Type::Float);
    return own != nullptr ? own->number : *asset->GetFloat(name);
}

std::optional<Color> MeshRenderer::GetMaterialColor(std::string_view name) const
{
    const Material* asset = material.Get();
    if (asset == nullptr || !asset->GetColor(name))
        return std::nullopt;
    const MaterialProperty* own = OwnValue(name, MaterialProperty::Type::Color);
    return own != nullptr ? own->color : *asset->GetColor(name);
}

bool MeshRenderer::SetMaterialFloat(std::string_view name, float value)
{
    const Material* asset = material.Get();
    if (asset == nullptr || !asset->GetFloat(name))
        return false;
    MaterialProperty* own = OwnValue(name, MaterialProperty::Type::Float);
    if (own == nullptr)
        own = &ownValues.emplace_back(MaterialProperty{std::string(name), MaterialProperty::Type::Float});
    own->number = value;
    return true;
}

bool MeshRenderer::SetMaterialColor(std::string_view name, Color value)
{
    const Material* asset = material.Get();
    if (asset == nullptr || !asset->GetColor(name))
        return false;
    MaterialProperty* own = OwnValue(name, MaterialProperty::Type::Color);
    if (own == nullptr)
        own = &ownValues.emplace_back(MaterialProperty{std::string(name), MaterialProperty::Type::Color});
    own->color = value;
    return true;
}

} // namespace Engine
