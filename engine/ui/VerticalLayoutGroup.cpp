/*
 * Names the vertical group for the registry and links it to its base type.
 */
#include "engine/ui/VerticalLayoutGroup.h"

#include "engine/reflection/Reflect.h"

namespace Engine
{

void VerticalLayoutGroup::Reflect(TypeBuilder<VerticalLayoutGroup>& type)
{
    type.Name("Engine.VerticalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

} // namespace Engine
