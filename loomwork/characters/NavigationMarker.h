#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Loomwork::Characters
{

// A place to send a character to, with the way it should face on arrival (the marker's forward)
// and how near it must come. The arrow the editor draws for it has no part in play.
class NavigationMarker : public Engine::Component
{
    ENGINE_COMPONENT(NavigationMarker, Engine::Component)

public:
    static constexpr float GIZMO_MESH_SCALE = 0.5F;
    static constexpr float MESH_VERTICAL_OFFSET = 0.1F; // units

    Engine::Color color = Engine::Color::Yellow();
    std::string label;
    float stopThreshold = 0.0F; // units

    Engine::Vector3 GetPosition() const;
    Engine::Vector3 GetFacing() const;

    static void Reflect(Engine::TypeBuilder<NavigationMarker>& type);
};

} // namespace Loomwork::Characters
