#pragma once

#include "engine/audio/AudioClip.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Stops every music player, or those playing the clip itself, fading out over `fadeOut` seconds. Instant.
class ActionStopMusic : public IAction
{
    ENGINE_COMPONENT(ActionStopMusic, IAction)

public:
    enum class MusicType : int32_t
    {
        AllMusic = 0,
        AudioClip = 1
    };

    MusicType type = MusicType::AllMusic;
    Engine::AssetRef<Engine::AudioClip> audioClip;
    float fadeOut = 0.0F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionStopMusic>& type);
};

} // namespace Loomwork::Core
