#pragma once

#include <string>

#include "engine/math/Color.h"

namespace Engine
{

// How a surface is shaded and blended, as a model file describes it.
struct MaterialData
{
    enum class Blend : int
    {
        Opaque = 0,
        // Alpha below alphaCutoff is not drawn; the rest is opaque.
        Cutout = 1,
        // Blended over what is behind, drawn back to front after the opaque surfaces.
        Transparent = 2
    };

    std::string name;
    Color baseColor = Color::White();
    // Into the model's images; -1 for none.
    int baseColorTexture = -1;
    // Unlit surfaces show their colour as it is, untouched by lights and shadows.
    bool unlit = false;
    Blend blend = Blend::Opaque;
    float alphaCutoff = 0.5f;
    bool doubleSided = false;
};

} // namespace Engine
