#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/presentation/AudioMixerType.h"

namespace Loomwork::Core
{

// Starts a music clip on the next music player, fading in over `fadeIn` seconds. Instant.
class ActionPlayMusic : public IAction
{
    ENGINE_COMPONENT(ActionPlayMusic, IAction)

public:
    Engine::AssetRef<Engine::AudioClip> audioClip;
    AudioMixerType audioMixer = AudioMixerType::DefaultMusicMixer;
    Engine::AssetRef<Engine::AudioMixerGroup> mixerGroup;
    float fadeIn = 1.0F;
    float volume = 1.0F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionPlayMusic>& type);
};

} // namespace Loomwork::Core
