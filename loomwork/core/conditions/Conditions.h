#pragma once

#include <vector>

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/conditions/Clause.h"

namespace Loomwork::Core
{

// Runs the actions of the first clause whose conditions all pass, or the default actions when
// none does. Clauses after the first passing one are not evaluated. Holds no run state, so it can
// be interacted with again while the actions it started still run (they are then busy, and the
// request is dropped by their Actions component).
class Conditions : public Engine::Component
{
    ENGINE_COMPONENT(Conditions, Engine::Component)

public:
    using Target = ICondition::Target;

    std::vector<Engine::Ref<Clause>> clauses;
    Engine::Ref<Actions> defaultActions;
    Engine::EventHook<> onInteract;

    virtual void Interact();
    virtual void Interact(const Target& target, const Parameters& parameters);
    // The waiting variant: runs the chosen list directly (no busy check, foreground flag, hooks or
    // destroy-after-finishing, and no parameters) and ends when that list's run ends.
    virtual Engine::Routine InteractCoroutine(Target target);

    static void Reflect(Engine::TypeBuilder<Conditions>& type);

private:
    static Engine::Routine RunChosen(Engine::Ref<Conditions> self, Target target);
};

} // namespace Loomwork::Core
