#pragma once

#include "engine/math/Vector2.h"

namespace Engine
{

class Text;

// Measures texts with the fonts that draw them. Once one is installed, a Text's preferred size
// (what layout groups and size fitters use) is measured instead of estimated from the font size.
class TextMeasure
{
public:
    virtual ~TextMeasure() = default;
    // The size of the text laid out without wrapping, in the text's own units.
    virtual Vector2 PreferredSize(const Text& text) const = 0;

    // nullptr uninstalls; the caller keeps the measure alive while it is installed.
    static void Install(const TextMeasure* measure);
    static const TextMeasure* Installed();
};

} // namespace Engine
