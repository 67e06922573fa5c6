/*
 * Picks a mixer group and hands the music clip to the audio manager, which plays it on its next
 * music player.
 */
#include "loomwork/presentation/ActionPlayMusic.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionPlayMusic::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Both the mixer kind and the custom group go in, since the kind decides the choice.
    Engine::AudioMixerGroup* mixer = ChooseMusicMixer(audioMixer, mixerGroup.Get());
    // Without an audio manager nothing plays, yet the action returns true.
    if (AudioManager* manager = AudioManager::Instance())
        manager->PlayMusic(audioClip.Get(), fadeIn, volume, mixer);
    return true;
}

void ActionPlayMusic::Reflect(Engine::TypeBuilder<ActionPlayMusic>& type)
{
    type.Name("Loomwork.Core.ActionPlayMusic")
        .Base<IAction>()
        .Field("audioClip", &ActionPlayMusic::audioClip)
        .Field("audioMixer", &ActionPlayMusic::audioMixer)
        .Field("mixerGroup", &ActionPlayMusic::mixerGroup)
        .Field("fadeIn", &ActionPlayMusic::fadeIn)
        .Field("volume", &ActionPlayMusic::volume);
}

} // namespace Loomwork::Core
