/*
 * Registers the horizontal group for reflection; its settings come from its base class.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include "engine/reflection/Reflect.h"

namespace Engine
{

void HorizontalLayoutGroup::Reflect(TypeBuilder<HorizontalLayoutGroup>& type)
{
    type.Name("Engine.HorizontalLayoutGroup").Base<HorizontalOrVerticalLayoutGroup>();
}

} // namespace Engine
