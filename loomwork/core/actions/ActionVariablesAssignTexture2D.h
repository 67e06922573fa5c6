#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/actions/ActionVariablesAssignValue.h"
#include "loomwork/variables/VariableValue.h"

namespace Loomwork::Core
{

// Writes its constant texture (empty unless set) into the variable, whatever `valueFrom` names.
class ActionVariablesAssignTexture2D : public ActionVariablesAssignValue<Variables::TextureReference>
{
    ENGINE_COMPONENT(ActionVariablesAssignTexture2D, ActionVariablesAssignValue<Variables::TextureReference>)

public:
    ActionVariablesAssignTexture2D() : ActionVariablesAssignValue(Variables::TextureReference()) {}

    static void Reflect(Engine::TypeBuilder<ActionVariablesAssignTexture2D>& type);
};

} // namespace Loomwork::Core
