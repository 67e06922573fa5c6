/*
 * Holds a variable subscription from the first frame until destruction and fires on each
 * notification.
 */
#include "loomwork/core/igniters/IgniterVariable.h"

namespace Loomwork::Core
{

void IgniterVariable::OnFirstFrame()
{
    // Both callbacks ignore what changed and fire alike. They capture this, so the subscription
    // must not outlive the igniter.
    subscription.Start(
        *this, variable, &GetGameObject(), [this](const std::string&) { ExecuteTrigger(&GetGameObject()); },
        [this](int32_t, const Variables::VariableValue&, const Variables::VariableValue&)
        { ExecuteTrigger(&GetGameObject()); });
}

void IgniterVariable::OnDestroyed()
{
    subscription.Stop();
}

void IgniterVariable::Reflect(Engine::TypeBuilder<IgniterVariable>& type)
{
    type.Name("Loomwork.Core.IgniterVariable").Base<Igniter>().Field("variable", &IgniterVariable::variable);
}

} // namespace Loomwork::Core
