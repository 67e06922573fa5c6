#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "engine/scene/Ref.h"
#include "loomwork/core/conditions/ICondition.h"

namespace Loomwork::Core
{

// Whether a component is enabled with its object active in the hierarchy (or, with IsDisabled,
// is not). A missing component fails both ways.
class ConditionEnabledComponent : public ICondition
{
    ENGINE_COMPONENT(ConditionEnabledComponent, ICondition)

public:
    enum class CheckStatus : std::int32_t
    {
        IsEnabled = 0,
        IsDisabled = 1
    };

    Engine::Ref<Engine::Component> component;
    CheckStatus state = CheckStatus::IsEnabled;

    using ICondition::Check;
    bool Check() override;

    static void Reflect(Engine::TypeBuilder<ConditionEnabledComponent>& type);
};

} // namespace Loomwork::Core
