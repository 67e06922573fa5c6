/*
 * Turns an Image's type and fill settings into a triangle list of positions with matching uvs.
 * Build picks the layout and sends rectangular pieces through Quad, while radial fills go to
 * Radial, which makes a fan of triangles about a centre. Both append to the output and keep the
 * two arrays the same length; nothing here clears it, so one Triangles can gather several images.
 * The work is done in a unit square with v upwards, which is then mapped to the rectangle and,
 * with v flipped, to the sprite's uvs.
 */
#include "engine/graphics/ImageGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/ui/Image.h"

namespace Engine
{

namespace
{

// A point of the unit square (0..1 across the rectangle) into the rectangle and the sprite's uvs.
Vector2 At(const Rect& rect, float u, float v)
{
    return Vector2(rect.x + rect.width * u, rect.y + rect.height * v);
}

Vector2 UvAt(const Rect& uv, float u, float v)
{
    // uv.y is the top edge; v = 0 is the bottom of the rectangle.
    return Vector2(uv.x + uv.width * u, uv.y + uv.height * (1.0f - v));
}

// Where a ray from the centre at that angle leaves the unit square.
Vector2 Boundary(const Vector2& centre, float radians)
{
    // Finds the smallest ray length t that reaches a side the ray is heading for. From (0.5, 0.5)
    // at angle 0, dx is 1 and t is 0.5, which gives (1, 0.5). A component close to zero is left
    // out, as dividing by it would blow up.
    const float dx = std::cos(radians), dy = std::sin(radians);
    float t = 1e9f;
    if (dx > 1e-6f)
        t = std::min(t, (1.0f - centre.x) / dx);
    else if (dx < -1e-6f)
        t = std::min(t, -centre.x / dx);
    if (dy > 1e-6f)
        t = std::min(t, (1.0f - centre.y) / dy);
    else if (dy < -1e-6f)
        t = std::min(t, -centre.y / dy);
    // The clamp removes rounding errors that would put the point slightly outside the square.
    return Vector2(std::clamp(centre.x + dx * t, 0.0f, 1.0f), std::clamp(centre.y + dy * t, 0.0f, 1.0f));
}

} // namespace

// The corners run bottom left, top left, top right, bottom right, so both triangles are clockwise
// with y up. The bottom corners take uv.y + uv.height because uv.y is the top edge.
void ImageGeometry::Quad(const Rect& position, const Rect& uv, Triangles& out)
{
    const Vector2 p0(position.x, position.y), p1(position.x, position.y + position.height),
        p2(position.x + position.width, position.y + position.height),
        p3(position.x + position.width, position.y);
    const Vector2 t0(uv.x, uv.y + uv.height), t1(uv.x, uv.y), t2(uv.x + uv.width, uv.y),
        t3(uv.x + uv.width, uv.y + uv.height);
    out.positions.insert(out.positions.end(), {p0, p1, p2, p0, p2, p3});
    out.uvs.insert(out.uvs.end(), {t0, t1, t2, t0, t2, t3});
}

void ImageGeometry::Build(const Image& image, const Rect& rect, const Rect& uv, Vector2 spriteSize,
                          Vector4 border, Triangles& out)
{
    switch (image.type)
    {
    case Image::Type::Sliced:
    {
        // Without borders there is nothing to slice, and the code after the switch draws one
        // stretched quad.
        if (border.x + border.z <= 0.0f && border.y + border.w <= 0.0f)
            break;
        // Borders shrink together when the rectangle is smaller than both borders.
        const float scaleX = border.x + border.z > rect.width ? rect.width / (border.x + border.z) : 1.0f;
        // With a height of 30 and borders of 20 and 20 the scale is 0.75: each border becomes 15
        // high and the middle row vanishes.
        const float scaleY = border.y + border.w > rect.height ? rect.height / (border.y + border.w) : 1.0f;
        const float xs[4] = {rect.x, rect.x + border.x * scaleX, rect.x + rect.width - border.z * scaleX,
                             rect.x + rect.width};
        const float ys[4] = {rect.y, rect.y + border.y * scaleY, rect.y + rect.height - border.w * scaleY,
                             rect.y + rect.height};
        // A size of 1 stands in for a missing sprite size to avoid dividing by zero.
        const float sw = spriteSize.x > 0 ? spriteSize.x : 1.0f, sh = spriteSize.y > 0 ? spriteSize.y : 1.0f;
        // The cuts in the texture use the unscaled borders, so a shrunken border still shows its
        // whole part of the sprite. A left border of 10 on a sprite 40 wide cuts at 0.25.
        const float us[4] = {0.0f, border.x / sw, 1.0f - border.z / sw, 1.0f};
        const float vs[4] = {0.0f, border.y / sh, 1.0f - border.w / sh, 1.0f};
        for (int row = 0; row < 3; ++row)
        {
            for (int column = 0; column < 3; ++column)
            {
                // Skips cells without area, such as those of a zero border or of a middle squeezed
                // away.
                if (xs[column + 1] <= xs[column] || ys[row + 1] <= ys[row])
                    continue;
                // The top edge of a cell is its higher v, hence row + 1 here and row for the
                // bottom.
                const Vector2 top = UvAt(uv, us[column], vs[row + 1]);
                const Vector2 bottom = UvAt(uv, us[column + 1], vs[row]);
                Quad(Rect::MinMax(xs[column], ys[row], xs[column + 1], ys[row + 1]),
                     Rect(top.x, top.y, bottom.x - top.x, bottom.y - top.y), out);
            }
        }
        return;
    }
    case Image::Type::Tiled:
    {
        // A zero tile size would keep the loops below from advancing, so such a sprite is drawn as
        // one quad.
        if (spriteSize.x <= 0.0f || spriteSize.y <= 0.0f)
            break;
        // Bounded so a tiny sprite on a huge rectangle cannot flood the frame.
        const float tileW = std::max(spriteSize.x, rect.width / 64.0f);
        // A sprite 10 high on a rectangle 6400 high gets tiles of 100, which makes 64 rows instead
        // of 640.
        const float tileH = std::max(spriteSize.y, rect.height / 64.0f);
        // The small margin stops accumulated rounding from adding a sliver of a tile at the far
        // edge.
        for (float y = rect.y; y < rect.y + rect.height - 1e-3f; y += tileH)
        {
            for (float x = rect.x; x < rect.x + rect.width - 1e-3f; x += tileW)
            {
                // The last tile of a row or column is cut rather than squeezed, and its uvs are
                // cut by the same fraction. With tiles 32 wide on a width of 80, the third is 16
                // wide and shows the left half of the sprite.
                const float w = std::min(tileW, rect.x + rect.width - x),
                            h = std::min(tileH, rect.y + rect.height - y);
                const Vector2 top = UvAt(uv, 0.0f, h / tileH);
                const Vector2 bottom = UvAt(uv, w / tileW, 0.0f);
                Quad(Rect(x, y, w, h), Rect(top.x, top.y, bottom.x - top.x, bottom.y - top.y), out);
            }
        }
        return;
    }
    case Image::Type::Filled:
    {
        const float amount = image.GetFillAmount();
        if (amount <= 0.0f)
            return;
        if (image.fillMethod == Image::FillMethod::Horizontal ||
            image.fillMethod == Image::FillMethod::Vertical)
        {
            const bool horizontal = image.fillMethod == Image::FillMethod::Horizontal;
            const bool fromEnd = image.fillOrigin == 1;
            // Only one of the four limits moves. A horizontal amount of 0.25 gives u 0 to 0.25
            // from the left, or 0.75 to 1 when fillOrigin is 1.
            float u0 = 0.0f, u1 = 1.0f, v0 = 0.0f, v1 = 1.0f;
            if (horizontal)
                (fromEnd ? u0 : u1) = fromEnd ? 1.0f - amount : amount;
            else
                (fromEnd ? v0 : v1) = fromEnd ? 1.0f - amount : amount;
            const Vector2 low = At(rect, u0, v0), high = At(rect, u1, v1);
            // The uvs use the same limits as the positions, so the fill uncovers the sprite
            // without stretching it.
            const Vector2 top = UvAt(uv, u0, v1), bottom = UvAt(uv, u1, v0);
            Quad(Rect::MinMax(low.x, low.y, high.x, high.y),
                 Rect(top.x, top.y, bottom.x - top.x, bottom.y - top.y), out);
            return;
        }
        Radial(image, rect, uv, out);
        return;
    }
    case Image::Type::Simple:
        break;
    }
    // Simple images arrive here, as do sliced ones without borders and tiled ones without a sprite
    // size; only the simple ones can keep their aspect.
    Rect shown = rect;
    if (image.type == Image::Type::Simple && image.preserveAspect && spriteSize.x > 0 && spriteSize.y > 0 &&
        rect.width > 0 && rect.height > 0)
    {
        // The sprite is fitted inside and centred. A square sprite in a 200 by 100 rectangle
        // becomes 100 wide and moves 50 to the right.
        const float aspect = spriteSize.x / spriteSize.y;
        if (rect.width / rect.height > aspect)
        {
            const float w = rect.height * aspect;
            shown = Rect(rect.x + (rect.width - w) * 0.5f, rect.y, w, rect.height);
        }
        else
        {
            const float h = rect.width / aspect;
            shown = Rect(rect.x, rect.y + (rect.height - h) * 0.5f, rect.width, h);
        }
    }
    Quad(shown, uv, out);
}

// Collects the angles at which the outline needs a point, sorts them, and joins each neighbouring
// pair to the centre with one triangle. Angles are in degrees, with 0 to the right and 90 up.
void ImageGeometry::Radial(const Image& image, const Rect& rect, const Rect& uv, Triangles& out)
{
    // Centre of the fan in the unit square, the angle a clockwise fill starts at, and the sweep.
    Vector2 centre(0.5f, 0.5f);
    float start = -90.0f;
    float sweep = 360.0f;
    // The origin indexes four-entry tables below, so values outside 0 to 3 are brought into range.
    const int origin = std::clamp(image.fillOrigin, 0, 3);
    if (image.fillMethod == Image::FillMethod::Radial90)
    {
        // Origins run clockwise from the bottom left corner. Origin 0 starts at 90, straight up,
        // and a clockwise quarter turn ends at 0, along the bottom edge.
        static const Vector2 corners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
        static const float starts[4] = {90.0f, 0.0f, -90.0f, 180.0f};
        centre = corners[origin];
        start = starts[origin];
        sweep = 90.0f;
    }
    else if (image.fillMethod == Image::FillMethod::Radial180)
    {
        // The centres are the middles of the bottom, left, top and right edges. From the bottom
        // one, a clockwise half turn starts at 180 and passes through up to 0.
        static const Vector2 edges[4] = {{0.5f, 0}, {0, 0.5f}, {0.5f, 1}, {1, 0.5f}};
        static const float starts[4] = {180.0f, 90.0f, 0.0f, -90.0f};
        centre = edges[origin];
        start = starts[origin];
        sweep = 180.0f;
    }
    else
    {
        // The centre stays in the middle and the origin only picks the starting side: bottom,
        // right, top or left.
        static const float starts[4] = {-90.0f, 0.0f, 90.0f, 180.0f};
        start = starts[origin];
    }
    const float amount = image.GetFillAmount();
    const float filled = sweep * amount;
    // Clockwise turns to smaller angles; counter-clockwise fills from the other end upwards.
    const float from = image.fillClockwise ? start : start - sweep;
    // For a quarter from the bottom left corner, clockwise runs from 90 downwards, and
    // counter-clockwise from 90 - 90 = 0 upwards.
    const float direction = image.fillClockwise ? -1.0f : 1.0f;
    std::vector<float> angles;
    // A full turn gives 61 step angles and at most 4 corners, which fits without growing.
    angles.reserve(80);
    // Steps are at most 6 degrees: 90 filled degrees make 15 steps. The entries are offsets from
    // the starting angle, not absolute angles, so they ascend for both directions.
    const int steps = std::max(1, static_cast<int>(std::ceil(filled / 6.0f)));
    for (int i = 0; i <= steps; ++i)
        angles.push_back(static_cast<float>(i) * filled / static_cast<float>(steps));
    // The square's corners as seen from the centre, so its edges stay straight.
    static const Vector2 squareCorners[4] = {{0, 0}, {0, 1}, {1, 1}, {1, 0}};
    for (const Vector2& corner : squareCorners)
    {
        const Vector2 d = corner - centre;
        // In a quarter fill the centre is itself a corner and has no direction from there.
        if (d.x * d.x + d.y * d.y < 1e-8f)
            continue;
        float angle = std::atan2(d.y, d.x) * 180.0f / std::numbers::pi_v<float>;
        float offset = (angle - from) * direction;
        // Brings the offset into 0 to 360: -90 becomes 270. The second fmod is needed because the
        // first keeps the sign of its input.
        offset = std::fmod(std::fmod(offset, 360.0f) + 360.0f, 360.0f);
        // The ends are already in the list, so only corners strictly between them are added.
        if (offset > 0.0f && offset < filled)
            angles.push_back(offset);
    }
    std::sort(angles.begin(), angles.end());
    const Vector2 centrePosition = At(rect, centre.x, centre.y), centreUv = UvAt(uv, centre.x, centre.y);
    const float toRadians = std::numbers::pi_v<float> / 180.0f;
    for (std::size_t i = 0; i + 1 < angles.size(); ++i)
    {
        // A corner that falls on a step angle would make a triangle without area.
        if (angles[i + 1] - angles[i] < 1e-4f)
            continue;
        // Turns the offsets back into absolute angles. As b lies further along the fill than a,
        // the winding of the triangles follows the fill direction.
        const Vector2 a = Boundary(centre, (from + direction * angles[i]) * toRadians);
        const Vector2 b = Boundary(centre, (from + direction * angles[i + 1]) * toRadians);
        out.positions.insert(out.positions.end(), {centrePosition, At(rect, a.x, a.y), At(rect, b.x, b.y)});
        out.uvs.insert(out.uvs.end(), {centreUv, UvAt(uv, a.x, a.y), UvAt(uv, b.x, b.y)});
    }
}

} // namespace Engine
