/*
 * Stops either all music or the players of one clip, depending on the chosen type.
 */
#include "loomwork/presentation/ActionStopMusic.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionStopMusic::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    AudioManager* manager = AudioManager::Instance();
    if (manager == nullptr)
        return true;
    // The clip matters only in the other case, where StopMusic compares clip objects rather than
    // names and does nothing when no clip is assigned.
    if (type == MusicType::AllMusic)
        manager->StopAllMusic(fadeOut);
    else
        manager->StopMusic(audioClip.Get(), fadeOut);
    return true;
}

void ActionStopMusic::Reflect(Engine::TypeBuilder<ActionStopMusic>& type)
{
    type.Name("Loomwork.Core.ActionStopMusic")
        .Base<IAction>()
        .Field("type", &ActionStopMusic::type)
        .Field("audioClip", &ActionStopMusic::audioClip)
        .Field("fadeOut", &ActionStopMusic::fadeOut);
}

} // namespace Loomwork::Core
