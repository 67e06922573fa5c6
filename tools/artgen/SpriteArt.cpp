/*
 * Paints each UI image in code by layering flat shapes on a canvas, where y grows downwards. Later
 * shapes cover earlier ones, so the order of calls in a painter is what leaves outlines, rims and
 * highlights showing. Build runs every painter once and pairs its canvas with a name and a border.
 */
#include "tools/artgen/SpriteArt.h"

#include <array>
#include <cmath>
#include <numbers>

namespace Artgen
{

namespace
{

constexpr Paint OUTLINE{0.09F, 0.08F, 0.16F, 1.0F};
constexpr Paint WHITE{1.0F, 1.0F, 1.0F, 1.0F};

Paint Shade(const Paint& paint, float factor)
{
    return {paint.r * factor, paint.g * factor, paint.b * factor, paint.a};
}

// Replaces the alpha and does not multiply it, so the paint's own alpha is lost.
Paint Faded(const Paint& paint, float alpha)
{
    return {paint.r, paint.g, paint.b, alpha};
}

// A chunky button: a dark outline, a darker lip below the face and a highlight across its top.
Canvas Button(const Paint& face)
{
    Canvas canvas(128, 64);
    canvas.RoundedRect(0, 0, 128, 64, 20, OUTLINE);
    // The lip ends at y = 60 and the face at 52, so 8 pixels of the darker colour show below the
    // face.
    canvas.RoundedRect(4, 4, 124, 60, 16, Shade(face, 0.7F));
    canvas.RoundedRect(4, 4, 124, 52, 16, face);
    canvas.RoundedRect(14, 9, 114, 20, 5, Faded(WHITE, 0.35F));
    return canvas;
}

Canvas Panel()
{
    Canvas canvas(128, 128);
    canvas.RoundedRect(0, 0, 128, 128, 26, {0.36F, 0.46F, 0.85F, 1.0F});
    // Inset by 5 with a radius 5 smaller (26 to 21), which keeps the rim equally wide round the
    // corners.
    canvas.RoundedRect(5, 5, 123, 123, 21, {0.1F, 0.12F, 0.24F, 0.94F});
    return canvas;
}

Canvas StickBase()
{
    Canvas canvas(256, 256);
    canvas.Ellipse(128, 128, 124, 124, Faded(WHITE, 0.18F));
    canvas.Ring(128, 128, 124, 114, Faded(WHITE, 0.7F));
    // Arrowheads at the four rims show which way the stick pushes.
    for (int i = 0; i < 4; ++i)
    {
        const float angle = static_cast<float>(i) * std::numbers::pi_v<float> / 2.0F;
        const float c = std::cos(angle);
        const float s = std::sin(angle);
        // Turns a point given outwards from the centre (along) and sideways (across) into canvas
        // pixels: with i = 1, at(104, 0) lands on (128, 232), the bottom arrow's tip.
        auto at = [&](float along, float across) {
            return Vec2{128 + c * along - s * across, 128 + s * along + c * across};
        };
        const std::array<Vec2, 3> arrow = {at(104, 0), at(84, -14), at(84, 14)};
        canvas.Polygon(arrow, Faded(WHITE, 0.75F));
    }
    return canvas;
}

Canvas StickKnob()
{
    Canvas canvas(128, 128);
    canvas.Ellipse(64, 64, 62, 62, Faded(OUTLINE, 0.6F));
    canvas.Ellipse(64, 64, 56, 56, {0.92F, 0.94F, 1.0F, 0.95F});
    canvas.Ellipse(64, 58, 40, 36, {1.0F, 1.0F, 1.0F, 1.0F});
    return canvas;
}

Canvas Coin()
{
    Canvas canvas(64, 64);
    canvas.Ellipse(32, 32, 31, 31, OUTLINE);
    canvas.Ellipse(32, 32, 27, 27, {0.85F, 0.55F, 0.05F, 1.0F});
    // Raised by 2 pixels, so the darker gold shows 1 pixel at the top and 5 at the bottom, giving
    // the coin thickness.
    canvas.Ellipse(32, 30, 24, 24, {1.0F, 0.8F, 0.12F, 1.0F});
    canvas.Ring(32, 30, 18, 15, {0.85F, 0.55F, 0.05F, 1.0F});
    const std::array<Vec2, 4> gem = {{{32, 19}, {40, 30}, {32, 41}, {24, 30}}};
    canvas.Polygon(gem, {1.0F, 0.95F, 0.6F, 1.0F});
    return canvas;
}

Canvas SwordIcon()
{
    Canvas canvas(64, 64);
    // Bottom-left grip to top-right point, each part outlined by drawing it wider in the dark first.
    canvas.Line(14, 50, 56, 8, 14, OUTLINE);
    // All three outlines precede the fills, so no part's dark edge cuts across another part's
    // colour.
    canvas.Line(8, 40, 24, 56, 12, OUTLINE);
    canvas.Line(6, 58, 16, 48, 11, OUTLINE);
    const std::array<Vec2, 5> blade = {{{18, 42}, {22, 46}, {52, 18}, {56, 8}, {46, 12}}};
    canvas.Polygon(blade, {0.85F, 0.92F, 1.0F, 1.0F});
    canvas.Line(21, 43, 50, 14, 2.5F, {0.55F, 0.65F, 0.8F, 1.0F});
    canvas.Line(11, 41, 23, 53, 6, {1.0F, 0.78F, 0.15F, 1.0F});
    canvas.Line(8, 56, 15, 49, 5, {0.55F, 0.3F, 0.12F, 1.0F});
    return canvas;
}

Canvas Egg()
{
    Canvas canvas(64, 64);
    canvas.Ellipse(32, 34, 23, 28, OUTLINE);
    canvas.Ellipse(32, 34, 19, 24, {1.0F, 0.95F, 0.82F, 1.0F});
    canvas.Ellipse(25, 26, 5, 4, {0.2F, 0.75F, 0.7F, 1.0F});
    canvas.Ellipse(38, 38, 6, 5, {0.2F, 0.75F, 0.7F, 1.0F});
    canvas.Ellipse(27, 47, 4, 3, {0.2F, 0.75F, 0.7F, 1.0F});
    canvas.Ellipse(26, 20, 4, 6, Faded(WHITE, 0.7F));
    return canvas;
}

Canvas Paw()
{
    Canvas canvas(64, 64);
    const Paint pad{1.0F, 0.45F, 0.6F, 1.0F};
    const std::array<Vec2, 4> toes = {{{13, 26}, {24, 14}, {40, 14}, {51, 26}}};
    // The outlines of neighbouring toes overlap (24 + 9 is past 40 - 9), so every outline is drawn
    // before the first pink fill.
    for (const Vec2& toe : toes)
        canvas.Ellipse(toe.x, toe.y, 9, 10, OUTLINE);
    canvas.Ellipse(32, 43, 18, 15, OUTLINE);
    for (const Vec2& toe : toes)
        canvas.Ellipse(toe.x, toe.y, 6, 7, pad);
    canvas.Ellipse(32, 43, 15, 12, pad);
    return canvas;
}

} // namespace

std::vector<Sprite> SpriteArt::Build()
{
    std::vector<Sprite> sprites;
    // The border must cover the rounded corners: 24 holds the button's radius of 20, and 28 the
    // panel's 26.
    sprites.push_back({"ButtonPrimary", Button({1.0F, 0.58F, 0.1F, 1.0F}), 24});
    sprites.push_back({"ButtonSecondary", Button({0.2F, 0.55F, 1.0F, 1.0F}), 24});
    sprites.push_back({"Panel", Panel(), 28});
    sprites.push_back({"StickBase", StickBase()});
    sprites.push_back({"StickKnob", StickKnob()});
    sprites.push_back({"IconCoin", Coin()});
    sprites.push_back({"IconSword", SwordIcon()});
    sprites.push_back({"IconEgg", Egg()});
    sprites.push_back({"IconPet", Paw()});
    return sprites;
}

} // namespace Artgen
