/*
 * Hands measuring to TextLayout, so sizes follow the drawing's line rules.
 */
#include "engine/text/FontTextMeasure.h"

#include "engine/text/TextLayout.h"

namespace Engine
{

Vector2 FontTextMeasure::PreferredSize(const Text& text) const
{
    return TextLayout::Measure(text);
}

} // namespace Engine
