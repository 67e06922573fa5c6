/*
 * Registers a selectable's tints, multiplier and fade time with the reflection system. The quoted
 * names are separate from the members, so renaming a member leaves its registered name as it was.
 */
#include "engine/ui/ColorBlock.h"

#include "engine/reflection/Reflect.h"

namespace Engine
{

void ColorBlock::Reflect(TypeBuilder<ColorBlock>& type)
{
    type.Name("Engine.ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier)
        .Field("fadeDuration", &ColorBlock::fadeDuration);
}

} // namespace Engine
