/*
 * Turns the visible canvases into one list of world-space triangles per frame and draws it in as
 * few calls as the paint order allows. Render sorts the canvases, and AddCanvas picks a view for
 * each and walks its graphics, which AddImage and AddText turn into vertices. These steps share
 * the current view, clip and depth flag, so those must be set before BeginBatch copies them into a
 * batch and before ClipFor projects through the view. OpenGL drawing starts only after all
 * geometry is built, when the glyph atlas is refreshed, the vertices go up in one buffer and the
 * batches are replayed in order.
 */
#include "engine/graphics/UIRenderer.h"

#include <epoxy/gl.h>

#include <algorithm>
#include <chrono>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/graphics/GlMatrix.h"
#include "engine/graphics/ImageGeometry.h"
#include "engine/graphics/Shaders.h"
#include "engine/graphics/TextureCache.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/text/FontLibrary.h"
#include "engine/text/TextLayout.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine
{

namespace
{

// Clamps before scaling, so colours above 1 saturate instead of wrapping in the byte. For example
// 0.5 gives 127.5, which lround takes to 128.
std::uint8_t Channel(float value)
{
    return static_cast<std::uint8_t>(std::lround(std::clamp(value, 0.0f, 1.0f) * 255.0f));
}

// Tie-breaker for canvases of equal sorting order: a lower rank is painted earlier and so ends up
// underneath.
int ModeRank(RenderMode mode)
{
    return mode == RenderMode::WorldSpace ? 0 : mode == RenderMode::ScreenSpaceCamera ? 1 : 2;
}

// Maps pixels with the origin at the bottom left to clip space: at width 1920, x = 0 gives -1, x =
// 960 gives 0 and x = 1920 gives 1. Depth is only scaled down, so z between -10000 and 10000 stays
// inside the clip volume.
Matrix4x4 ScreenProjection(int width, int height)
{
    Matrix4x4 m = Matrix4x4::Identity();
    m(0, 0) = 2.0f / static_cast<float>(width);
    m(1, 1) = 2.0f / static_cast<float>(height);
    m(2, 2) = -1.0f / 10000.0f;
    m(0, 3) = -1.0f;
    m(1, 3) = -1.0f;
    return m;
}

// Thread-local scratch for image triangles; drawing allocates nothing once it has grown.
ImageGeometry::Triangles& Scratch()
{
    static ImageGeometry::Triangles triangles;
    return triangles;
}

} // namespace

UIRenderer::UIRenderer(TextureCache& textures) : textures(textures)
{
    // On failure every GL name stays 0 and IsReady keeps Render from drawing; the destructor still
    // works, since GL ignores deletes of name 0.
    if (!program.Build("ui", Shaders::UI_VERTEX, Shaders::UI_FRAGMENT))
        return;
    viewProjectionUniform = program.Uniform("uViewProjection");
    textureUniform = program.Uniform("uTexture");
    glGenVertexArrays(1, &vertexArray);
    glBindVertexArray(vertexArray);
    glGenBuffers(1, &vertexBuffer);
    // The buffer must be bound before the attribute pointers are set, because each pointer records
    // the array buffer bound at that moment into the vertex array.
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    const GLsizei stride = sizeof(Vertex);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, x)));
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, u)));
    glEnableVertexAttribArray(2);
    // GL_TRUE normalises the bytes, so the shader sees 0 to 255 as 0.0 to 1.0, undoing the scaling
    // in Channel.
    glVertexAttribPointer(2, 4, GL_UNSIGNED_BYTE, GL_TRUE, stride,
                          reinterpret_cast<const void*>(offsetof(Vertex, r)));
    glBindVertexArray(0);

    glGenTextures(1, &atlasTexture);
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // The default minifying filter expects mipmaps; the atlas uploads only level 0, so without a
    // plain filter the texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Coverage in red reads as white with that alpha, so glyphs take the vertex colour.
    const GLint swizzle[4] = {GL_ONE, GL_ONE, GL_ONE, GL_RED};
    glTexParameteriv(GL_TEXTURE_2D, GL_TEXTURE_SWIZZLE_RGBA, swizzle);
}

