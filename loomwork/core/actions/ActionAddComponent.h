#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Core
{

// Adds a component, named by its registered type name ("Engine.Light"), to the target object;
// with `unique` only when the object has none of that type yet. A name no type is registered
// under adds nothing (the log names it).
class ActionAddComponent : public IAction
{
    ENGINE_COMPONENT(ActionAddComponent, IAction)

public:
    TargetGameObject target{TargetGameObject::Target::GameObject};
    std::string componentName = "Engine.Light";
    bool unique = false;

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionAddComponent>& type);
};

} // namespace Loomwork::Core
