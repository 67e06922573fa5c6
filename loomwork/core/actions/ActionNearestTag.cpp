/*
 * Registers the tag filter under its reflected name, adding tagName to what IActionNearest already
 * describes.
 */
#include "loomwork/core/actions/ActionNearestTag.h"

namespace Loomwork::Core
{

void ActionNearestTag::Reflect(Engine::TypeBuilder<ActionNearestTag>& type)
{
    type.Name("Loomwork.Core.ActionNearestTag")
        .Base<IActionNearest>()
        .Field("tagName", &ActionNearestTag::tagName);
}

} // namespace Loomwork::Core
