/*
 * Numbers the rendering requests of a probe and tracks how far they have been met. RenderProbe
 * raises the request count, and the renderer reports back through FinishRendering, which moves the
 * finished number that IsFinishedRendering compares against.
 */
#include "engine/render/ReflectionProbe.h"

#include <algorithm>

#include "engine/log/Log.h"
#include "engine/reflection/Reflect.h"
#include "engine/world/World.h"

namespace Engine
{

int ReflectionProbe::RenderProbe()
{
    ++requested;
    const auto* renderer = GetWorld().GetSystem<IReflectionProbeRenderer>();
    if (renderer == nullptr || !renderer->DrawsProbes())
    {
        Log::Debug("Nothing draws this world, so the reflection probe counts as rendered at once",
                   &GetGameObject());
        finished = requested;
    }
    return requested;
}

void ReflectionProbe::FinishRendering(int renderId)
{
    // The finished number never falls and never passes the newest request: with 3 requested and 2
    // finished, an id of 5 gives 3 and an id of 1 leaves 2.
    finished = std::max(finished, std::min(renderId, requested));
}

void ReflectionProbe::OnEnabled()
{
    if (started)
        return;
    // Set even when renderOnStart is false, so turning that on later and enabling the probe again
    // requests nothing.
    started = true;
    if (renderOnStart)
        RenderProbe();
}

void ReflectionProbe::Reflect(TypeBuilder<ReflectionProbe>& type)
{
    type.Name("Engine.ReflectionProbe")
        .Field("radius", &ReflectionProbe::radius)
        .AtLeast(0)
        .Field("resolution", &ReflectionProbe::resolution)
        .Range(8, 2048)
        .Field("intensity", &ReflectionProbe::intensity)
        .AtLeast(0)
        .Field("timeSlicing", &ReflectionProbe::timeSlicing)
        .Field("renderOnStart", &ReflectionProbe::renderOnStart)
        .Field("nearClipPlane", &ReflectionProbe::nearClipPlane)
        .Field("farClipPlane", &ReflectionProbe::farClipPlane)
        .Field("backgroundColor", &ReflectionProbe::backgroundColor)
        .Field("cullingMask", &ReflectionProbe::cullingMask);
}

} // namespace Engine
