/*
 * Picks a mixer group and hands the clip to the audio manager's pool of 2D sound players, without
 * waiting for the sound to end.
 */
#include "loomwork/presentation/ActionPlaySound.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionPlaySound::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Uses the sound counterpart of the chooser that ActionPlayMusic calls.
    Engine::AudioMixerGroup* mixer = ChooseSoundMixer(audioMixer, mixerGroup.Get());
    // Without an audio manager the sound is skipped and the action still returns true.
    if (AudioManager* manager = AudioManager::Instance())
        manager->PlaySound2D(audioClip.Get(), fadeIn, volume, mixer);
    return true;
}

void ActionPlaySound::Reflect(Engine::TypeBuilder<ActionPlaySound>& type)
{
    type.Name("Loomwork.Core.ActionPlaySound")
        .Base<IAction>()
        .Field("audioClip", &ActionPlaySound::audioClip)
        .Field("audioMixer", &ActionPlaySound::audioMixer)
        .Field("mixerGroup", &ActionPlaySound::mixerGroup)
        .Field("fadeIn", &ActionPlaySound::fadeIn)
        .Field("volume", &ActionPlaySound::volume);
}

} // namespace Loomwork::Core
