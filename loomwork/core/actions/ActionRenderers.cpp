/*
 * Finds a component through a target or the camera hook and writes property values into it: a mesh
 * renderer's colour, texture or material, a light's settings, or the camera's field of view. A
 * missing component is passed over, and InstantExecute still gives true. Only ActionCameraFOV can
 * give false there, which leaves the work to its Execute, where the change is spread over frames.
 * Both of its forms find the camera through the same helper.
 */
#include "loomwork/core/actions/ActionRenderers.h"

#include <cmath>

#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/MeshRenderer.h"
#include "loomwork/core/actions/EasedProgress.h"
#include "loomwork/core/hooks/HookCamera.h"

namespace Loomwork::Core
{

bool ActionChangeColor::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    if (auto* renderer = target.GetComponent<Engine::MeshRenderer>(invoker.Get()))
        renderer->color = color.GetValue(invoker.Get());
    return true;
}

void ActionChangeColor::Reflect(Engine::TypeBuilder<ActionChangeColor>& type)
{
    type.Name("Loomwork.Core.ActionChangeColor")
        .Base<IAction>()
        .Field("target", &ActionChangeColor::target)
        .Field("color", &ActionChangeColor::color);
}

bool ActionChangeTexture::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    // Only the path of the property's value is used, and it is resolved again at each run, so a
    // variable behind the property may name another image next time.
    if (auto* renderer = target.GetComponent<Engine::MeshRenderer>(invoker.Get()))
        renderer->mainTexture = Engine::Texture::FromImage(texture.GetValue(invoker.Get()).path);
    return true;
}

void ActionChangeTexture::Reflect(Engine::TypeBuilder<ActionChangeTexture>& type)
{
    type.Name("Loomwork.Core.ActionChangeTexture")
        .Base<IAction>()
        .Field("target", &ActionChangeTexture::target)
        .Field("texture", &ActionChangeTexture::texture);
}

bool ActionChangeMaterial::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* renderer = targetRenderer.GetComponent<Engine::MeshRenderer>(invoker.Get());
    // The null test comes first, so the index property is not read when there is no renderer.
    if (renderer != nullptr && materialIndex.GetInt(invoker.Get()) == 0)
        renderer->material = material;
    return true;
}

void ActionChangeMaterial::Reflect(Engine::TypeBuilder<ActionChangeMaterial>& type)
{
    type.Name("Loomwork.Core.ActionChangeMaterial")
        .Base<IAction>()
        .Field("material", &ActionChangeMaterial::material)
        .Field("targetRenderer", &ActionChangeMaterial::targetRenderer)
        .Field("materialIndex", &ActionChangeMaterial::materialIndex);
}

bool ActionLight::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    auto* light = lightTarget.GetComponent<Engine::Light>(invoker.Get());
    if (light == nullptr)
        return true;
    // Each property is read only behind its own flag, so one that is switched off is not resolved
    // at all.
    if (changeRange)
        light->range = range.GetValue(invoker.Get());
    if (changeIntensity)
        light->intensity = intensity.GetValue(invoker.Get());
    if (changeColor)
        light->color = color.GetValue(invoker.Get());
    return true;
}

void ActionLight::Reflect(Engine::TypeBuilder<ActionLight>& type)
{
    type.Name("Loomwork.Core.ActionLight")
        .Base<IAction>()
        .Field("lightTarget", &ActionLight::lightTarget)
        .Field("changeRange", &ActionLight::changeRange)
        .Field("range", &ActionLight::range)
        .Field("changeIntensity", &ActionLight::changeIntensity)
        .Field("intensity", &ActionLight::intensity)
        .Field("changeColor", &ActionLight::changeColor)
        .Field("color", &ActionLight::color);
}

namespace
{

Engine::Camera* MainCamera()
{
    Hooks::HookCamera* hook = Hooks::HookCamera::Instance();
    return hook != nullptr ? hook->Get<Engine::Camera>() : nullptr;
}

// "About 0" for a duration: shorter than a millisecond, or not a number.
bool IsInstant(float seconds)
{
    // The comparison is negated because NaN compares false with everything: seconds <= 0.001f
    // would send NaN to the timed form. 0.001f itself counts as instant, 0.002f does not.
    return !(seconds > 0.001f);
}

} // namespace

bool ActionCameraFOV::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    Engine::Camera* camera = MainCamera();
    if (camera == nullptr)
        return true;
    // Nothing has been written yet when this gives false, so Execute still finds the old angle to
    // start from.
    if (!IsInstant(duration.GetValue(invoker.Get())))
        return false;
    camera->fieldOfView = fieldOfView.GetValue(invoker.Get());
    return true;
}

Engine::Routine ActionCameraFOV::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    const Engine::Ref<Engine::Camera> camera(MainCamera());
    // Read once, before the first frame: a variable that changes during the run does not move the
    // goal.
    const float target = fieldOfView.GetValue(invoker.Get());
    if (camera)
    {
        const float start = camera->fieldOfView;
        Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), EaseType::ExpoInOut}.Run(
            [camera, start, target](float t)
            {
                if (!camera)
                    return false;
                // Computed from the captured start, not from the last frame's angle: from 60 to
                // 40, t = 0.25 gives 55.
                camera->fieldOfView = start + (target - start) * t;
                return true;
            });
        co_yield std::move(frames);
        // Rounding in the interpolation could miss the goal slightly, so it is written once more
        // as it is.
        if (camera)
            camera->fieldOfView = target;
    }
    co_yield 0;
}

void ActionCameraFOV::Reflect(Engine::TypeBuilder<ActionCameraFOV>& type)
{
    type.Name("Loomwork.Core.ActionCameraFOV")
        .Base<IAction>()
        .Field("duration", &ActionCameraFOV::duration)
        .Field("fieldOfView", &ActionCameraFOV::fieldOfView);
}

} // namespace Loomwork::Core
