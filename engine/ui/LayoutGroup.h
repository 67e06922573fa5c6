#pragma once

#include <vector>

#include "engine/math/Vector2.h"
#include "engine/scene/Component.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectOffset.h"
#include "engine/ui/TextAnchor.h"

namespace Engine
{

class RectTransform;
template <class T> class TypeBuilder;

// Places the active children of its RectTransform (those not marked to ignore layout) and reports
// the size they need. Children are anchored to the group's top left while it lays them out.
class LayoutGroup : public Component, public ILayoutElement, public ILayoutController
{
    ENGINE_COMPONENT(LayoutGroup, Component)

public:
    RectOffset GetPadding() const { return padding; }
    void SetPadding(RectOffset value);
    TextAnchor GetChildAlignment() const { return childAlignment; }
    void SetChildAlignment(TextAnchor value);

    float MinWidth() const override { return totalMin.x; }
    float PreferredWidth() const override { return totalPreferred.x; }
    float FlexibleWidth() const override { return totalFlexible.x; }
    float MinHeight() const override { return totalMin.y; }
    float PreferredHeight() const override { return totalPreferred.y; }
    float FlexibleHeight() const override { return totalFlexible.y; }

    void CalculateLayoutInputHorizontal() override;

    void OnEnabled() override { SetDirty(); }
    void OnDisabled() override { SetDirty(); }

    // Asks for a rebuild in the UI step.
    void SetDirty();

    static void Reflect(TypeBuilder<LayoutGroup>& type);

protected:
    LayoutGroup() = default;

    RectTransform& GetRect() const;
    const std::vector<RectTransform*>& RectChildren() const { return rectChildren; }
    void SetLayoutInputForAxis(float min, float preferred, float flexible, int axis);
    // Where content of the given size starts along the axis, from the padding and alignment.
    float GetStartOffset(int axis, float requiredSpaceWithoutPadding) const;
    float GetAlignmentOnAxis(int axis) const;
    static void SetChildAlongAxis(RectTransform& child, int axis, float position, float size);
    static void SetChildAlongAxis(RectTransform& child, int axis, float position);

    RectOffset padding;
    TextAnchor childAlignment = TextAnchor::UpperLeft;

private:
    std::vector<RectTransform*> rectChildren;
    Vector2 totalMin;
    Vector2 totalPreferred;
    Vector2 totalFlexible;
};

} // namespace Engine
