#pragma once

#include <cstddef>

namespace Engine
{

// What the last frame drew.
struct RenderStats
{
    std::size_t drawCalls = 0;
    std::size_t triangles = 0;
    std::size_t objectsDrawn = 0; // mesh instances that passed culling, summed over cameras
    std::size_t objectsCulled = 0;
    std::size_t shadowCasters = 0;
    // Skinned meshes blended anew on the CPU because a blend shape weight changed.
    std::size_t meshesBlended = 0;
    std::size_t probeFaces = 0; // reflection probe faces rendered
    std::size_t uiQuads = 0;
    std::size_t glyphs = 0;
    // Main-thread time spent building the frame (collecting, culling, skinning matrices, sorting,
    // batching, UI geometry and text layout), without the time inside OpenGL calls.
    double buildSeconds = 0.0;

    void Reset() { *this = RenderStats{}; }
};

} // namespace Engine
