/*
 * Declares an instant action that holds a clip, its mixer choice and its starting levels for a 2D
 * sound.
 */
#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/presentation/AudioMixerType.h"

namespace Loomwork::Core
{

// Plays a sound clip on the next 2D sound player. Instant.
class ActionPlaySound : public IAction
{
    ENGINE_COMPONENT(ActionPlaySound, IAction)

public:
    Engine::AssetRef<Engine::AudioClip> audioClip;
    AudioMixerType audioMixer = AudioMixerType::DefaultSoundMixer;
    Engine::AssetRef<Engine::AudioMixerGroup> mixerGroup;
    // Seconds; the default of 0 starts the clip at its full level.
    float fadeIn = 0.0F;
    // Scales this clip only, on top of the channel and master volumes.
    float volume = 1.0F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionPlaySound>& type);
};

} // namespace Loomwork::Core
