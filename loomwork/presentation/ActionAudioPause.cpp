/*
 * Switches the pause state of the audio system that belongs to this component's world.
 */
#include "loomwork/presentation/ActionAudioPause.h"

#include "engine/audio/AudioSystem.h"
#include "engine/world/World.h"
#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionAudioPause::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // The property is read on each run, so one action can pause or resume depending on what it
    // yields for the invoker.
    Engine::AudioSystem::Of(GetWorld()).SetPaused(pause.GetValue(target.Get()));
    return true;
}

void ActionAudioPause::Reflect(Engine::TypeBuilder<ActionAudioPause>& type)
{
    type.Name("Loomwork.Core.ActionAudioPause").Base<IAction>().Field("pause", &ActionAudioPause::pause);
}

} // namespace Loomwork::Core
