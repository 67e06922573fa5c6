#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionNearest.h"

namespace Loomwork::Core
{

// The nearest object that has a component of that type (full or short type name).
class ActionNearestComponent : public IActionNearest
{
    ENGINE_COMPONENT(ActionNearestComponent, IActionNearest)

public:
    std::string componentName = "Light";

    static void Reflect(Engine::TypeBuilder<ActionNearestComponent>& type);

protected:
    bool FilterCondition(Engine::GameObject& item) override
    {
        return item.GetComponent(componentName) != nullptr;
    }
};

} // namespace Loomwork::Core
