#pragma once

#include "engine/math/Color.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A light at its object. The first enabled directional light lights the scene along its forward
// axis and casts the one shadow map; point lights fall off to nothing at their range, and each
// object is lit by up to MAX_POINT_LIGHTS_PER_OBJECT of those that reach it.
class Light : public Component
{
    ENGINE_COMPONENT(Light, Component)

public:
    static constexpr int MAX_POINT_LIGHTS_PER_OBJECT = 8;

    enum class Type : int
    {
        Directional = 0,
        Point = 1
    };

    // "type" names the component in a content entry, so the light's kind goes by lightType.
    Type type = Type::Directional;
    Color color = Color::White();
    float intensity = 1.0f;
    // World units (point lights).
    float range = 10.0f;
    // Directional lights only.
    bool castShadows = true;

    static void Reflect(TypeBuilder<Light>& type);
};

} // namespace Engine
