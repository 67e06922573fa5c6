/*
 * Reflects the layer mask as a signed number; FilterLayerMask converts it to unsigned, so -1 has
 * all 32 bits set.
 */
#include "loomwork/core/actions/ActionNearestInLayer.h"

namespace Loomwork::Core
{

void ActionNearestInLayer::Reflect(Engine::TypeBuilder<ActionNearestInLayer>& type)
{
    type.Name("Loomwork.Core.ActionNearestInLayer")
        .Base<IActionNearest>()
        .Field("layerMask", &ActionNearestInLayer::layerMask);
}

} // namespace Loomwork::Core
