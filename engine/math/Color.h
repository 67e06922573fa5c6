/*
 * Provides a small colour value whose arithmetic works on all four channels alike and can be
 * evaluated at compile time. Nothing is clamped except the blend factor in Lerp, so intermediate
 * results may leave the 0 to 1 range.
 */
#pragma once

namespace Engine
{

// A linear RGBA colour with float channels, nominally 0 to 1 (not clamped by the operators).
struct Color
{
    float r = 0.0F;
    float g = 0.0F;
    float b = 0.0F;
    // Opaque by default, so a default-constructed colour equals Black(), not Clear().
    float a = 1.0F;

    constexpr Color() = default;
    constexpr Color(float red, float green, float blue, float alpha = 1.0F)
        : r(red), g(green), b(blue), a(alpha)
    {
    }

    static constexpr Color White() { return {1.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Black() { return {0.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Red() { return {1.0F, 0.0F, 0.0F, 1.0F}; }
    static constexpr Color Green() { return {0.0F, 1.0F, 0.0F, 1.0F}; }
    static constexpr Color Blue() { return {0.0F, 0.0F, 1.0F, 1.0F}; }
    static constexpr Color Yellow() { return {1.0F, 1.0F, 0.0F, 1.0F}; }
    static constexpr Color Cyan() { return {0.0F, 1.0F, 1.0F, 1.0F}; }
    static constexpr Color Magenta() { return {1.0F, 0.0F, 1.0F, 1.0F}; }
    static constexpr Color Gray() { return {0.5F, 0.5F, 0.5F, 1.0F}; }
    static constexpr Color Clear() { return {0.0F, 0.0F, 0.0F, 0.0F}; }

    // t clamped to [0, 1].
    static constexpr Color Lerp(const Color& from, const Color& to, float t)
    {
        const float c = t < 0.0F ? 0.0F : (t > 1.0F ? 1.0F : t);
        return LerpUnclamped(from, to, c);
    }
    static constexpr Color LerpUnclamped(const Color& from, const Color& to, float t)
    {
        // Each channel moves from its start by t times the difference: 0.2 to 0.6 at t = 0.5 gives
        // 0.4. A t outside 0 to 1 extrapolates, so t = 2 gives 1.0.
        return {from.r + (to.r - from.r) * t, from.g + (to.g - from.g) * t, from.b + (to.b - from.b) * t,
                from.a + (to.a - from.a) * t};
    }

    // Alpha is summed as well: two opaque colours add up to an alpha of 2.
    constexpr Color operator+(const Color& o) const { return {r + o.r, g + o.g, b + o.b, a + o.a}; }
    constexpr Color operator-(const Color& o) const { return {r - o.r, g - o.g, b - o.b, a - o.a}; }
    // Channel-wise product (tinting).
    constexpr Color operator*(const Color& o) const { return {r * o.r, g * o.g, b * o.b, a * o.a}; }
    constexpr Color operator*(float s) const { return {r * s, g * s, b * s, a * s}; }
    // There is no check for zero; under IEEE floats the channels then become infinite or NaN.
    constexpr Color operator/(float s) const { return {r / s, g / s, b / s, a / s}; }
    // Exact comparison without tolerance, so rounding differences count and a NaN channel makes a
    // colour unequal to itself.
    constexpr bool operator==(const Color& o) const { return r == o.r && g == o.g && b == o.b && a == o.a; }
    constexpr bool operator!=(const Color& o) const { return !(*this == o); }
};

constexpr Color operator*(float s, const Color& c)
{
    return c * s;
}

} // namespace Engine
