#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Asks the reflection probe for a new rendering of its cube map. With `waitTillComplete` the
// list waits, frame by frame, until that rendering has finished (six frames for a probe that
// renders one face per frame, and the frame in which a timed action ends), or the probe is
// destroyed or disabled; without it the list goes on in the same frame. A missing probe does
// nothing. Where nothing draws the world the rendering counts as finished at once, and the list
// goes on in the same frame.
class ActionReflectionProbes : public IAction
{
    ENGINE_COMPONENT(ActionReflectionProbes, IAction)

public:
    Engine::Ref<Engine::ReflectionProbe> reflectionProbe;
    bool waitTillComplete = true;

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionReflectionProbes>& type);

private:
    int waitingFor = 0; // the rendering the timed form waits for, asked by InstantExecute
};

} // namespace Loomwork::Core
