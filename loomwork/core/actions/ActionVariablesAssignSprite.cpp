/*
 * Registers the sprite assign action; the base template reflects its fields and does the write.
 */
#include "loomwork/core/actions/ActionVariablesAssignSprite.h"

namespace Loomwork::Core
{

void ActionVariablesAssignSprite::Reflect(Engine::TypeBuilder<ActionVariablesAssignSprite>& type)
{
    type.Name("Loomwork.Core.ActionVariablesAssignSprite")
        .Base<ActionVariablesAssignValue<Engine::Ref<Engine::Sprite>>>();
}

} // namespace Loomwork::Core
