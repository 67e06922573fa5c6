#pragma once

namespace Engine
{

class RectTransform;

// What an object's layout elements ask for along an axis (0 horizontal, 1 vertical); 0 when none
// has an opinion. The preferred size is never below the minimum.
class LayoutUtility
{
public:
    static float GetMinSize(const RectTransform& rect, int axis);
    static float GetPreferredSize(const RectTransform& rect, int axis);
    static float GetFlexibleSize(const RectTransform& rect, int axis);
};

} // namespace Engine
