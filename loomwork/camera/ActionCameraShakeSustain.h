/*
 * Declares one action for both starting and stopping, so a content list typically uses it twice,
 * with `type` telling the two apart.
 */
#pragma once

#include <cstdint>

#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Camera
{

// Starts the main camera's endless shake, or stops it, fading out over `fadeTime` seconds.
class ActionCameraShakeSustain : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraShakeSustain, Core::IAction)

public:
    enum class Type : std::int32_t
    {
        StartShake = 0,
        StopShake = 1
    };

    Type type = Type::StartShake;
    // Read only by StopShake; a start ignores it.
    float fadeTime = 3.0f; // seconds
    float roughness = 5.0f;
    float magnitude = 0.2f;
    bool shakePosition = true;
    bool shakeRotation = true;
    bool setOrigin = false;
    // Looked up only for a start with `setOrigin` on; otherwise the shake gets no source.
    Core::TargetGameObject origin{Core::TargetGameObject::Target::Camera};
    float radius = 10.0f; // metres

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraShakeSustain>& type);
};

} // namespace Loomwork::Camera
