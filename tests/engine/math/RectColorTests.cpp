/*
 * Pins the edge rules of rectangles, whose size may be negative, and the clamping and
 * per-component arithmetic of colours.
 */
#include <gtest/gtest.h>

#include "engine/math/Color.h"
#include "engine/math/Rect.h"

namespace Engine
{
namespace
{

TEST(RectContains, LowerEdgesInsideUpperEdgesOutside)
{
    const Rect r{0, 0, 10, 5};
    const std::pair<Vector2, bool> cases[] = {
        {{0, 0}, true},   {{5, 2}, true},  {{9.99F, 4.99F}, true},
        {{10, 2}, false}, {{5, 5}, false}, {{-0.01F, 2}, false},
    };
    for (const auto& [point, inside] : cases)
    {
        EXPECT_EQ(r.Contains(point), inside) << point.x << ", " << point.y;
    }
    // A negative size extends the other way from the corner.
    const Rect flipped{10, 5, -10, -5};
    // Corner (10, 5) plus size (-10, -5) reaches (0, 0), which becomes the minimum, while the
    // given corner becomes the maximum.
    EXPECT_EQ(flipped.Min(), Vector2(0, 0));
    EXPECT_EQ(flipped.Max(), Vector2(10, 5));
    EXPECT_TRUE(flipped.Contains({5, 2}));
    EXPECT_EQ(r.Center(), Vector2(5, 2.5F));
}

TEST(RectOverlaps, InteriorsMustIntersect)
{
    const Rect r{0, 0, 10, 10};
    EXPECT_TRUE(r.Overlaps({5, 5, 10, 10}));
    EXPECT_TRUE(r.Overlaps({2, 2, 1, 1}));
    EXPECT_FALSE(r.Overlaps({10, 0, 5, 5})); // touching edge
    EXPECT_FALSE(r.Overlaps({20, 20, 1, 1}));
    // From 15 with size -10 the rectangle covers 5 to 15 on both axes, so it shares 5 to 10 with
    // r.
    EXPECT_TRUE(r.Overlaps({15, 15, -10, -10}));
}

TEST(ColorLerp, ClampsAndInterpolatesAlpha)
{
    EXPECT_EQ(Color::Lerp(Color::Black(), Color::White(), 0.5F), Color(0.5F, 0.5F, 0.5F, 1));
    // A factor of 2 is held to 1, so the result is the end colour.
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::White(), 2), Color::White());
    EXPECT_EQ(Color::Lerp(Color::Clear(), Color::Red(), 0.5F).a, 0.5F);
    EXPECT_EQ(Color::Red() * Color::Gray(), Color(0.5F, 0, 0, 1));
}

} // namespace
} // namespace Engine