// Needs the GL context to be current still. The texture cache is only referenced, so its textures
// are not touched here.
UIRenderer::~UIRenderer()
{
    glDeleteTextures(1, &atlasTexture);
    glDeleteBuffers(1, &vertexBuffer);
    glDeleteVertexArrays(1, &vertexArray);
}

// Copies the whole atlas to the GPU, but only when its version differs from the last one uploaded,
// so frames that add no glyphs cost one comparison.
void UIRenderer::UploadAtlas()
{
    GlyphAtlas& atlas = FontLibrary::Get().Atlas();
    if (atlas.Version() == atlasVersion)
        return;
    glBindTexture(GL_TEXTURE_2D, atlasTexture);
    // Pixels are single bytes in tightly packed rows; the default alignment of 4 would expect
    // padding after rows whose length is not a multiple of four.
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    // Version 0 stands for nothing uploaded yet: the first upload allocates the storage, later
    // ones overwrite it in place.
    if (atlasVersion == 0)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, GlyphAtlas::SIZE, GlyphAtlas::SIZE, 0, GL_RED, GL_UNSIGNED_BYTE,
                     atlas.Pixels().data());
    else
        glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, GlyphAtlas::SIZE, GlyphAtlas::SIZE, GL_RED, GL_UNSIGNED_BYTE,
                        atlas.Pixels().data());
    atlasVersion = atlas.Version();
}

// Makes the last batch one that the coming vertices may join. Only the last is considered, because
// blending depends on paint order: textures A, A, B make two batches, but A, B, A make three. The
// depth flag needs no comparison, since it is set together with the view and each canvas gets its
// own view.
void UIRenderer::BeginBatch(unsigned texture)
{
    if (!batches.empty())
    {
        const Batch& last = batches.back();
        if (last.texture == texture && last.view == currentView &&
            std::equal(last.clip, last.clip + 4, currentClip))
            return;
        // A graphic that started a batch but produced no triangles leaves nothing to draw, so its
        // batch is replaced.
        if (last.count == 0)
            batches.pop_back();
    }
    Batch batch{};
    batch.texture = texture;
    std::copy(currentClip, currentClip + 4, batch.clip);
    // Batches cover consecutive runs of the shared vertex list, so a start and a count are enough
    // to draw one.
    batch.first = vertices.size();
    batch.view = currentView;
    batch.depthTest = currentDepthTest;
    batches.push_back(batch);
}

// Moves the points to world space on the CPU, which lets graphics with different transforms share
// a draw call. BeginBatch must have run first, as the count goes to the last batch.
void UIRenderer::AddTriangle(const Matrix4x4& toWorld, const Vector2 (&p)[3], const Vector2 (&uv)[3],
                             const Color& color)
{
    for (int i = 0; i < 3; ++i)
    {
        const Vector3 world = toWorld.MultiplyPoint3x4(Vector3(p[i].x, p[i].y, 0.0f));
        vertices.push_back(Vertex{world.x, world.y, world.z, uv[i].x, uv[i].y, Channel(color.r),
                                  Channel(color.g), Channel(color.b), Channel(color.a)});
    }
    batches.back().count += 3;
}

void UIRenderer::AddQuad(const Matrix4x4& toWorld, const Rect& position, const Rect& uv, const Color& color,
                         float slant)
{
    // Corners run bottom left, top left, top right, bottom right. The slant shifts only the top
    // two, leaning the quad sideways while its base stays put.
    const Vector2 p0(position.x, position.y), p1(position.x + slant, position.y + position.height),
        p2(position.x + position.width + slant, position.y + position.height),
        p3(position.x + position.width, position.y);
    // v counts from the top of the texture while y counts upwards, so the bottom corners take the
    // larger v.
    const Vector2 t0(uv.x, uv.y + uv.height), t1(uv.x, uv.y), t2(uv.x + uv.width, uv.y),
        t3(uv.x + uv.width, uv.y + uv.height);
    AddTriangle(toWorld, {p0, p1, p2}, {t0, t1, t2}, color);
    AddTriangle(toWorld, {p0, p2, p3}, {t0, t2, t3}, color);
}

