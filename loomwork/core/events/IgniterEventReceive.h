#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Fires when its named event is dispatched, with the dispatcher's invoker, which it first writes
// into `storeInvoker` so the trigger's actions can read it.
class IgniterEventReceive : public Igniter
{
    ENGINE_COMPONENT(IgniterEventReceive, Igniter)

public:
    std::string eventName = "my-event";
    Variables::VariableProperty storeInvoker{Variables::VarType::GlobalVariable};

    void OnReceiveEvent(Engine::GameObject* invoker);

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<IgniterEventReceive>& type);

private:
    // The name subscribed to, so a later change of `eventName` still unsubscribes the right one.
    std::string subscribedName;
    bool subscribed = false;
};

} // namespace Loomwork::Core
