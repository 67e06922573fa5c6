#pragma once

#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

struct AudioMixerSnapshotVolume
{
    AssetRef<AudioMixerGroup> group;
    float volume = 1.0F; // linear gain

    static void Reflect(TypeBuilder<AudioMixerSnapshotVolume>& type);
};

// A stored set of bus gains ("Audio/Mixer/Paused") the mixer moves to over a transition.
class AudioMixerSnapshot : public DataAsset
{
public:
    std::vector<AudioMixerSnapshotVolume> volumes;

    // Moves every bus named to its gain in a straight line over duration seconds of real time
    // (at once when 0) in the current world's audio; a later transition of a bus replaces this.
    void TransitionTo(float duration) const;

    static void Reflect(TypeBuilder<AudioMixerSnapshot>& type);
};

} // namespace Engine