// Intersects the viewports of the enabled scroll views above the graphic and writes the result in
// window pixels. A width of -1 means no clipping, and false means nothing can be visible, so the
// caller skips the graphic. It reads currentViewData, which AddCanvas must have set.
bool UIRenderer::ClipFor(const Graphic& graphic, int (&clip)[4]) const
{
    clip[0] = clip[1] = 0;
    clip[2] = clip[3] = -1;
    bool clipped = false;
    float minX = 0, minY = 0, maxX = 0, maxY = 0;
    // Starts at the parent, so a scroll view on the graphic's own object does not clip it.
    for (const Transform* at = graphic.GetTransform().GetParent(); at != nullptr; at = at->GetParent())
    {
        const ScrollRect* scroll = at->GetGameObject().GetComponent<ScrollRect>();
        if (scroll == nullptr || !scroll->IsEnabled())
            continue;
        const RectTransform* viewport = scroll->viewport.Get();
        // Without an explicit viewport, the scroll view's own rectangle does the clipping.
        if (viewport == nullptr)
            viewport = dynamic_cast<const RectTransform*>(at);
        if (viewport == nullptr)
            continue;
        // Inverted limits, so the first corner replaces all four. The result is an upright
        // bounding box; a rotated viewport therefore clips to the box around it, not to its
        // slanted edges.
        float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
        for (const Vector3& corner : viewport->GetWorldCorners())
        {
            Vector4 clipSpace = currentViewData->viewProjection * Vector4(corner, 1.0f);
            // Corners at or behind the camera plane would divide by zero or flip sides; the tiny
            // positive w pushes them far out in their own direction instead.
            if (clipSpace.w <= 1e-6f)
                clipSpace.w = 1e-6f;
            const int* vp = currentViewData->viewport;
            const float sx = vp[0] + (clipSpace.x / clipSpace.w * 0.5f + 0.5f) * static_cast<float>(vp[2]);
            const float sy = vp[1] + (clipSpace.y / clipSpace.w * 0.5f + 0.5f) * static_cast<float>(vp[3]);
            x0 = std::min(x0, sx);
            y0 = std::min(y0, sy);
            x1 = std::max(x1, sx);
            y1 = std::max(y1, sy);
        }
        if (!clipped)
        {
            minX = x0, minY = y0, maxX = x1, maxY = y1;
            clipped = true;
        }
        else
        {
            // Nested scroll views keep only their overlap: x from 100 to 300 and x from 200 to 500
            // leave 200 to 300.
            minX = std::max(minX, x0), minY = std::max(minY, y0), maxX = std::min(maxX, x1),
            maxY = std::min(maxY, y1);
        }
    }
    if (!clipped)
        return true;
    // Rounds outwards so partly covered edge pixels are kept: 10.4 to 20.2 becomes x = 10 with
    // width 21 - 10 = 11. Viewports that do not overlap would give a negative size, which is
    // raised to 0 so it cannot be mistaken for the -1 of no clipping.
    clip[0] = static_cast<int>(std::floor(minX));
    clip[1] = static_cast<int>(std::floor(minY));
    clip[2] = std::max(0, static_cast<int>(std::ceil(maxX)) - clip[0]);
    clip[3] = std::max(0, static_cast<int>(std::ceil(maxY)) - clip[1]);
    return clip[2] > 0 && clip[3] > 0;
}

