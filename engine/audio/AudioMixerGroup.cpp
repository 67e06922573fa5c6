/*
 * Keeps a bus's own gain and multiplies it with those of its parents on each request, so a changed
 * parent counts at the next call.
 */
#include "engine/audio/AudioMixerGroup.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

void AudioMixerGroup::SetVolume(float value)
{
    volume = std::isfinite(value) ? std::max(0.0F, value) : 0.0F;
}

float AudioMixerGroup::EffectiveVolume() const
{
    float gain = 1.0F;
    const AudioMixerGroup* group = this;
    // Content may form a loop; a chain deeper than this is one.
    for (int depth = 0; group != nullptr && depth < 16; ++depth)
    {
        // Clamped here too, since `volume` can be written without SetVolume. A bus at 0.5 under a
        // parent at 0.8 gives 0.4.
        gain *= std::max(0.0F, group->volume);
        group = group->parent.Get();
        if (group == this)
            break;
    }
    return gain;
}

void AudioMixerGroup::Reflect(TypeBuilder<AudioMixerGroup>& type)
{
    type.Name("Engine.AudioMixerGroup")
        .Base<DataAsset>()
        .Field("volume", &AudioMixerGroup::volume)
        .Field("parent", &AudioMixerGroup::parent);
}

} // namespace Engine
