#pragma once

#include <string>

#include "engine/content/DataAsset.h"
#include "engine/math/Color.h"

namespace Engine
{

template <class T> class TypeBuilder;

// How a mesh renderer's surface looks when it overrides the model's own materials: a data asset
// (`*.asset.json` of type "Engine.Material").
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

    static void Reflect(TypeBuilder<Material>& type);
};

} // namespace Engine
