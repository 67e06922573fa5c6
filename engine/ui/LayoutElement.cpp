/*
 * Exposes the size wishes to content and asks for a new layout when they may have changed.
 */
#include "engine/ui/LayoutElement.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

void LayoutElement::SetDirty()
{
    // The cast below is valid only for a RectTransform, so an object with a plain transform is
    // skipped, as is a component not yet created.
    if (!IsCreated() || !GetTransform().IsRectTransform())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(GetTransform()));
}

void LayoutElement::Reflect(TypeBuilder<LayoutElement>& type)
{
    // The sizes have no lower bound here because a negative value is meaningful: it leaves the
    // choice to the object's other components.
    type.Name("Engine.LayoutElement")
        .Field("ignoreLayout", &LayoutElement::ignoreLayout)
        .Field("minWidth", &LayoutElement::minWidth)
        .Field("minHeight", &LayoutElement::minHeight)
        .Field("preferredWidth", &LayoutElement::preferredWidth)
        .Field("preferredHeight", &LayoutElement::preferredHeight)
        .Field("flexibleWidth", &LayoutElement::flexibleWidth)
        .Field("flexibleHeight", &LayoutElement::flexibleHeight)
        .Field("layoutPriority", &LayoutElement::layoutPriority);
}

} // namespace Engine
