#pragma once

#include <string>
#include <string_view>

#include "engine/events/EventHook.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Selectable.h"

namespace Engine
{

class Graphic;
class Text;
template <class T> class TypeBuilder;

// An editable line of text. Selecting it (a click, or the event system) starts editing: typed
// text is appended and Backspace removes the last character; Return ends the edit, Escape ends
// it and restores the text from before. Leaving the field ends the edit too. onValueChanged fires
// on every change of the text, onEndEdit when an edit ends, onSubmit when Return ends it; these
// are designer hooks, whose calls without an argument of their own receive the text.
class InputField : public Selectable,
                   public IPointerClickHandler,
                   public IUpdateSelectedHandler,
                   public ISubmitHandler
{
    ENGINE_COMPONENT(InputField, Selectable)

public:
    enum class ContentType : int
    {
        Standard = 0,
        Autocorrected = 1,
        IntegerNumber = 2,
        DecimalNumber = 3,
        Alphanumeric = 4,
        Name = 5,
        EmailAddress = 6,
        Password = 7,
        Pin = 8,
    };
    enum class LineType : int
    {
        SingleLine = 0,
        MultiLineSubmit = 1,
        MultiLineNewline = 2
    };

    Ref<Text> textComponent;
    Ref<Graphic> placeholder;
    ContentType contentType = ContentType::Standard;
    LineType lineType = LineType::SingleLine;
    // In characters (code points); 0 means no limit.
    int characterLimit = 0;
    bool readOnly = false;

    EventHook<const std::string&> onValueChanged;
    EventHook<const std::string&> onEndEdit;
    EventHook<const std::string&> onSubmit;

    const std::string& GetText() const { return text; }
    // Filtered by the content type and cut to the character limit.
    void SetText(std::string_view value) { Set(value, true); }
    void SetTextWithoutNotify(std::string_view value) { Set(value, false); }
    bool IsFocused() const { return focused; }

    void ActivateInputField();
    void DeactivateInputField(bool canceled = false);

    void OnPointerClick(PointerEventData& eventData) override;
    void OnUpdateSelected(BaseEventData& eventData) override;
    void OnSubmit(BaseEventData& eventData) override;
    void OnSelect(BaseEventData& eventData) override;
    void OnDeselect(BaseEventData& eventData) override;
    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;

    static void Reflect(TypeBuilder<InputField>& type);

private:
    void Set(std::string_view value, bool sendCallback);
    bool Accepts(char32_t c, const std::string& current) const;
    std::string Filter(std::string_view value) const;
    void UpdateLabel();

    std::string text;
    std::string originalText;
    bool focused = false;
    // The frame's Return that started editing must not end it again.
    std::int64_t activatedFrame = -1;
};

} // namespace Engine
