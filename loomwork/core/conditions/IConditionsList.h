#pragma once

#include <vector>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Conditions that must all pass. Evaluated in order and stopping at the first that fails; empty
// entries pass, and so does an empty list.
class IConditionsList : public Engine::Component
{
    ENGINE_COMPONENT(IConditionsList, Engine::Component)

public:
    using Target = ICondition::Target;

    std::vector<Engine::Ref<ICondition>> conditions;

    bool Check(const Target& invoker, const Parameters& parameters) const;

    static void Reflect(Engine::TypeBuilder<IConditionsList>& type);
};

} // namespace Loomwork::Core
