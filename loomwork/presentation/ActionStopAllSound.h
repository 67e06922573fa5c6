/*
 * Declares an instant action that stops all sounds, with an optional fade.
 */
#pragma once

#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Stops every sound player. Instant.
class ActionStopAllSound : public IAction
{
    ENGINE_COMPONENT(ActionStopAllSound, IAction)

public:
    // Seconds; the default of 0 cuts the sounds off within the same call.
    float fadeOut = 0.0F;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionStopAllSound>& type);
};

} // namespace Loomwork::Core
