/*
 * Declares an instant action whose single setting decides between pausing and resuming all audio.
 */
#pragma once

#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/BoolProperty.h"

namespace Loomwork::Core
{

// Pauses or resumes all audio. Instant.
class ActionAudioPause : public IAction
{
    ENGINE_COMPONENT(ActionAudioPause, IAction)

public:
    // True pauses, which is the default; a resuming action needs it to yield false.
    Variables::BoolProperty pause{true};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAudioPause>& type);
};

} // namespace Loomwork::Core
