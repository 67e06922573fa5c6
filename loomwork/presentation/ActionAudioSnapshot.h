/*
 * Declares an instant action that holds a snapshot and the length of the move to it.
 */
#pragma once

#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Moves the mixer to the snapshot over `duration` seconds. Instant.
class ActionAudioSnapshot : public IAction
{
    ENGINE_COMPONENT(ActionAudioSnapshot, IAction)

public:
    Engine::AssetRef<Engine::AudioMixerSnapshot> snapshot;
    // The action itself does not last this long: InstantExecute only hands the time to the
    // transition.
    float duration = 0.5F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAudioSnapshot>& type);
};

} // namespace Loomwork::Core
