#include "engine/scene/ComponentType.h"

namespace Engine
{

ComponentType::ComponentType(std::string_view name, const ComponentType* baseType)
    : shortName(name), base(baseType), depth(baseType == nullptr ? 0 : baseType->depth + 1)
{
    for (const ComponentType* type = this; type != nullptr; type = type->base)
    {
        if (type->depth < MAX_FAST_DEPTH)
            ancestors[type->depth] = type;
    }
}

} // namespace Engine
