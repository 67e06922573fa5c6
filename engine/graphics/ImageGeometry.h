#pragma once

#include <vector>

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector4.h"

namespace Engine
{

class Image;

// The triangles an Image covers in its rectangle: simple (optionally keeping the sprite's aspect),
// sliced (borders kept at their size, the middle stretched), tiled (the sprite repeated at its
// size) or filled in part (horizontally, vertically or radially about a corner, an edge or the
// centre, clockwise or not). Positions are in the rectangle's local space; texture coordinates lie
// inside the sprite's part of the texture.
class ImageGeometry
{
public:
    struct Triangles
    {
        std::vector<Vector2> positions; // three per triangle
        std::vector<Vector2> uvs;
        void Clear()
        {
            positions.clear();
            uvs.clear();
        }
    };

    // spriteSize and border (left, bottom, right, top) in the rectangle's units; uv is the sprite's
    // part of the texture (v counted down from the top, so uv.y is its top edge).
    static void Build(const Image& image, const Rect& rect, const Rect& uv, Vector2 spriteSize,
                      Vector4 border, Triangles& out);

private:
    static void Quad(const Rect& position, const Rect& uv, Triangles& out);
    static void Radial(const Image& image, const Rect& rect, const Rect& uv, Triangles& out);
};

} // namespace Engine
