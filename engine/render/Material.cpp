/*
 * Looks up a material's values by name and checks the properties an asset declares. GetFloat and
 * GetColor answer built-in names from the material's fields and search the declared list only for
 * other names. IsBuiltIn keeps the two sets of names apart, both in these lookups and in
 * CheckContent.
 */
#include "engine/render/Material.h"

#include <set>

namespace Engine
{

namespace
{

const MaterialProperty* Declared(const std::vector<MaterialProperty>& properties, std::string_view name,
                                 MaterialProperty::Type type)
{
    for (const MaterialProperty& property : properties)
    {
        // The first entry with the name decides: if its type differs the answer is null, even when
        // a later entry of that name would fit.
        if (property.name == name)
            return property.type == type ? &property : nullptr;
    }
    return nullptr;
}

} // namespace

std::optional<float> Material::GetFloat(std::string_view name) const
{
    if (name == ALPHA_CUTOFF)
        return alphaCutoff;
    if (name == REFLECTIVITY)
        return reflectivity;
    // Reached by a built-in name of the other type, such as "baseColor" asked for as a float; a
    // declared property cannot stand in for it.
    if (IsBuiltIn(name))
        return std::nullopt;
    const MaterialProperty* property = Declared(properties, name, MaterialProperty::Type::Float);
    return property != nullptr ? std::optional<float>(property->number) : std::nullopt;
}

std::optional<Color> Material::GetColor(std::string_view name) const
{
    if (name == BASE_COLOR)
        return baseColor;
    if (name == EMISSION)
        return emission;
    if (IsBuiltIn(name))
        return std::nullopt;
    const MaterialProperty* property = Declared(properties, name, MaterialProperty::Type::Color);
    return property != nullptr ? std::optional<Color>(property->color) : std::nullopt;
}

bool Material::IsBuiltIn(std::string_view name)
{
    return name == BASE_COLOR || name == EMISSION || name == ALPHA_CUTOFF || name == REFLECTIVITY;
}

void Material::CheckContent(std::vector<ReadError>& problems) const
{
    std::set<std::string, std::less<>> seen;
    for (std::size_t i = 0; i < properties.size(); ++i)
    {
        const std::string& name = properties[i].name;
        const std::string path = "/properties/" + std::to_string(i) + "/name";
        // Each entry gets at most one problem. For the names a, b, a only /properties/2/name is
        // reported.
        if (name.empty())
            problems.push_back({path, "names no property"});
        else if (IsBuiltIn(name))
            problems.push_back({path, "'" + name + "' is a built-in property of every material"});
        else if (!seen.insert(name).second)
            problems.push_back({path, "'" + name + "' is declared twice"});
    }
}

} // namespace Engine