// A runtime texture takes precedence over a sprite, and with neither the white texture leaves just
// the draw colour.
void UIRenderer::AddImage(const Image& image, const Matrix4x4& toWorld, float alpha)
{
    const RectTransform* rectTransform = image.GetRectTransform();
    const Rect rect = rectTransform->GetRect();
    const Sprite* sprite = image.sprite.Get();
    unsigned texture = textures.White();
    Rect uv(0.0f, 0.0f, 1.0f, 1.0f);
    Vector2 spriteSize = Vector2::Zero();
    Vector4 border;
    if (image.texture != nullptr)
    {
        texture = textures.Get(image.texture);
        spriteSize =
            Vector2(static_cast<float>(image.texture->Width()), static_cast<float>(image.texture->Height()));
    }
    else if (sprite != nullptr)
    {
        std::shared_ptr<const ImageData> picture = Assets::LoadImage(sprite->texturePath);
        texture = textures.Get(picture);
        const float w = static_cast<float>(picture->width), h = static_cast<float>(picture->height);
        Rect pixels = sprite->rect;
        // An empty rectangle means the whole picture. The placeholder is also shown whole, because
        // the sprite's rectangle was meant for a different image.
        if (pixels.width <= 0.0f || pixels.height <= 0.0f ||
            picture.get() == Assets::PlaceholderImage().get())
            pixels = Rect(0.0f, 0.0f, w, h);
        // The sprite's rectangle counts from the image's bottom-left; v from its top.
        uv = Rect(pixels.x / w, 1.0f - (pixels.y + pixels.height) / h, pixels.width / w, pixels.height / h);
        // Converts sprite pixels to canvas units: with a reference of 100 and a sprite at 50
        // pixels per unit, each pixel spans 2 units, so a 30 by 40 sprite measures 60 by 80.
        // Borders scale alike.
        const float unitsPerPixel = sprite->pixelsPerUnit > 0.0f && image.GetCanvas() != nullptr
                                        ? image.GetCanvas()->referencePixelsPerUnit / sprite->pixelsPerUnit
                                        : 1.0f;
        spriteSize = pixels.Size() * unitsPerPixel;
        border = Vector4(sprite->border.x * unitsPerPixel, sprite->border.y * unitsPerPixel,
                         sprite->border.z * unitsPerPixel, sprite->border.w * unitsPerPixel);
    }
    Color color = image.GetDrawColor();
    color.a *= alpha;
    // Leaves before BeginBatch, so an invisible image does not split the batch around it.
    if (color.a <= 0.0f)
        return;
    ImageGeometry::Triangles& triangles = Scratch();
    triangles.Clear();
    ImageGeometry::Build(image, rect, uv, spriteSize, border, triangles);
    BeginBatch(texture);
    for (std::size_t i = 0; i + 2 < triangles.positions.size(); i += 3)
    {
        AddTriangle(toWorld, {triangles.positions[i], triangles.positions[i + 1], triangles.positions[i + 2]},
                    {triangles.uvs[i], triangles.uvs[i + 1], triangles.uvs[i + 2]}, color);
    }
}

// Lays the text out for its rectangle's size and adds one quad per glyph, all from the atlas
// texture, so neighbouring texts with the same clip share a draw call.
void UIRenderer::AddText(const Text& text, const Matrix4x4& toWorld, float alpha, float pixelScale,
                         RenderStats& stats)
{
    const Rect rect = text.GetRectTransform()->GetRect();
    glyphs.clear();
    TextLayout::Layout(text, rect.Size(), pixelScale, glyphs);
    if (glyphs.empty())
        return;
    BeginBatch(atlasTexture);
    const float tint = text.GetTint().a * alpha;
    const Color tintColor = text.GetTint();
    for (const GlyphQuad& glyph : glyphs)
    {
        Color color(glyph.color.r * tintColor.r, glyph.color.g * tintColor.g, glyph.color.b * tintColor.b,
                    glyph.color.a * tint);
        // Glyph positions are relative to the rectangle's corner, so its x and y are added to
        // reach the local space that toWorld expects.
        AddQuad(toWorld, Rect(rect.x + glyph.x0, rect.y + glyph.y0, glyph.x1 - glyph.x0, glyph.y1 - glyph.y0),
                Rect(glyph.u0, glyph.v0, glyph.u1 - glyph.u0, glyph.v1 - glyph.v0), color, glyph.slant);
    }
    stats.glyphs += glyphs.size();
}

