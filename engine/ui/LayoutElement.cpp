#include "engine/ui/LayoutElement.h"

#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/RectTransform.h"

namespace Engine {

void LayoutElement::SetDirty()
{
    if (!IsCreated() || !GetTransform().IsRectTransform()) return;
    LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(GetTransform()));
}

} // namespace Engine
