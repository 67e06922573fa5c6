#pragma once

#include <string>

#include "engine/math/Color.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/variables/ColorProperty.h"
#include "loomwork/variables/NumberProperty.h"

namespace Loomwork::Core
{

// Moves a named property of the target's mesh renderer material (with `applyToChildObjects`, of
// every mesh renderer on the target and below it) to `number` or `color` over `duration` seconds
// of game time. Each frame the value is the one the renderer showed when the action started,
// moved towards the goal by the elapsed fraction of the duration; at the end it is exactly the
// goal. Each renderer changes its own value, so other renderers of the same material stay as they
// are. A duration of 0 or less (or not a number) sets the value at once and the list goes on in the
// same frame. A missing target, or no mesh renderer, is nothing to do. Renderers whose material has
// no property of that name and type are left alone; when none of them has it, one warning names
// the target and the property.
class ActionMaterialTransitionValue : public IAction
{
    ENGINE_COMPONENT(ActionMaterialTransitionValue, IAction)

public:
    enum class PropertyValueType : int
    {
        Float = 0,
        Color = 1
    };

    TargetGameObject targetObject{TargetGameObject::Target::GameObject};
    bool applyToChildObjects = false;
    Variables::NumberProperty duration{1.0f}; // seconds
    std::string propertyName = "_MyValue";
    PropertyValueType propertyValueType = PropertyValueType::Float;
    Variables::NumberProperty number{1.0f};
    Variables::ColorProperty color{Engine::Color::White()};

    using IAction::Execute;
    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;
    Engine::Routine Execute(Target invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionMaterialTransitionValue>& type);
};

} // namespace Loomwork::Core
