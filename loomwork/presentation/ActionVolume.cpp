/*
 * Reads a volume for the invoker and stores it as one of the audio manager's global volumes.
 */
#include "loomwork/presentation/ActionVolume.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionVolume::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // The enumerator's number is the volume index itself, so renumbering VolumeType would change
    // another volume.
    AudioManager::SetGlobalVolume(static_cast<int32_t>(type), volume.GetValue(target.Get()));
    return true;
}

void ActionVolume::Reflect(Engine::TypeBuilder<ActionVolume>& type)
{
    type.Name("Loomwork.Core.ActionVolume")
        .Base<IAction>()
        .Field("type", &ActionVolume::type)
        .Field("volume", &ActionVolume::volume);
}

} // namespace Loomwork::Core
