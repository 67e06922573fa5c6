/*
 * Fills each type's table of ancestors by depth, so that IsA can usually answer with a single
 * lookup.
 */
#include "engine/scene/ComponentType.h"

namespace Engine
{

ComponentType::ComponentType(std::string_view name, const ComponentType* baseType, std::uint8_t callbacks)
    : shortName(name), base(baseType), depth(baseType == nullptr ? 0 : baseType->depth + 1),
      frameCallbacks(callbacks)
{
    for (const ComponentType* type = this; type != nullptr; type = type->base)
    {
        // Ancestors at depth 16 or more are found by IsA's walk.
        if (type->depth < MAX_FAST_DEPTH)
            ancestors[type->depth] = type;
    }
}

} // namespace Engine