// Chooses the view for one canvas, then appends its graphics in the canvas's order. A camera-space
// canvas without a camera falls back to the plain pixel projection; a world-space one without a
// camera is not drawn.
void UIRenderer::AddCanvas(Canvas& canvas, int width, int height, RenderStats& stats)
{
    const RenderMode mode = canvas.GetEffectiveRenderMode();
    Camera* camera = nullptr;
    if (mode == RenderMode::ScreenSpaceCamera)
        camera = canvas.GetRootCanvas()->worldCamera.Get();
    else if (mode == RenderMode::WorldSpace)
        camera = canvas.GetEventCamera() != nullptr ? canvas.GetEventCamera() : Camera::Main();
    if (mode == RenderMode::WorldSpace && camera == nullptr)
        return;
    View view{};
    if (camera == nullptr)
    {
        view.viewProjection = ScreenProjection(width, height);
        view.viewport[0] = 0;
        view.viewport[1] = 0;
        view.viewport[2] = width;
        view.viewport[3] = height;
    }
    else
    {
        view.viewProjection = camera->ProjectionMatrix() * camera->WorldToCameraMatrix();
        const Rect& f = camera->rect;
        // The camera's rectangle is a fraction of the window: x = 0.5 at width 1920 starts the
        // viewport at pixel 960.
        view.viewport[0] = static_cast<int>(std::lround(f.x * static_cast<float>(width)));
        view.viewport[1] = static_cast<int>(std::lround(f.y * static_cast<float>(height)));
        view.viewport[2] = static_cast<int>(std::lround(f.width * static_cast<float>(width)));
        view.viewport[3] = static_cast<int>(std::lround(f.height * static_cast<float>(height)));
    }
    views.push_back(view);
    currentView = static_cast<int>(views.size() - 1);
    currentViewData = &views.back();
    // Only world-space canvases can be hidden by the scene's depth; the screen-space modes paint
    // over it.
    currentDepthTest = mode == RenderMode::WorldSpace;
    const float pixelScale = mode == RenderMode::WorldSpace ? 1.0f : canvas.GetRootCanvas()->GetScaleFactor();

    for (const Canvas::Entry& entry : canvas.OrderedGraphics())
    {
        Graphic* graphic = entry.graphic;
        if (graphic == nullptr || !graphic->IsActiveAndEnabled() || graphic->GetRectTransform() == nullptr)
            continue;
        // Fills currentClip, which BeginBatch copies, so it has to run before the graphic adds
        // geometry.
        if (!ClipFor(*graphic, currentClip))
            continue;
        const float alpha = entry.group != nullptr ? entry.group->EffectiveAlpha() : 1.0f;
        if (alpha <= 0.0f)
            continue;
        const Matrix4x4& toWorld = graphic->GetTransform().LocalToWorldMatrix();
        const std::size_t before = vertices.size();
        if (const auto* image = dynamic_cast<const Image*>(graphic))
            AddImage(*image, toWorld, alpha);
        else if (const auto* text = dynamic_cast<const Text*>(graphic))
            AddText(*text, toWorld, alpha, pixelScale, stats);
        // Six vertices make a quad; the division rounds down when an image's triangles do not pair
        // up.
        stats.uiQuads += (vertices.size() - before) / 6;
    }
    currentClip[0] = currentClip[1] = 0;
    currentClip[2] = currentClip[3] = -1;
}

