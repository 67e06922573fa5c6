#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"

namespace Loomwork::Core
{

// Waits `waitTime` seconds of game time (so it stands still while the time scale is 0), tested
// once per frame, then produces 0. Stop() ends the wait at the next frame. Its run state belongs to
// the instance, so one ActionWait must not run in two lists at once.
class ActionWait : public IAction
{
    ENGINE_COMPONENT(ActionWait, IAction)

public:
    float waitTime = 0.0f;
    bool forceStop = false;

    using IAction::Execute;
    Engine::Routine Execute(Target target, ActionSpan actions, int index) override;
    void Stop() override;

    static void Reflect(Engine::TypeBuilder<ActionWait>& type);
};

} // namespace Loomwork::Core
