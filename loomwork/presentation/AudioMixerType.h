#pragma once

#include <cstdint>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/DataAsset.h"

namespace Loomwork::Core
{

// Which bus an audio action plays through: none, the one given, or the channel's default from
// the general settings.
enum class AudioMixerType : int32_t
{
    None = 0,
    Custom = 1,
    // The channel's default bus: the same value under the name each channel's actions use.
    DefaultMusicMixer = 2,
    DefaultSoundMixer = 2
};

// The bus for the choice; the default is the general settings' bus of the channel, when it is one.
Engine::AudioMixerGroup* ChooseMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom,
                                     Engine::DataAsset* channelDefault);
Engine::AudioMixerGroup* ChooseMusicMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom);
Engine::AudioMixerGroup* ChooseSoundMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom);

} // namespace Loomwork::Core
