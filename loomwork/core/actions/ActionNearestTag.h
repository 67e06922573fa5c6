/*
 * Supplies the per-object test for a nearest-object search: FilterCondition accepts an item when
 * its tag matches tagName, while the search itself is left to IActionNearest.
 */
#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IActionNearest.h"

namespace Loomwork::Core
{

// The nearest object carrying `tagName`.
class ActionNearestTag : public IActionNearest
{
    ENGINE_COMPONENT(ActionNearestTag, IActionNearest)

public:
    std::string tagName;

    static void Reflect(Engine::TypeBuilder<ActionNearestTag>& type);

protected:
    bool FilterCondition(Engine::GameObject& item) override { return item.CompareTag(tagName); }
};

} // namespace Loomwork::Core
