#pragma once

#include "engine/audio/AudioMixer.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/NumberProperty.h"
#include <string>

namespace Loomwork::Core
{

// Sets an exposed parameter of the mixer to the value read against the invoker. Instant.
class ActionAudioMixerParameter : public IAction
{
    ENGINE_COMPONENT(ActionAudioMixerParameter, IAction)

public:
    Engine::AssetRef<Engine::AudioMixer> audioMixer;
    std::string parameter = "MyParameter";
    Variables::NumberProperty value{1.0F};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAudioMixerParameter>& type);
};

} // namespace Loomwork::Core
