#pragma once

namespace Engine
{

class RectTransform;

// Runs layout: children's wishes are gathered bottom up, then sizes and positions are set top
// down, first horizontally, then vertically (heights may depend on widths, as wrapped text does).
// Changes mark the outermost layout above them; the UI system rebuilds what is marked in its
// frame step, and ForceRebuildLayoutImmediate does it at once. What is marked belongs to the
// world running on the calling thread.
class LayoutRebuilder
{
public:
    static void ForceRebuildLayoutImmediate(RectTransform& root);
    static void MarkLayoutForRebuild(RectTransform& rect);
    static void ProcessPending();
    static void ClearPending();
    static bool IsRebuilding();
};

} // namespace Engine
