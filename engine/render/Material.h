#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A named value that a material asset declares for code and actions to read and change by name
// (a designer's "_Glow"); the renderer does not draw with it.
struct MaterialProperty
{
    enum class Type : int
    {
        Float = 0,
        Color = 1
    };

    std::string name;
    Type type = Type::Float;
    float number = 0.0f;          // the value of a Float
    Color color = Color::White(); // the value of a Color

    static void Reflect(TypeBuilder<MaterialProperty>& type);
};

// How a mesh renderer's surface looks when it overrides the model's own materials: a data asset
// (`*.asset.json` of type "Engine.Material"). Its named properties are the built-in ones the
// renderer draws with (colours "baseColor" and "emission", floats "alphaCutoff" and
// "reflectivity") and those it declares in `properties`; a renderer can hold its own values of
// them (MeshRenderer).
class Material : public DataAsset
{
public:
    enum class Blend : int
    {
        Opaque = 0,
        Cutout = 1,      // alpha below alphaCutoff is not drawn
        Transparent = 2, // blended, drawn back to front after the opaque surfaces
    };

    Color baseColor = Color::White();
    // Image resource path; empty for none.
    std::string texture;
    // Unlit surfaces show their colour as it is, untouched by lights and shadows.
    bool unlit = false;
    Blend blend = Blend::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
    // How much of a lit surface is mirror (0 none .. 1 all): within a reflection probe's radius it
    // shows the probe's view around it.
    float reflectivity = 0.0f;
    // Added to the surface's colour after lighting, so the surface glows; black adds nothing.
    Color emission = Color::Black();
    std::vector<MaterialProperty> properties;

    static constexpr std::string_view BASE_COLOR = "baseColor";
    static constexpr std::string_view EMISSION = "emission";
    static constexpr std::string_view ALPHA_CUTOFF = "alphaCutoff";
    static constexpr std::string_view REFLECTIVITY = "reflectivity";
    static bool IsBuiltIn(std::string_view name);

    // The named property of that type as the asset holds it; empty when it has none of that name
    // and type.
    std::optional<float> GetFloat(std::string_view name) const;
    std::optional<Color> GetColor(std::string_view name) const;

    // A declared property without a name, with a built-in name, or declared twice.
    void CheckContent(std::vector<ReadError>& problems) const override;

    static void Reflect(TypeBuilder<Material>& type);
};

} // namespace Engine
