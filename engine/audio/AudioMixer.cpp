/*
 * Lets callers set and read bus gains by parameter name. Both accessors resolve the name through
 * GroupOf and then work on the bus itself, so two parameters naming the same bus share one gain.
 */
#include "engine/audio/AudioMixer.h"

namespace Engine
{

void AudioMixerParameter::Reflect(TypeBuilder<AudioMixerParameter>& type)
{
    type.Name("Engine.AudioMixerParameter")
        .Field("name", &AudioMixerParameter::name)
        .Field("group", &AudioMixerParameter::group);
}

// The first entry with the name wins. Null also when that entry's bus reference resolves to
// nothing, so callers treat it like an unknown name.
AudioMixerGroup* AudioMixer::GroupOf(std::string_view parameter) const
{
    for (const AudioMixerParameter& entry : parameters)
    {
        if (entry.name == parameter)
            return entry.group.Get();
    }
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view parameter, float value)
{
    AudioMixerGroup* group = GroupOf(parameter);
    if (group == nullptr)
        return false;
    group->SetVolume(value);
    return true;
}

bool AudioMixer::GetFloat(std::string_view parameter, float& value) const
{
    const AudioMixerGroup* group = GroupOf(parameter);
    if (group == nullptr)
        return false;
    // Written only on success; otherwise the caller's value stays as it was.
    value = group->GetVolume();
    return true;
}

void AudioMixer::Reflect(TypeBuilder<AudioMixer>& type)
{
    type.Name("Engine.AudioMixer")
        .Base<DataAsset>()
        .Field("groups", &AudioMixer::groups)
        .Field("parameters", &AudioMixer::parameters);
}

} // namespace Engine
