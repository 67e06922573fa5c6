#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Whether a scene of that name is loaded and not on its way out.
class ConditionSceneLoaded : public ICondition
{
    ENGINE_COMPONENT(ConditionSceneLoaded, ICondition)

public:
    std::string sceneName;

    using ICondition::Check;
    bool Check() override;

    static void Reflect(Engine::TypeBuilder<ConditionSceneLoaded>& type);
};

} // namespace Loomwork::Core
