#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetPosition.h"
#include "loomwork/presentation/AudioMixerType.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Plays a sound clip on the next 3D sound player, placed at the target's world position, with
// the pitch read against the invoker. Instant.
class ActionPlaySound3D : public IAction
{
    ENGINE_COMPONENT(ActionPlaySound3D, IAction)

public:
    Engine::AssetRef<Engine::AudioClip> audioClip;
    AudioMixerType audioMixer = AudioMixerType::DefaultSoundMixer;
    Engine::AssetRef<Engine::AudioMixerGroup> mixerGroup;
    float fadeIn = 0.0F;
    float volume = 1.0F;
    float spatialBlend = 0.85F;
    Variables::NumberProperty pitch{1.0F};
    TargetPosition position{TargetPosition::Target::Player};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionPlaySound3D>& type);
};

} // namespace Loomwork::Core
