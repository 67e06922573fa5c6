#pragma once

#include "engine/math/Color.h"

namespace Engine
{

template <class T> class TypeBuilder;

// The tints of a selectable's states and how long a change fades (real seconds).
struct ColorBlock
{
    Color normalColor = Color::White();
    Color highlightedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color pressedColor{0.7843137f, 0.7843137f, 0.7843137f, 1.0f};
    Color selectedColor{0.9607843f, 0.9607843f, 0.9607843f, 1.0f};
    Color disabledColor{0.7843137f, 0.7843137f, 0.7843137f, 0.5019608f};
    float colorMultiplier = 1.0f;
    float fadeDuration = 0.1f;

    static void Reflect(TypeBuilder<ColorBlock>& type);
};

} // namespace Engine
