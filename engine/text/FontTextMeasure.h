#pragma once

#include "engine/ui/TextMeasure.h"

namespace Engine
{

// Text sizes for layout measured with the fonts that draw them (TextLayout::Measure).
class FontTextMeasure : public TextMeasure
{
public:
    Vector2 PreferredSize(const Text& text) const override;
};

} // namespace Engine
