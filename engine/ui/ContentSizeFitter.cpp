/*
 * Sizes its rectangle, one axis at a time, to the minimum or preferred size that LayoutUtility
 * reports. SetDirty only marks the rectangle for a rebuild; the resizing itself happens in Fit,
 * reached through the two SetLayout methods.
 */
#include "engine/ui/ContentSizeFitter.h"

#include "engine/reflection/Reflect.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/LayoutUtility.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

void ContentSizeFitter::SetDirty()
{
    // The type test must come before the cast below, as the object may have a plain Transform.
    if (!IsCreated() || !GetTransform().IsRectTransform())
        return;
    LayoutRebuilder::MarkLayoutForRebuild(static_cast<RectTransform&>(GetTransform()));
}

void ContentSizeFitter::Fit(int axis)
{
    if (!GetTransform().IsRectTransform())
        return;
    auto& rect = static_cast<RectTransform&>(GetTransform());
    const FitMode mode = axis == 0 ? horizontalFit : verticalFit;
    // Leaves this axis as it is, so a list can grow in height while its width is set elsewhere.
    if (mode == FitMode::Unconstrained)
        return;
    const float size = mode == FitMode::MinSize ? LayoutUtility::GetMinSize(rect, axis)
                                                : LayoutUtility::GetPreferredSize(rect, axis);
    rect.SetSizeWithCurrentAnchors(
        axis == 0 ? RectTransform::Axis::Horizontal : RectTransform::Axis::Vertical, size);
}

void ContentSizeFitter::Reflect(TypeBuilder<ContentSizeFitter>& type)
{
    type.Name("Engine.ContentSizeFitter")
        .Field("horizontalFit", &ContentSizeFitter::horizontalFit)
        .Choices({"unconstrained", "min size", "preferred size"})
        .Field("verticalFit", &ContentSizeFitter::verticalFit)
        .Choices({"unconstrained", "min size", "preferred size"});
}

} // namespace Engine
