/*
 * Keeps lists of the enabled components that matter for drawing and turns them into a frame. The
 * component callbacks maintain the lists; Render sorts the cameras, draws the 3D scene into the
 * scene target, resolves that to the output, draws the UI and the after-draw callback on top, then
 * reports visibility changes. Renderers are matched to the scene renderer's drawn flags by their
 * position in the list, so list order matters between drawing and UpdateVisibility.
 */
#include "engine/graphics/RenderSystem.h"

#include <epoxy/gl.h>

#include <algorithm>

#include "engine/graphics/SceneRenderer.h"
#include "engine/graphics/SceneTarget.h"
#include "engine/graphics/UIRenderer.h"
#include "engine/render/Camera.h"
#include "engine/render/IVisibilityHandler.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/RenderSettings.h"
#include "engine/scene/ComponentHandlers.h"
#include "engine/ui/Canvas.h"

namespace Engine
{

namespace
{

// Enabling a component twice must not list it twice, or it would be drawn twice.
template <class T> void AddOnce(std::vector<T*>& list, T* item)
{
    if (std::find(list.begin(), list.end(), item) == list.end())
        list.push_back(item);
}

} // namespace

// The UI renderer shares the scene renderer's textures, so the scene renderer must be declared,
// and thus built, first; it is also destroyed after it.
RenderSystem::RenderSystem()
    : sceneRenderer(std::make_unique<SceneRenderer>()),
      uiRenderer(std::make_unique<UIRenderer>(sceneRenderer->Textures())),
      sceneTarget(std::make_unique<SceneTarget>())
{
}

RenderSystem::~RenderSystem() = default;

bool RenderSystem::IsReady() const
{
    return sceneRenderer->IsReady() && uiRenderer->IsReady();
}

void RenderSystem::SetTargetSize(int targetWidth, int targetHeight)
{
    // A zero or negative size, as a minimised window may give, becomes 1, so later sizes and
    // buffers are never empty.
    width = std::max(targetWidth, 1);
    height = std::max(targetHeight, 1);
}

void RenderSystem::Render()
{
    stats.Reset();
    if (!IsReady())
        return;
    // Cameras draw in ascending depth; equal depths keep the order they were enabled in (an
    // insertion sort: stable, and a handful of cameras needs no buffer).
    for (std::size_t i = 1; i < scene.cameras.size(); ++i)
    {
        for (std::size_t j = i; j > 0 && scene.cameras[j]->depth < scene.cameras[j - 1]->depth; --j)
            std::swap(scene.cameras[j], scene.cameras[j - 1]);
    }
    // The 3D pass at the quality level's scale and sample count, brought to the output size
    // before the UI is drawn over it.
    const QualityLevel quality = Quality::Applied();
    sceneRenderer->SetShadowMapSize(quality.shadowMapSize);
    sceneTarget->Begin(width, height, quality.renderScale, quality.msaaSamples);
    // The shadow pass switches framebuffers and goes back to this one, so it has to be set before
    // Render.
    sceneRenderer->SetFramebuffer(sceneTarget->Framebuffer());
    sceneRenderer->Render(scene, sceneTarget->Width(), sceneTarget->Height(), stats);
    sceneTarget->End();
    uiRenderer->Render(canvases, width, height, stats);
    if (afterDraw)
        afterDraw();
    UpdateVisibility();
}

void RenderSystem::UpdateVisibility()
{
    // Works in two stages: first compare and update the `visible` flags, collecting what changed,
    // then call the handlers. Handlers may enable, disable or destroy renderers, so no scene list
    // is walked while they run.
    becameVisible.clear();
    becameInvisible.clear();
    for (std::size_t i = 0; i < scene.renderers.size(); ++i)
    {
        MeshRenderer* renderer = scene.renderers[i];
        const bool drawn = sceneRenderer->WasDrawn(i);
        if (drawn == renderer->visible)
            continue;
        renderer->visible = drawn;
        (drawn ? becameVisible : becameInvisible).emplace_back(renderer);
    }
    // Renderers disabled since the last frame are no longer in the scene list, so the loop above
    // cannot see them go.
    for (const Ref<MeshRenderer>& left : leftVisible)
    {
        MeshRenderer* renderer = left.Get();
        // One enabled again is among the scene's renderers, seen above.
        if (renderer == nullptr || !renderer->visible || renderer->IsActiveAndEnabled())
            continue;
        renderer->visible = false;
        becameInvisible.push_back(left);
    }
    // Cleared before the handlers run: a renderer disabled by one of them is added here again and
    // must wait for the next frame.
    leftVisible.clear();
    // The calls come last: what they do to the scene is seen by the next frame.
    for (const Ref<MeshRenderer>& renderer : becameInvisible)
    {
        if (MeshRenderer* alive = renderer.Get())
            ForEachHandler<IVisibilityHandler>(alive->GetGameObject(), "OnBecameInvisible",
                                               [](IVisibilityHandler& h) { h.OnBecameInvisible(); });
    }
    for (const Ref<MeshRenderer>& renderer : becameVisible)
    {
        if (MeshRenderer* alive = renderer.Get())
            ForEachHandler<IVisibilityHandler>(alive->GetGameObject(), "OnBecameVisible",
                                               [](IVisibilityHandler& h) { h.OnBecameVisible(); });
    }
}

void RenderSystem::OnComponentEnabled(Component& component)
{
    if (auto* renderer = dynamic_cast<MeshRenderer*>(&component))
        AddOnce(scene.renderers, renderer);
    else if (auto* camera = dynamic_cast<Camera*>(&component))
        AddOnce(scene.cameras, camera);
    else if (auto* light = dynamic_cast<Light*>(&component))
        AddOnce(scene.lights, light);
    else if (auto* settings = dynamic_cast<RenderSettings*>(&component))
        AddOnce(scene.settings, settings);
    else if (auto* canvas = dynamic_cast<Canvas*>(&component))
        AddOnce(canvases, canvas);
    else if (auto* probe = dynamic_cast<ReflectionProbe*>(&component))
        AddOnce(scene.probes, probe);
}

void RenderSystem::Remove(Component& component)
{
    // Searches every list without asking for the type. The remaining items keep their order, which
    // decides ties between cameras and which settings come first.
    auto drop = [&component](auto& list)
    {
        list.erase(std::remove_if(list.begin(), list.end(),
                                  [&component](const auto* item)
                                  { return item == static_cast<const void*>(&component); }),
                   list.end());
    };
    drop(scene.renderers);
    drop(scene.cameras);
    drop(scene.lights);
    drop(scene.settings);
    drop(scene.probes);
    drop(canvases);
}

void RenderSystem::OnComponentDisabled(Component& component)
{
    // The flag stays set until UpdateVisibility clears it, so the object is still told that it
    // became invisible.
    if (auto* renderer = dynamic_cast<MeshRenderer*>(&component); renderer != nullptr && renderer->visible)
        leftVisible.emplace_back(renderer);
    Remove(component);
}

void RenderSystem::OnComponentDestroyed(Component& component)
{
    Remove(component);
    // Drops the state cached under this id, which disabling alone keeps for a later enable.
    if (dynamic_cast<MeshRenderer*>(&component) != nullptr)
        sceneRenderer->Forget(component.GetInstanceId());
    else if (dynamic_cast<ReflectionProbe*>(&component) != nullptr)
        sceneRenderer->ForgetProbe(component.GetInstanceId());
}

void RenderSystem::OnTeardown()
{
    // The lists hold plain pointers, so they must be empty before the components go away.
    scene = RenderScene{};
    canvases.clear();
    leftVisible.clear();
}

int RenderSystem::DrawnSamples() const
{
    return sceneTarget->Samples();
}

ImageData RenderSystem::Capture() const
{
    // Reads the currently bound framebuffer, so call it after Render and before the buffers are
    // swapped.
    ImageData image;
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * height * 4);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    std::vector<std::uint8_t> rows(image.pixels.size());
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rows.data());
    // GL reads from the bottom row up.
    const std::size_t stride = static_cast<std::size_t>(width) * 4;
    // Flips the rows: with height 3, output row 0 comes from GL row 2 and output row 2 from GL row
    // 0.
    for (int y = 0; y < height; ++y)
    {
        std::copy_n(rows.data() + static_cast<std::size_t>(height - 1 - y) * stride, stride,
                    image.pixels.data() + static_cast<std::size_t>(y) * stride);
    }
    // Alpha is every fourth byte, starting at 3; blending may have left other values there.
    for (std::size_t i = 3; i < image.pixels.size(); i += 4)
        image.pixels[i] = 255;
    return image;
}

} // namespace Engine
