/*
 * Registers the texture assign action; the base template holds the texture reference and writes it
 * to the variable.
 */
#include "loomwork/core/actions/ActionVariablesAssignTexture2D.h"

namespace Loomwork::Core
{

void ActionVariablesAssignTexture2D::Reflect(Engine::TypeBuilder<ActionVariablesAssignTexture2D>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignTexture2D")
        .Base<ActionVariablesAssignValue<Variables::TextureReference>>();
}

} // namespace Loomwork::Core
