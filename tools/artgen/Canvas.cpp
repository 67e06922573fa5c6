/*
 * Paints smooth-edged shapes onto an RGBA image held in memory. Each public shape works out its
 * bounding box and a test for whether a point lies inside, and hands both to Fill, the one place
 * that changes pixels after construction. Fill turns the share of samples inside into coverage and
 * blends the paint over what is there, so shapes stack in the order they are called.
 */
#include "tools/artgen/Canvas.h"

#include <algorithm>
#include <cmath>

namespace Artgen
{

Canvas::Canvas(int width, int height)
{
    image.width = width;
    image.height = height;
    // Four zero bytes a pixel, which is fully transparent. The sizes are widened before
    // multiplying so the product is not computed in int.
    image.pixels.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, 0);
}

void Canvas::Fill(float left, float top, float right, float bottom,
                  const std::function<bool(float, float)>& inside, const Paint& paint)
{
    constexpr int SAMPLES = 4;
    // The box is clipped to the image, so shapes may hang over its edges or miss it altogether.
    const int x0 = std::max(0, static_cast<int>(std::floor(left)));
    const int y0 = std::max(0, static_cast<int>(std::floor(top)));
    // An exclusive end, rounded outward: a right edge of 10.2 gives 12, so pixel 11 is the last
    // tried. The spare column costs only samples, as pixels without hits are skipped.
    const int x1 = std::min(image.width, static_cast<int>(std::ceil(right)) + 1);
    const int y1 = std::min(image.height, static_cast<int>(std::ceil(bottom)) + 1);
    for (int y = y0; y < y1; ++y)
    {
        for (int x = x0; x < x1; ++x)
        {
            int hits = 0;
            for (int sy = 0; sy < SAMPLES; ++sy)
            {
                for (int sx = 0; sx < SAMPLES; ++sx)
                {
                    // Samples sit at 0.125, 0.375, 0.625 and 0.875 of the pixel, symmetric about
                    // its centre.
                    const float px = static_cast<float>(x) + (static_cast<float>(sx) + 0.5F) / SAMPLES;
                    const float py = static_cast<float>(y) + (static_cast<float>(sy) + 0.5F) / SAMPLES;
                    hits += inside(px, py) ? 1 : 0;
                }
            }
            if (hits == 0)
                continue;
            // A paint of alpha 0.5 with 8 of 16 samples inside covers 0.25.
            const float coverage = paint.a * static_cast<float>(hits) / (SAMPLES * SAMPLES);
            std::uint8_t* p =
                &image.pixels[(static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                               static_cast<std::size_t>(x)) *
                              4];
            // Straight alpha "over": the new colour weighted by its coverage, the old by what shows.
            const float below = static_cast<float>(p[3]) / 255.0F;
            // Coverage 0.5 over an old alpha of 0.5 gives 0.5 + 0.5 * 0.5 = 0.75.
            const float alpha = coverage + below * (1.0F - coverage);
            const float src[3] = {paint.r, paint.g, paint.b};
            for (int c = 0; c < 3; ++c)
            {
                const float old = static_cast<float>(p[c]) / 255.0F;
                // Dividing by the new alpha brings the weighted sum back to straight colour. White
                // at coverage 0.5 over black of alpha 0.5 gives 0.5 / 0.75, stored as 170. The
                // guard covers a fully transparent paint on an empty pixel, where alpha is 0.
                const float mixed =
                    alpha > 0.0F ? (src[c] * coverage + old * below * (1.0F - coverage)) / alpha : 0.0F;
                p[c] = static_cast<std::uint8_t>(std::lround(std::clamp(mixed, 0.0F, 1.0F) * 255.0F));
            }
            p[3] = static_cast<std::uint8_t>(std::lround(std::clamp(alpha, 0.0F, 1.0F) * 255.0F));
        }
    }
}

void Canvas::RoundedRect(float left, float top, float right, float bottom, float radius, const Paint& paint)
{
    Fill(
        left, top, right, bottom,
        [&](float x, float y)
        {
            if (x < left || x > right || y < top || y > bottom)
                return false;
            // How far the point lies past the rectangle shrunk by the radius, or 0 within it, so
            // only corners feel the circle. With left and top 0 and radius 4, the point (1, 1)
            // gives 3 and 3, and 18 > 16 leaves it out.
            const float dx = std::max({left + radius - x, 0.0F, x - (right - radius)});
            const float dy = std::max({top + radius - y, 0.0F, y - (bottom - radius)});
            return dx * dx + dy * dy <= radius * radius;
        },
        paint);
}

void Canvas::Ellipse(float cx, float cy, float rx, float ry, const Paint& paint)
{
    Fill(
        cx - rx, cy - ry, cx + rx, cy + ry,
        [&](float x, float y)
        {
            const float u = (x - cx) / rx;
            const float v = (y - cy) / ry;
            return u * u + v * v <= 1.0F;
        },
        paint);
}

void Canvas::Ring(float cx, float cy, float outer, float inner, const Paint& paint)
{
    Fill(
        cx - outer, cy - outer, cx + outer, cy + outer,
        [&](float x, float y)
        {
            // A squared distance, compared with squared radii to spare the root; both rims count
            // as inside.
            const float d = (x - cx) * (x - cx) + (y - cy) * (y - cy);
            return d <= outer * outer && d >= inner * inner;
        },
        paint);
}

void Canvas::Polygon(std::span<const Vec2> corners, const Paint& paint)
{
    // The box starts from the first corner, so the span must not be empty.
    float left = corners[0].x;
    float right = left;
    float top = corners[0].y;
    float bottom = top;
    for (const Vec2& c : corners)
    {
        left = std::min(left, c.x);
        right = std::max(right, c.x);
        top = std::min(top, c.y);
        bottom = std::max(bottom, c.y);
    }
    Fill(
        left, top, right, bottom,
        [&](float x, float y)
        {
            // Inside a convex polygon every edge sees the point on the same side.
            bool positive = false;
            bool negative = false;
            for (std::size_t i = 0; i < corners.size(); ++i)
            {
                const Vec2& a = corners[i];
                const Vec2& b = corners[(i + 1) % corners.size()];
                // The sign tells which side of the edge from a to b the point is on. A point
                // exactly on the edge gives 0 and sets neither flag, so borders count as inside.
                const float cross = (b.x - a.x) * (y - a.y) - (b.y - a.y) * (x - a.x);
                positive = positive || cross > 0.0F;
                negative = negative || cross < 0.0F;
            }
            return !(positive && negative);
        },
        paint);
}

void Canvas::Line(float x0, float y0, float x1, float y1, float width, const Paint& paint)
{
    const float half = width * 0.5F;
    Fill(
        std::min(x0, x1) - half, std::min(y0, y1) - half, std::max(x0, x1) + half, std::max(y0, y1) + half,
        [&](float x, float y)
        {
            const float dx = x1 - x0;
            const float dy = y1 - y0;
            // This is the squared length, which makes the quotient below a share of the stroke.
            // From (0, 0) to (10, 0), the point (12, 1) gives 120 / 100, clamped to 1, so its
            // distance is taken from the end point; that rounds the ends. A stroke of no length
            // becomes a dot.
            const float length = dx * dx + dy * dy;
            const float t =
                length > 0.0F ? std::clamp(((x - x0) * dx + (y - y0) * dy) / length, 0.0F, 1.0F) : 0.0F;
            const float ex = x - (x0 + t * dx);
            const float ey = y - (y0 + t * dy);
            return ex * ex + ey * ey <= half * half;
        },
        paint);
}

} // namespace Artgen
