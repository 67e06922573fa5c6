/*
 * Keeps a renderer's own values of named material properties on top of those in its material
 * asset. The public getters and setters pass through Read and Write, where Kind supplies the type
 * tag, the asset lookup and the value field for float or Color. The asset decides which names
 * exist, while ownValues holds only what was set on this renderer.
 */
#include "engine/render/MeshRenderer.h"

namespace Engine
{

namespace
{

// What differs between the two kinds of named value.
template <class T> struct Kind;
template <> struct Kind<float>
{
    static constexpr MaterialProperty::Type TYPE = MaterialProperty::Type::Float;
    static std::optional<float> InAsset(const Material& asset, std::string_view name)
    {
        return asset.GetFloat(name);
    }
    static float Of(const MaterialProperty& value) { return value.number; }
    static float& Of(MaterialProperty& value) { return value.number; }
};
template <> struct Kind<Color>
{
    static constexpr MaterialProperty::Type TYPE = MaterialProperty::Type::Color;
    static std::optional<Color> InAsset(const Material& asset, std::string_view name)
    {
        return asset.GetColor(name);
    }
    static Color Of(const MaterialProperty& value) { return value.color; }
    static Color& Of(MaterialProperty& value) { return value.color; }
};

// The renderer's own value of that name and kind (const or not, as the list is), or nullptr.
template <class T, class Values> auto* Own(Values& values, std::string_view name)
{
    // The expression inside decltype is not evaluated, so an empty list is fine; it only makes the
    // pointer const when the list is.
    decltype(&values.front()) found = nullptr;
    for (auto& value : values)
    {
        if (value.name == name && value.type == Kind<T>::TYPE)
            found = &value;
    }
    return found;
}

template <class T>
std::optional<T> Read(const std::vector<MaterialProperty>& values, const Material* asset,
                      std::string_view name)
{
    // The asset is asked first, even when the renderer has its own value. A value whose name the
    // current asset lacks therefore reads as empty, yet stays in the list for a later asset that
    // has it.
    const std::optional<T> shared = asset != nullptr ? Kind<T>::InAsset(*asset, name) : std::nullopt;
    if (!shared)
        return std::nullopt;
    const MaterialProperty* own = Own<T>(values, name);
    return own != nullptr ? Kind<T>::Of(*own) : *shared;
}

template <class T>
bool Write(std::vector<MaterialProperty>& values, const Material* asset, std::string_view name, T value)
{
    if (asset == nullptr || !Kind<T>::InAsset(*asset, name))
        return false;
    MaterialProperty* own = Own<T>(values, name);
    // Added only when name and type have no entry yet, so setting again overwrites in place.
    // Growing the list can move its entries, so the pointer is taken from the new entry.
    if (own == nullptr)
        own = &values.emplace_back(MaterialProperty{std::string(name), Kind<T>::TYPE});
    Kind<T>::Of(*own) = value;
    return true;
}

} // namespace

std::optional<float> MeshRenderer::GetMaterialFloat(std::string_view name) const
{
    return Read<float>(ownValues, material.Get(), name);
}

std::optional<Color> MeshRenderer::GetMaterialColor(std::string_view name) const
{
    return Read<Color>(ownValues, material.Get(), name);
}

bool MeshRenderer::SetMaterialFloat(std::string_view name, float value)
{
    return Write(ownValues, material.Get(), name, value);
}

bool MeshRenderer::SetMaterialColor(std::string_view name, Color value)
{
    return Write(ownValues, material.Get(), name, value);
}

void MeshRenderer::OnCopied(const Component& original, const CopyContext& copies)
{
    (void)copies;
    // An original of another type gives null, and this renderer stays as it is.
    const auto* from = dynamic_cast<const MeshRenderer*>(&original);
    if (from == nullptr)
        return;
    // Copies the whole list, so later changes on either renderer do not reach the other.
    ownValues = from->ownValues;
    // The image itself is shared, not duplicated. For other textures this renderer's mainTexture
    // is left untouched.
    if (from->mainTexture != nullptr && from->mainTexture->IsImage())
        mainTexture = from->mainTexture;
}

} // namespace Engine
