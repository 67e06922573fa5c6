#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Loomwork::Core
{

// Sets up the canvas on its object from the general settings when created: overlay, or camera
// space or world space seen through the camera hook's camera (the main camera without a hook).
class CanvasRenderMode : public Engine::Component
{
    ENGINE_COMPONENT(CanvasRenderMode, Engine::Component)

public:
    void OnCreated() override;

    static void Reflect(Engine::TypeBuilder<CanvasRenderMode>& type)
    {
        type.Name("Loomwork.Core.CanvasRenderMode");
    }
};

} // namespace Loomwork::Core
