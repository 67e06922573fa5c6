#pragma once

namespace Engine
{

template <class T> class TypeBuilder;

// Insets from the four edges of a rectangle.
struct RectOffset
{
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;

    constexpr int Horizontal() const { return left + right; }
    constexpr int Vertical() const { return top + bottom; }

    static void Reflect(TypeBuilder<RectOffset>& type);
};

} // namespace Engine
