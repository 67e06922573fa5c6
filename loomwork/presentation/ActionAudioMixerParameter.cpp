/*
 * Writes one number to an exposed mixer parameter each time the action runs, reading the number at
 * that moment.
 */
#include "loomwork/presentation/ActionAudioMixerParameter.h"

#include "engine/log/Log.h"
#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

bool ActionAudioMixerParameter::InstantExecute(const Target& target, ActionSpan actions, int index)
{
    (void)target;
    (void)actions;
    (void)index;
    // Without a mixer the action does nothing and still returns true.
    if (Engine::AudioMixer* mixer = audioMixer.Get())
    {
        // SetFloat reports failure for a parameter that is not exposed; that is logged and does
        // not change the result.
        if (!mixer->SetFloat(parameter, value.GetValue(target.Get())))
            Engine::Log::Warning(
                "ActionAudioMixerParameter: the mixer exposes no parameter '" + parameter + "'", this);
    }
    return true;
}

void ActionAudioMixerParameter::Reflect(Engine::TypeBuilder<ActionAudioMixerParameter>& type)
{
    type.Name("Loomwork.Core.ActionAudioMixerParameter")
        .Base<IAction>()
        .Field("audioMixer", &ActionAudioMixerParameter::audioMixer)
        .Field("parameter", &ActionAudioMixerParameter::parameter)
        .Field("value", &ActionAudioMixerParameter::value);
}

} // namespace Loomwork::Core
