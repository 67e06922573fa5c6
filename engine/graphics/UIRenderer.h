#pragma once

#include <cstdint>
#include <vector>

#include "engine/graphics/GlProgram.h"
#include "engine/graphics/RenderStats.h"
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/text/GlyphQuad.h"

namespace Engine
{

class Camera;
class Canvas;
class Graphic;
class Image;
class Text;
class TextureCache;

// The UI pass, after the 3D pass: every visible canvas (world space, camera space, overlay) in
// sorting order, its images and texts in hierarchy order, clipped to the viewports of the scroll
// views they sit in. Geometry of one texture and clip region goes out in one draw call.
class UIRenderer
{
public:
    explicit UIRenderer(TextureCache& textures);
    ~UIRenderer();
    UIRenderer(const UIRenderer&) = delete;
    UIRenderer& operator=(const UIRenderer&) = delete;

    bool IsReady() const { return program.IsValid(); }
    void Render(const std::vector<Canvas*>& canvases, int width, int height, RenderStats& stats);

    // The quads an image is drawn with, in its rectangle's local space (for tests and tools).
    struct Vertex
    {
        float x, y, z;
        float u, v;
        std::uint8_t r, g, b, a;
    };

private:
    struct Batch
    {
        unsigned texture;
        int clip[4]; // x, y, width, height in pixels; width < 0 for none
        std::size_t first;
        std::size_t count;
        int view; // into views
        bool depthTest;
    };
    struct View
    {
        Matrix4x4 viewProjection;
        int viewport[4];
    };

    void AddCanvas(Canvas& canvas, int width, int height, RenderStats& stats);
    void AddImage(const Image& image, const Matrix4x4& toWorld, float alpha);
    void AddText(const Text& text, const Matrix4x4& toWorld, float alpha, float pixelScale,
                 RenderStats& stats);
    void AddTriangle(const Matrix4x4& toWorld, const Vector2 (&p)[3], const Vector2 (&uv)[3],
                     const Color& color);
    void AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, const Color& color,
                 float slant = 0.0f);
    void BeginBatch(unsigned texture);
    bool ClipFor(const Graphic& graphic, int (&clip)[4]) const;
    void UploadAtlas();

    TextureCache& textures;
    GlProgram program;
    int viewProjectionUniform = -1;
    int textureUniform = -1;
    unsigned vertexArray = 0;
    unsigned vertexBuffer = 0;
    unsigned atlasTexture = 0;
    std::uint64_t atlasVersion = 0;
    std::vector<Vertex> vertices;
    std::vector<Batch> batches;
    std::vector<View> views;
    std::vector<Canvas*> sorted;
    std::vector<GlyphQuad> glyphs;
    int currentClip[4] = {0, 0, -1, -1};
    int currentView = 0;
    bool currentDepthTest = false;
    const View* currentViewData = nullptr;
};

} // namespace Engine
