/*
 * Turns an action's mixer choice into the bus to play through. The music and sound variants differ
 * just in which default of the general settings they hand to ChooseMixer; without those settings
 * the default is null.
 */
#include "loomwork/presentation/AudioMixerType.h"

#include "loomwork/core/services/DatabaseGeneral.h"

namespace Loomwork::Core
{

Engine::AudioMixerGroup* ChooseMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom,
                                     Engine::DataAsset* channelDefault)
{
    switch (choice)
    {
    case AudioMixerType::Custom:
        return custom;
    case AudioMixerType::DefaultMusicMixer:
        // DefaultSoundMixer has the same value 2 and lands here too. A null default, or an asset
        // that is not a mixer group, gives null.
        return dynamic_cast<Engine::AudioMixerGroup*>(channelDefault);
    case AudioMixerType::None:
        break;
    }
    return nullptr;
}

Engine::AudioMixerGroup* ChooseMusicMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom)
{
    DatabaseGeneral* general = DatabaseGeneral::Load();
    return ChooseMixer(choice, custom, general != nullptr ? general->musicAudioMixer.Get() : nullptr);
}

Engine::AudioMixerGroup* ChooseSoundMixer(AudioMixerType choice, Engine::AudioMixerGroup* custom)
{
    DatabaseGeneral* general = DatabaseGeneral::Load();
    return ChooseMixer(choice, custom, general != nullptr ? general->soundAudioMixer.Get() : nullptr);
}

} // namespace Loomwork::Core
