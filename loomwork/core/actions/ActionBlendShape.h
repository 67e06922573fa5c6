#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Drives the blend shape named `blendShape` of every skinned mesh renderer on the target object
// and below it (inactive ones too) to `weight` (0..1, as the renderer counts weights; beyond
// that the nearest end) over `duration` seconds of game time, along a quad in-out curve from
// each mesh's own weight as the action starts, landing exactly on the weight. A mesh without a
// shape of that name is left alone, with one warning naming its object and the name. A duration
// of zero or less (or not a number) sets the weights at once and the list goes on in the same
// frame; a weight that is not a number changes nothing. Stop() leaves every mesh where the curve
// had it; a mesh destroyed on the way is not touched again.
class ActionBlendShape : public IAction
{
    ENGINE_COMPONENT(ActionBlendShape, IAction)

public:
    static constexpr std::string_view MSG_UNKNOWN_SHAPE =
        "Blend shape action on '{0}': the skinned mesh of '{1}' has no blend shape '{2}'; it is left as it "
        "is";

    TargetGameObject skinnedMeshRenderer{TargetGameObject::Target::GameObject};
    std::string blendShape = "Blend-Shape-Name";
    Variables::NumberProperty duration{1.0f}; // seconds
    Variables::NumberProperty weight{1.0f};
    bool forceStop = false;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionBlendShape>& type);

private:
    struct Driven
    {
        Engine::Ref<Engine::SkinnedMeshRenderer> renderer;
        int shape = -1;
        float start = 0.0f;
    };

    // The meshes below the target that have the shape, each with its weight now.
    std::vector<Driven> Gather(Engine::GameObject& target) const;
};

} // namespace Loomwork::Core
