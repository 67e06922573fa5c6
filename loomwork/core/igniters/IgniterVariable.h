#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/triggers/Igniter.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariableSubscription.h"

namespace Loomwork::Core
{

// Fires on every change of a variable: a global's or a local's value, or any addition, change or
// removal of a list (so clearing a list of three fires three times). The igniter's own object is
// the invoker, both for finding the variable and for firing.
class IgniterVariable : public Igniter
{
    ENGINE_COMPONENT(IgniterVariable, Igniter)

public:
    Variables::VariableProperty variable{Variables::VarType::GlobalVariable};

    void OnFirstFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<IgniterVariable>& type);

private:
    Variables::VariableSubscription subscription;
};

} // namespace Loomwork::Core
