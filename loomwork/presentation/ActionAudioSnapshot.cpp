/*
 * Starts a mixer snapshot transition and returns without waiting for it to end.
 */
#include "loomwork/presentation/ActionAudioSnapshot.h"

#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionAudioSnapshot::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // With no snapshot assigned the mixer stays as it is, and the action still returns true, as it
    // does after starting a transition.
    if (const Engine::AudioMixerSnapshot* chosen = snapshot.Get())
        chosen->TransitionTo(duration);
    return true;
}

void ActionAudioSnapshot::Reflect(Engine::TypeBuilder<ActionAudioSnapshot>& type)
{
    type.Name("Loomwork.Core.ActionAudioSnapshot")
        .Base<IAction>()
        .Field("snapshot", &ActionAudioSnapshot::snapshot)
        .Field("duration", &ActionAudioSnapshot::duration);
}

} // namespace Loomwork::Core
