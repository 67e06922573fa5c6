#pragma once

#include <span>

#include "engine/reflection/Reflect.h"
#include "engine/routines/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Parameters.h"

namespace Engine
{
class GameObject;
}

namespace Loomwork::Core
{

// One step of an action list. An action either does its work inside InstantExecute (returning
// true, and the list goes on in the same frame) or, when InstantExecute says "not instant", runs
// as the routine Execute returns; the integer that routine produces last moves the list: 0 goes on
// with the next action, k > 0 skips k actions, -1 runs this one again, anything that takes the
// position below zero restarts the list, past the end finishes it.
//
// `target` is the invoker (may be empty). `actions` is the whole array of the running list and
// `index` this action's place in it; the span is only good until the routine's first wait, so a
// timed action that wants its neighbours reads them before it yields. Actions override the
// three-argument forms unless they need `parameters`.
class IAction : public Engine::Component
{
    ENGINE_COMPONENT(IAction, Engine::Component)

public:
    using Target = Engine::Ref<Engine::GameObject>;
    using ActionSpan = std::span<const Engine::Ref<IAction>>;

    virtual bool InstantExecute(const Target& target, ActionSpan actions, int index);
    virtual bool InstantExecute(const Target& target, ActionSpan actions, int index,
                                const Parameters& parameters);

    // Routines outlive the call, so they take their arguments by value.
    virtual Engine::Routine Execute(Target target, ActionSpan actions, int index);
    virtual Engine::Routine Execute(Target target, ActionSpan actions, int index, Parameters parameters);

    // Asks a running timed action to end early; actions without a way to stop ignore it.
    virtual void Stop();

    static void Reflect(Engine::TypeBuilder<IAction>& type) { type.Name("Loomwork.Core.IAction"); }

protected:
    // Only concrete actions are made.
    IAction() = default;
};

} // namespace Loomwork::Core
