#pragma once

#include <cstdint>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ColliderSearch.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Core
{

// Finds the scene object nearest to `origin` among the colliders within `radius` that a concrete
// action accepts, and writes it (or nothing, when none qualifies) into `storeInVariable`. Of equally
// distant objects the first found stays chosen.
class IActionNearest : public IAction
{
    ENGINE_COMPONENT(IActionNearest, IAction)

public:
    Variables::VariableProperty storeInVariable{Variables::VarType::GlobalVariable};
    TargetGameObject origin{TargetGameObject::Target::Player};
    float radius = 10.0f; // metres

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<IActionNearest>& type);

protected:
    IActionNearest() = default;

    virtual bool FilterCondition(Engine::GameObject& item);
    // The physics layers searched; all by default.
    virtual std::uint32_t FilterLayerMask();

private:
    ColliderSearch search;
};

} // namespace Loomwork::Core
