/*
 * Answers how big an object wants to be on an axis by combining the wishes of its active
 * components. The three queries share one search and differ in the value they read. They calculate
 * nothing themselves, so the layout inputs must be up to date before they are called.
 */
#include "engine/ui/LayoutUtility.h"

#include <algorithm>

#include "engine/ui/ILayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace Engine
{

namespace
{

// The highest priority with an opinion wins, and the larger value wins a tie. An Image wishing for
// 64 at priority 0 and a LayoutElement wishing for 100 at priority 1 give 100; if the
// LayoutElement says -1, the answer is 64.
template <class Read> float LayoutProperty(const RectTransform& rect, Read&& read, float fallback)
{
    const GameObject& object = rect.GetGameObject();
    float value = fallback;
    int bestPriority = -2147483647;
    for (std::size_t i = 0; i < object.GetComponentCount(); ++i)
    {
        Component* component = object.GetComponentAt(i);
        if (!component->IsActiveAndEnabled())
            continue;
        const auto* element = dynamic_cast<const ILayoutElement*>(component);
        if (element == nullptr)
            continue;
        const float candidate = read(*element);
        // Skipped before priorities are compared, so a high-priority component without an opinion
        // doesn't hide a lower one.
        if (candidate < 0.0f)
            continue;
        const int priority = element->LayoutPriority();
        if (priority > bestPriority)
        {
            value = candidate;
            bestPriority = priority;
        }
        else if (priority == bestPriority && candidate > value)
        {
            value = candidate;
        }
    }
    return value;
}

} // namespace

float LayoutUtility::GetMinSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.MinHeight(); }, 0.0f);
}

float LayoutUtility::GetPreferredSize(const RectTransform& rect, int axis)
{
    const float preferred =
        axis == 0 ? LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredWidth(); }, 0.0f)
                  : LayoutProperty(
                        rect, [](const ILayoutElement& e) { return e.PreferredHeight(); }, 0.0f);
    // The preferred size never falls below the minimum: a minimum of 120 with a preferred size of
    // 80 gives 120.
    return std::max(GetMinSize(rect, axis), preferred);
}

float LayoutUtility::GetFlexibleSize(const RectTransform& rect, int axis)
{
    return axis == 0 ? LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleWidth(); }, 0.0f)
                     : LayoutProperty(
                           rect, [](const ILayoutElement& e) { return e.FlexibleHeight(); }, 0.0f);
}

} // namespace Engine
