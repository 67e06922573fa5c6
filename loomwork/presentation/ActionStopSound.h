#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Stops the sound players (2D, then 3D) playing a clip of that name. Instant.
class ActionStopSound : public IAction
{
    ENGINE_COMPONENT(ActionStopSound, IAction)

public:
    Engine::AssetRef<Engine::AudioClip> audioClip;
    float fadeOut = 0.0F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionStopSound>& type);
};

} // namespace Loomwork::Core
