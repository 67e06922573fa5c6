#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/ui/Graphic.h"
#include "engine/ui/ILayoutElement.h"
#include "engine/ui/TextAnchor.h"
#include "engine/ui/TextMarkup.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A text label. The text is UTF-8 (malformed bytes are shown as U+FFFD); with rich text on, the
// colour, bold, italic and size markup is parsed into runs the renderer draws. Sizes for layout
// are measured by the installed TextMeasure (the fonts that draw the text); without one they are
// an estimate from the font size (wide CJK glyphs one em, others half an em).
class Text : public Graphic, public ILayoutElement
{
    ENGINE_COMPONENT(Text, Graphic)

public:
    enum class FontStyle : int
    {
        Normal = 0,
        Bold = 1,
        Italic = 2,
        BoldAndItalic = 3
    };
    enum class HorizontalWrapMode : int
    {
        Wrap = 0,
        Overflow = 1
    };
    enum class VerticalWrapMode : int
    {
        Truncate = 0,
        Overflow = 1
    };

    const std::string& GetText() const { return text; }
    void SetText(std::string_view value);

    // Font resource name; the renderer resolves it.
    std::string font;
    int GetFontSize() const { return fontSize; }
    void SetFontSize(int value);
    FontStyle fontStyle = FontStyle::Normal;
    float lineSpacing = 1.0f;
    bool GetSupportRichText() const { return supportRichText; }
    void SetSupportRichText(bool value);
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;

    // Styled runs of the visible text (one run with the whole text without rich text). Each run's
    // colour is the markup colour or `color`.
    const std::vector<TextRun>& GetRuns() const;
    // The text as shown, markup removed.
    std::string GetPlainText() const;
    std::size_t GlyphCount() const;
    // How often the text has been parsed into runs: once per change of the text or of rich text.
    std::size_t MarkupParses() const { return markupParses; }

    float PreferredWidth() const override;
    float PreferredHeight() const override;
    Vector2 PreferredSize() const override { return {PreferredWidth(), PreferredHeight()}; }

    // Settings read from content go straight into the fields: the setters' rules are applied here.
    void OnCreated() override;

    static void Reflect(TypeBuilder<Text>& type);

private:
    std::string text;
    int fontSize = 14;
    bool supportRichText = true;
    // The runs are parsed once per text; a new colour only recolours them.
    mutable TextMarkup::Parsed parsed;
    mutable Color runsColor;
    mutable bool runsValid = false;
    mutable std::size_t markupParses = 0;
};

} // namespace Engine
