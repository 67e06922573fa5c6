#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/content/DataAsset.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// A bus's gain under a name, so designers can set it without knowing the bus.
struct AudioMixerParameter
{
    std::string name;
    AssetRef<AudioMixerGroup> group;

    static void Reflect(TypeBuilder<AudioMixerParameter>& type);
};

// The buses of the game with the parameters exposed on them ("Audio/Mixer/Mixer").
class AudioMixer : public DataAsset
{
public:
    std::vector<AssetRef<AudioMixerGroup>> groups;
    std::vector<AudioMixerParameter> parameters;

    // Sets the gain the parameter names; false (and nothing changes) for an unknown name.
    bool SetFloat(std::string_view parameter, float value);
    // False for an unknown name.
    bool GetFloat(std::string_view parameter, float& value) const;

    static void Reflect(TypeBuilder<AudioMixer>& type);

private:
    AudioMixerGroup* GroupOf(std::string_view parameter) const;
};

} // namespace Engine
