#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/BoolProperty.h"

namespace Loomwork::Core
{

// Enables or disables the target object's first component of a type (full or short type name:
// "Engine.MeshRenderer" or "MeshRenderer"). Transforms and rigid bodies have no such switch and
// are left alone, as are unknown and empty names.
class ActionEnableComponent : public IAction
{
    ENGINE_COMPONENT(ActionEnableComponent, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    std::string componentName;
    Variables::BoolProperty enable{true};

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionEnableComponent>& type);
};

} // namespace Loomwork::Core
