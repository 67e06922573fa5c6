/*
 * Moves a named blend shape on the meshes under a target to a weight, either in one step or over
 * time. InstantExecute deals with a missing target or a duration that is not positive, and
 * otherwise returns false to leave the motion to Execute. Both take their meshes from Gather,
 * which records each one's shape index and current weight. Stop only raises forceStop, which the
 * frame callback reads and the next run clears.
 */
#include "loomwork/core/actions/ActionBlendShape.h"

#include <algorithm>
#include <cmath>

#include <fmt/format.h>

#include "engine/log/Log.h"
#include "loomwork/core/actions/EasedProgress.h"

namespace Loomwork::Core
{

namespace
{

// The weight as the renderer keeps it; NaN stays NaN (the renderer ignores it).
float TargetWeight(float value)
{
    // For example, 1.4 becomes 1 and -0.2 becomes 0.
    return std::isnan(value) ? value : std::clamp(value, 0.0f, 1.0f);
}

} // namespace

std::vector<ActionBlendShape::Driven> ActionBlendShape::Gather(Engine::GameObject& target) const
{
    std::vector<Driven> driven;
    for (Engine::SkinnedMeshRenderer* renderer :
         target.GetComponentsInChildren<Engine::SkinnedMeshRenderer>(true))
    {
        // The index is looked up for each renderer, since meshes can order their shapes
        // differently, and is kept so that later frames need no search by name.
        const int shape = renderer->GetBlendShapeIndex(blendShape);
        if (shape < 0)
        {
            Engine::Log::Warning(fmt::format(fmt::runtime(MSG_UNKNOWN_SHAPE), GetGameObject().GetName(),
                                             renderer->GetGameObject().GetName(), blendShape),
                                 &renderer->GetGameObject());
            continue;
        }
        driven.push_back({Engine::Ref<Engine::SkinnedMeshRenderer>(renderer), shape,
                          renderer->GetBlendShapeWeight(shape)});
    }
    return driven;
}

bool ActionBlendShape::InstantExecute(const Target& invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::GameObject* target = skinnedMeshRenderer.GetGameObject(invoker.Get());
    if (target == nullptr)
        return true;
    // `> 0` is false for NaN too: a bad duration finishes at once instead of dividing by it.
    if (duration.GetValue(invoker.Get()) > 0.0f)
        return false;
    const float end = TargetWeight(weight.GetValue(invoker.Get()));
    // These references were made within this same call, so they are used without the null test
    // that Execute needs across frames.
    for (const Driven& mesh : Gather(*target))
        mesh.renderer->SetBlendShapeWeight(mesh.shape, end);
    return true;
}

Engine::Routine ActionBlendShape::Execute(Target invoker, ActionSpan actions, int index)
{
    (void)actions;
    (void)index;
    forceStop = false;
    Engine::GameObject* target = skinnedMeshRenderer.GetGameObject(invoker.Get());
    if (target == nullptr)
    {
        co_yield 0;
        co_return;
    }
    const float end = TargetWeight(weight.GetValue(invoker.Get()));
    const std::vector<Driven> meshes = Gather(*target);
    const Engine::Ref<ActionBlendShape> self(this);
    Engine::Routine frames = EasedProgress{duration.GetValue(invoker.Get()), EaseType::QuadInOut}.Run(
        [self, meshes, end](float t)
        {
            // The reference is tested first, because reading the flag of a destroyed action would
            // be invalid.
            if (!self || self->forceStop)
                return false;
            // Stays false when no mesh had the shape or all of them have been destroyed, which
            // tells the runner that nothing is left to drive.
            bool anyLeft = false;
            for (const Driven& mesh : meshes)
            {
                if (Engine::SkinnedMeshRenderer* renderer = mesh.renderer.Get())
                {
                    // Blends from the recorded start, not from the current weight, so steps do not
                    // compound: from 0.2 to 0.8, t = 0.5 gives 0.2 + 0.6 * 0.5 = 0.5.
                    renderer->SetBlendShapeWeight(mesh.shape, mesh.start + (end - mesh.start) * t);
                    anyLeft = true;
                }
            }
            return anyLeft;
        });
    co_yield std::move(frames);

    // The action may have been destroyed during the yield, so `self` has to be tested before the
    // member forceStop is read. After a stop the final write is skipped and the meshes keep their
    // last weight.
    if (self && !forceStop)
    {
        for (const Driven& mesh : meshes)
        {
            // Writes the end weight itself, as start + (end - start) can differ from it by float
            // rounding.
            if (Engine::SkinnedMeshRenderer* renderer = mesh.renderer.Get())
                renderer->SetBlendShapeWeight(mesh.shape, end);
        }
    }
    co_yield 0;
}

void ActionBlendShape::Stop()
{
    forceStop = true;
}

void ActionBlendShape::Reflect(Engine::TypeBuilder<ActionBlendShape>& type)
{
    type.Name("Loomwork.Core.ActionBlendShape")
        .Base<IAction>()
        .Field("skinnedMeshRenderer", &ActionBlendShape::skinnedMeshRenderer)
        .Field("blendShape", &ActionBlendShape::blendShape)
        .Field("duration", &ActionBlendShape::duration)
        .Field("weight", &ActionBlendShape::weight);
}

} // namespace Loomwork::Core
