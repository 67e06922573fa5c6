#pragma once

#include <cstdint>

namespace Engine
{

class RectTransform;

// Change counters the UI caches compare against: anything that can change which graphics a canvas
// shows, or in which order, bumps the hierarchy version, so the ordered graphic lists are rebuilt
// on next use instead of being patched piecemeal.
class UIRegistry
{
public:
    // Of the world running on the calling thread.
    static std::uint64_t HierarchyVersion();
    static void BumpHierarchy();
};

} // namespace Engine
