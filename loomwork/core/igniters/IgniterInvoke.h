#pragma once

#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Listens to nothing: it fires only when code calls ExecuteTrigger on it. A given target is written
// into `storeInvoker` first and becomes the invoker; without one its own object is.
class IgniterInvoke : public Igniter
{
    ENGINE_COMPONENT(IgniterInvoke, Igniter)

public:
    Variables::VariableProperty storeInvoker{Variables::VarType::GlobalVariable};

    using Igniter::ExecuteTrigger;
    void ExecuteTrigger(Engine::GameObject* target) override;

    static void Reflect(Engine::TypeBuilder<IgniterInvoke>& type);
};

} // namespace Loomwork::Core
