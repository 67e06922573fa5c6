/*
 * Passes one clip to the audio manager to be stopped in both sound pools.
 */
#include "loomwork/presentation/ActionStopSound.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionStopSound::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    if (AudioManager* manager = AudioManager::Instance())
    {
        // Each pool is searched by clip name, so both calls are needed. An unassigned clip stops
        // nothing in either.
        manager->StopSound2D(audioClip.Get(), fadeOut);
        manager->StopSound3D(audioClip.Get(), fadeOut);
    }
    return true;
}

void ActionStopSound::Reflect(Engine::TypeBuilder<ActionStopSound>& type)
{
    type.Name("Loomwork.Core.ActionStopSound")
        .Base<IAction>()
        .Field("audioClip", &ActionStopSound::audioClip)
        .Field("fadeOut", &ActionStopSound::fadeOut);
}

} // namespace Loomwork::Core
