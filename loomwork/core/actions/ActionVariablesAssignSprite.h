#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/render/Sprite.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"

namespace Loomwork::Core
{

// Writes its constant sprite (empty unless set) into the variable, whatever `valueFrom` names.
class ActionVariablesAssignSprite : public ActionVariablesAssignValue<Engine::Ref<Engine::Sprite>>
{
    ENGINE_COMPONENT(ActionVariablesAssignSprite, ActionVariablesAssignValue<Engine::Ref<Engine::Sprite>>)

public:
    ActionVariablesAssignSprite() : ActionVariablesAssignValue(Engine::Ref<Engine::Sprite>()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignSprite>& type);
};

} // namespace Loomwork::Core