// Builds and draws one frame. Stats are added to rather than reset, so the caller decides what
// span they cover.
void UIRenderer::Render(const std::vector<Canvas*>& canvases, int width, int height, RenderStats& stats)
{
    if (!IsReady() || width <= 0 || height <= 0)
        return;
    vertices.clear();
    batches.clear();
    views.clear();
    // Each canvas adds at most one view, so the list does not reallocate while currentViewData
    // points into it.
    views.reserve(canvases.size() + 1);
    sorted.clear();
    for (Canvas* canvas : canvases)
    {
        if (canvas != nullptr && canvas->IsVisible())
            sorted.push_back(canvas);
    }
    // Sorting order first; at equal orders world-space canvases go under camera-space ones and those
    // under overlays, and a root goes under the canvases nested in it.
    auto before = [](Canvas* a, Canvas* b)
    {
        const int oa = a->GetEffectiveSortingOrder(), ob = b->GetEffectiveSortingOrder();
        if (oa != ob)
            return oa < ob;
        const int ma = ModeRank(a->GetEffectiveRenderMode()), mb = ModeRank(b->GetEffectiveRenderMode());
        if (ma != mb)
            return ma < mb;
        return a->IsRootCanvas() && !b->IsRootCanvas();
    };
    // An insertion sort: stable, and a handful of canvases needs no buffer.
    for (std::size_t i = 1; i < sorted.size(); ++i)
    {
        // The strict comparison stops at equal canvases, so ties keep the order in which the
        // caller listed them.
        for (std::size_t j = i; j > 0 && before(sorted[j], sorted[j - 1]); --j)
            std::swap(sorted[j], sorted[j - 1]);
    }
    const auto buildStart = std::chrono::steady_clock::now();
    for (Canvas* canvas : sorted)
        AddCanvas(*canvas, width, height, stats);
    stats.buildSeconds +=
        std::chrono::duration<double>(std::chrono::steady_clock::now() - buildStart).count();
    if (vertices.empty())
        return;
    // Comes after all text is laid out, so glyphs the layout added to the atlas are on the GPU
    // before drawing.
    UploadAtlas();

    program.Use();
    glUniform1i(textureUniform, 0);
    glActiveTexture(GL_TEXTURE0);
    glBindVertexArray(vertexArray);
    glBindBuffer(GL_ARRAY_BUFFER, vertexBuffer);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(vertices.size() * sizeof(Vertex)), vertices.data(),
                 GL_STREAM_DRAW);
    // Canvases can be seen from behind or mirrored by a negative scale, which reverses the winding
    // of their triangles.
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    // Alpha has its own factors so that coverage accumulates: 0.5 drawn over 0.5 gives 0.5 + 0.5 *
    // 0.5 = 0.75.
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Depth is tested but not written; otherwise graphics in the same plane could reject those
    // painted after them.
    glDepthMask(GL_FALSE);
    // No batch has view -1, so the first one drawn always sets the matrix and viewport.
    int boundView = -1;
    for (const Batch& batch : batches)
    {
        if (batch.count == 0)
            continue;
        if (batch.view != boundView)
        {
            boundView = batch.view;
            const View& view = views[batch.view];
            float matrix[16];
            ToColumnMajor(view.viewProjection, matrix);
            glUniformMatrix4fv(viewProjectionUniform, 1, GL_FALSE, matrix);
            glViewport(view.viewport[0], view.viewport[1], view.viewport[2], view.viewport[3]);
        }
        if (batch.depthTest)
            glEnable(GL_DEPTH_TEST);
        else
            glDisable(GL_DEPTH_TEST);
        // The scissor takes window pixels from the bottom left, the same space ClipFor writes, so
        // it is independent of the batch's viewport.
        if (batch.clip[2] >= 0)
        {
            glEnable(GL_SCISSOR_TEST);
            glScissor(batch.clip[0], batch.clip[1], batch.clip[2], batch.clip[3]);
        }
        else
        {
            glDisable(GL_SCISSOR_TEST);
        }
        glBindTexture(GL_TEXTURE_2D, batch.texture);
        glDrawArrays(GL_TRIANGLES, static_cast<GLint>(batch.first), static_cast<GLsizei>(batch.count));
        ++stats.drawCalls;
    }
    // Puts back depth writes and the full-window viewport and switches off what this pass enabled,
    // so a later pass does not inherit the last batch's scissor or view.
    glDisable(GL_SCISSOR_TEST);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
    glViewport(0, 0, width, height);
}

} // namespace Engine
