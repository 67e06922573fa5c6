#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Whether a profile has been saved (and not deleted since). The profile number is read against the
// invoker and rounded down.
class ConditionHasSaveGame : public ICondition
{
    ENGINE_COMPONENT(ConditionHasSaveGame, ICondition)

public:
    Variables::NumberProperty profile{0.0f};

    using ICondition::Check;
    bool Check(const Target& target) override;

    static void Reflect(Engine::TypeBuilder<ConditionHasSaveGame>& type);
};

} // namespace Loomwork::Core
