#pragma once

#include <cstdint>

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/IAction.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Core
{

// Sets the target object's place in one go, in this order: its parent (a missing new parent
// leaves the parent as it is; the world pose is kept), its world or local position (the place
// is resolved in world space either way), its world or local rotation (Euler degrees), its local
// scale. Only the parts whose change flag is set are touched.
class ActionTransform : public IAction
{
    ENGINE_COMPONENT(ActionTransform, IAction)

public:
    enum class PARENT : std::int32_t
    {
        DontChange = 0,
        ChangeParent = 1,
        ClearParent = 2
    };
    enum class RELATIVE : std::int32_t
    {
        Local = 0,
        Global = 1
    };

    TargetGameObject target{TargetGameObject::Target::Player};
    PARENT changeParent = PARENT::DontChange;
    TargetGameObject newParent{TargetGameObject::Target::GameObject};
    bool changePosition = false;
    RELATIVE positionRelativity = RELATIVE::Global;
    TargetPosition position;
    bool changeRotation = false;
    RELATIVE rotationRelativity = RELATIVE::Global;
    Engine::Vector3 rotation; // degrees
    bool changeScale = false;
    Engine::Vector3 scale = Engine::Vector3::One();

    using IAction::InstantExecute;
    bool InstantExecute(const Target& invoker, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionTransform>& type);
};

} // namespace Loomwork::Core
