#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionGatherByDistance.h"

namespace Loomwork::Core
{

// Lists, nearest first, the objects in range that have a component of that type (full or short
// type name).
class ActionGatherComponentsByDistance : public IActionGatherByDistance
{
    ENGINE_COMPONENT(ActionGatherComponentsByDistance, IActionGatherByDistance)

public:
    std::string component;

    static void Reflect(Engine::TypeBuilder<ActionGatherComponentsByDistance>& type);

protected:
    bool Accepts(Engine::GameObject& item) override
    {
        return !component.empty() && item.GetComponent(component) != nullptr;
    }
};

} // namespace Loomwork::Core
