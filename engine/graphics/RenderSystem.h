#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "engine/assets/ImageData.h"
#include "engine/graphics/RenderScene.h"
#include "engine/graphics/RenderStats.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

class MeshRenderer;
class SceneRenderer;
class SceneTarget;
class UIRenderer;

// Draws the world at the frame's render step (10): the 3D pass of every camera, then the UI of
// every canvas. Made where an OpenGL 3.3 context is current (the window or an offscreen one); it
// keeps the enabled cameras, renderers, lights and canvases as the world reports them. After each
// drawn frame it tells the visibility handlers (IVisibilityHandler) of the renderers that some
// camera started or stopped drawing.
class RenderSystem : public WorldSystem, public IReflectionProbeRenderer
{
public:
    RenderSystem();
    ~RenderSystem() override;

    // False when the GL programs could not be built; nothing is drawn then.
    bool IsReady() const;
    bool DrawsProbes() const override { return IsReady(); }
    // The drawable size in pixels.
    void SetTargetSize(int width, int height);
    int TargetWidth() const { return width; }
    int TargetHeight() const { return height; }

    void Render() override;
    void OnComponentEnabled(Component& component) override;
    void OnComponentDisabled(Component& component) override;
    void OnComponentDestroyed(Component& component) override;
    void OnTeardown() override;

    const RenderStats& Stats() const { return stats; }
    const RenderScene& Scene() const { return scene; }
    // Drawn after the UI, into the same frame (the debug overlay).
    void SetAfterDraw(std::function<void()> draw) { afterDraw = std::move(draw); }
    // The pixels of the frame just drawn, rows from the top, fully opaque.
    ImageData Capture() const;
    // The multisample count the last frame's 3D pass was drawn with (the quality level's, as far
    // as the GL offers it).
    int DrawnSamples() const;

private:
    void Remove(Component& component);
    // Compares what each renderer's camera drew this frame with what it drew the frame before and
    // calls the handlers of each renderer's object that changed.
    void UpdateVisibility();

    std::unique_ptr<SceneRenderer> sceneRenderer;
    std::unique_ptr<UIRenderer> uiRenderer;
    std::unique_ptr<SceneTarget> sceneTarget;
    RenderScene scene;
    std::vector<class Canvas*> canvases;
    RenderStats stats;
    std::function<void()> afterDraw;
    // Renderers disabled while visible, told they are invisible at the next drawn frame.
    std::vector<Ref<MeshRenderer>> leftVisible;
    std::vector<Ref<MeshRenderer>> becameVisible;
    std::vector<Ref<MeshRenderer>> becameInvisible;
    int width = 1;
    int height = 1;
};

} // namespace Engine
