/*
 * Reads a position and a pitch for the invoker and hands them with the clip to the audio manager's
 * pool of 3D sound players.
 */
#include "loomwork/presentation/ActionPlaySound3D.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionPlaySound3D::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    Engine::AudioMixerGroup* mixer = ChooseSoundMixer(audioMixer, mixerGroup.Get());
    if (AudioManager* manager = AudioManager::Instance())
    {
        // Position and pitch are read once, when the action runs. The player is placed there and
        // does not follow the target afterwards. They are read only when a manager exists; without
        // one the action does nothing and returns true.
        manager->PlaySound3D(audioClip.Get(), fadeIn, position.GetPosition(target.Get()), spatialBlend,
                             pitch.GetValue(target.Get()), volume, mixer);
    }
    return true;
}

void ActionPlaySound3D::Reflect(Engine::TypeBuilder<ActionPlaySound3D>& type)
{
    type.Name("Loomwork.Core.ActionPlaySound3D")
        .Base<IAction>()
        .Field("audioClip", &ActionPlaySound3D::audioClip)
        .Field("audioMixer", &ActionPlaySound3D::audioMixer)
        .Field("mixerGroup", &ActionPlaySound3D::mixerGroup)
        .Field("fadeIn", &ActionPlaySound3D::fadeIn)
        .Field("volume", &ActionPlaySound3D::volume)
        .Field("spatialBlend", &ActionPlaySound3D::spatialBlend)
        .Field("pitch", &ActionPlaySound3D::pitch)
        .Field("position", &ActionPlaySound3D::position);
}

} // namespace Loomwork::Core
