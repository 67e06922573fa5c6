#pragma once

#include <utility>
#include <vector>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ColliderSearch.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/HelperVariables.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Replaces the contents of a list variable with the objects within `radius` of `origin` that a
// concrete action accepts, nearest first (among the colliders found there; an object with several
// colliders is listed once). The list is cleared, then the objects are appended one by one.
class IActionGatherByDistance : public IAction
{
    ENGINE_COMPONENT(IActionGatherByDistance, IAction)

public:
    TargetGameObject origin{TargetGameObject::Target::Player};
    Variables::NumberProperty radius{10.0f}; // metres
    Variables::HelperListVariable listVariables;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<IActionGatherByDistance>& type);

protected:
    IActionGatherByDistance() = default;

    virtual bool Accepts(Engine::GameObject& item) = 0;

private:
    ColliderSearch search;
    // Squared distance and object, kept between runs like the search buffer.
    std::vector<std::pair<float, Engine::GameObject*>> gathered;
};

} // namespace Loomwork::Core
