/*
 * Asks the audio manager to stop its 2D and 3D sound players.
 */
#include "loomwork/presentation/ActionStopAllSound.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionStopAllSound::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Music and voice players are not touched. Without a manager there is nothing to stop, and the
    // action returns true.
    if (AudioManager* manager = AudioManager::Instance())
        manager->StopAllSounds(fadeOut);
    return true;
}

void ActionStopAllSound::Reflect(Engine::TypeBuilder<ActionStopAllSound>& type)
{
    type.Name("Loomwork.Core.ActionStopAllSound")
        .Base<IAction>()
        .Field("fadeOut", &ActionStopAllSound::fadeOut);
}

} // namespace Loomwork::Core
