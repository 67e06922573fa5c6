#pragma once

#include "engine/content/DataAsset.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// A gain bus that sources play through ("Audio/Mixer/Music"). Its gain multiplies the gains of
// the buses above it, so lowering the master bus lowers everything routed below it.
class AudioMixerGroup : public DataAsset
{
public:
    float volume = 1.0F; // linear gain, at least 0
    AssetRef<AudioMixerGroup> parent;

    void SetVolume(float value);
    float GetVolume() const { return volume; }
    // This bus's gain times its parents' (a loop in the parents counts once).
    float EffectiveVolume() const;

    static void Reflect(TypeBuilder<AudioMixerGroup>& type);
};

} // namespace Engine
