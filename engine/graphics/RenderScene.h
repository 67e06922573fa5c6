#pragma once

#include <vector>

namespace Engine
{

class Camera;
class Canvas;
class Light;
class MeshRenderer;
class ReflectionProbe;
class RenderSettings;

// What the renderer draws this frame: the enabled components, kept by the render system.
struct RenderScene
{
    std::vector<Camera*> cameras;
    std::vector<MeshRenderer*> renderers;
    std::vector<Light*> lights;
    std::vector<RenderSettings*> settings;
    std::vector<ReflectionProbe*> probes;
};

} // namespace Engine
