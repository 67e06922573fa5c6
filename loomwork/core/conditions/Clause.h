#pragma once

#include <string>

#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/actions/Actions.h"
#include "loomwork/core/conditions/IConditionsList.h"

namespace Loomwork::Core
{

// One branch of a Conditions component: a list of conditions and the actions to run when they
// all pass. A clause without a conditions list is a configuration error: it never passes, so its
// actions never run, and the log says which clause it was.
class Clause : public Engine::Component
{
    ENGINE_COMPONENT(Clause, Engine::Component)

public:
    using Target = ICondition::Target;

    std::string description = "Clause";
    Engine::Ref<IConditionsList> conditionsList;
    Engine::Ref<Actions> actions;
    bool isExpanded = false;
    Engine::EventHook<> onCheckConditions;
    Engine::EventHook<> onExecuteActions;

    virtual bool CheckConditions(const Target& target, const Parameters& parameters);
    virtual void ExecuteActions(const Target& target, const Parameters& parameters);

    static void Reflect(Engine::TypeBuilder<Clause>& type);
};

} // namespace Loomwork::Core
