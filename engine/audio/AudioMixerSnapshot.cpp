/*
 * Applies a stored set of bus gains by handing each one to the current world's audio system as a
 * fade. The snapshot keeps no progress of its own, so one asset can be used repeatedly, and
 * without a current world the call does nothing.
 */
#include "engine/audio/AudioMixerSnapshot.h"

#include "engine/audio/AudioSystem.h"
#include "engine/world/World.h"

namespace Engine
{

void AudioMixerSnapshotVolume::Reflect(TypeBuilder<AudioMixerSnapshotVolume>& type)
{
    type.Name("Engine.AudioMixerSnapshotVolume")
        .Field("group", &AudioMixerSnapshotVolume::group)
        .Field("volume", &AudioMixerSnapshotVolume::volume);
}

void AudioMixerSnapshot::TransitionTo(float duration) const
{
    World* world = World::Current();
    if (world == nullptr)
        return;
    AudioSystem& audio = AudioSystem::Of(*world);
    for (const AudioMixerSnapshotVolume& entry : volumes)
    {
        // An entry whose bus does not resolve is skipped and the others still fade.
        if (AudioMixerGroup* group = entry.group.Get())
            audio.FadeGroup(*group, entry.volume, duration);
    }
}

void AudioMixerSnapshot::Reflect(TypeBuilder<AudioMixerSnapshot>& type)
{
    type.Name("Engine.AudioMixerSnapshot").Base<DataAsset>().Field("volumes", &AudioMixerSnapshot::volumes);
}

} // namespace Engine
