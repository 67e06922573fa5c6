#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Sets the default layer of the time manager's time scale (other layers, such as a hit pause,
// still count: the slowest wins). A negative or non-finite scale is refused with a warning.
class ActionTimescale : public IAction
{
    ENGINE_COMPONENT(ActionTimescale, IAction)

public:
    Variables::NumberProperty timeScale{1.0f};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionTimescale>& type);
};

// Asks the game to quit once the current frame is over.
class ActionQuit : public IAction
{
    ENGINE_COMPONENT(ActionQuit, IAction)

public:
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionQuit>& type)
    {
        type.Name("Loomwork.Core.ActionQuit").Base<IAction>();
    }
};

} // namespace Loomwork::Core
