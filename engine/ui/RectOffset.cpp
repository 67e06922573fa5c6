/*
 * Exposes the four integer insets to reflection, binding each string name to its field by member
 * pointer.
 */
#include "engine/ui/RectOffset.h"

#include "engine/reflection/Reflect.h"

namespace Engine
{

void RectOffset::Reflect(TypeBuilder<RectOffset>& type)
{
    type.Name("Engine.RectOffset")
        .Field("left", &RectOffset::left)
        .Field("right", &RectOffset::right)
        .Field("top", &RectOffset::top)
        .Field("bottom", &RectOffset::bottom);
}

} // namespace Engine
