#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// The scene's light from everywhere. The first enabled one counts; without one the ambient light
// is DEFAULT_AMBIENT.
class RenderSettings : public Component
{
    ENGINE_COMPONENT(RenderSettings, Component)

public:
    static constexpr Color DEFAULT_AMBIENT{0.35f, 0.38f, 0.45f, 1.0f};

    Color ambientColor = DEFAULT_AMBIENT;
    float ambientIntensity = 1.0f;
    // How far from the camera shadows are drawn (world units).
    float shadowDistance = 40.0f;

    static void Reflect(TypeBuilder<RenderSettings>& type);
};

} // namespace Engine
