/*
 * Runs a text field's editing session and holds its text to the content type, line type and
 * character limit. While the field is focused, each update builds an edited copy of the text from
 * the keyboard state and passes it to the same private setter that the public ones use. That
 * setter filters, stores, refreshes the label and fires the change event. Starting an edit saves
 * the text so that a cancel can bring it back, and all endings share one method, so the end event
 * fires once per edit.
 */
#include "engine/ui/InputField.h"

#include "engine/input/InputState.h"
#include "engine/reflection/Reflect.h"
#include "engine/time/Time.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace Engine
{

// Judges one character against the text accepted so far, which is why a minus sign passes only at
// the start and a decimal separator only once. As an integer, "1-2" becomes "12"; as a decimal,
// "1.5.2" becomes "1.52".
bool InputField::Accepts(char32_t c, const std::string& current) const
{
    if (c == U'\r')
        return false;
    if (c == U'\n')
        return lineType == LineType::MultiLineNewline;
    // Drops the remaining ASCII control characters, such as tab and backspace, whatever the
    // content type.
    if (c < 0x20 || c == 0x7F)
        return false;
    const bool digit = c >= U'0' && c <= U'9';
    const bool letter = (c >= U'a' && c <= U'z') || (c >= U'A' && c <= U'Z');
    switch (contentType)
    {
    case ContentType::IntegerNumber:
        return digit || (c == U'-' && current.empty());
    case ContentType::DecimalNumber:
        if (c == U'.' || c == U',')
            return current.find_first_of(".,") == std::string::npos;
        return digit || (c == U'-' && current.empty());
    case ContentType::Alphanumeric:
        return digit || letter;
    case ContentType::Pin:
        return digit;
    case ContentType::EmailAddress:
        return c != U' ';
    default:
        return true;
    }
}

std::string InputField::Filter(std::string_view value) const
{
    std::string out;
    std::size_t count = 0;
    for (std::size_t i = 0; i < value.size();)
    {
        // Next moves i past the whole code point, so the loop header has no increment.
        const char32_t c = Utf8::Next(value, i);
        if (!Accepts(c, out))
            continue;
        // Refused characters don't use up the limit: with a limit of 3, "a", a newline, then "bcd"
        // gives "abc" in a single-line field.
        if (characterLimit > 0 && count >= static_cast<std::size_t>(characterLimit))
            break;
        Utf8::Append(out, c);
        ++count;
    }
    return out;
}

void InputField::Set(std::string_view value, bool sendCallback)
{
    std::string filtered = Filter(value);
    // Comparing after filtering means that a refused character, or one typed past the limit,
    // counts as no change and fires no event.
    if (filtered == text)
        return;
    text = std::move(filtered);
    UpdateLabel();
    if (sendCallback)
        onValueChanged.Invoke(text);
}

void InputField::UpdateLabel()
{
    if (Text* label = textComponent.Get())
    {
        if (contentType == ContentType::Password || contentType == ContentType::Pin)
        {
            // One asterisk per code point, not per byte, so a two-byte "é" shows as a single mark.
            label->SetText(std::string(Utf8::CodePointCount(text), '*'));
        }
        else
        {
            label->SetText(text);
        }
        // Typed angle brackets are shown as typed, never read as markup.
        label->SetSupportRichText(false);
    }
    if (Graphic* hint = placeholder.Get())
        hint->SetEnabled(text.empty());
}

void InputField::ActivateInputField()
{
    if (focused || readOnly || !IsActiveAndEnabled() || !IsInteractable())
        return;
    focused = true;
    originalText = text;
    activatedFrame = Time::FrameCount();
}

void InputField::DeactivateInputField(bool canceled)
{
    if (!focused)
        return;
    // Cleared before any callback runs, so a handler that ends the edit again returns at the check
    // above and onEndEdit does not fire twice.
    focused = false;
    // A cancel fires onValueChanged only if the text differs from the saved one, but onEndEdit
    // follows in both cases.
    if (canceled)
        Set(originalText, true);
    onEndEdit.Invoke(text);
}

void InputField::OnPointerClick(PointerEventData& eventData)
{
    if (eventData.button != PointerEventData::InputButton::Left)
        return;
    ActivateInputField();
}

void InputField::OnSelect(BaseEventData& eventData)
{
    Selectable::OnSelect(eventData);
    ActivateInputField();
}

void InputField::OnDeselect(BaseEventData& eventData)
{
    // Losing the selection keeps what was typed; the edit ends before the base class handles the
    // event.
    DeactivateInputField();
    Selectable::OnDeselect(eventData);
}

void InputField::OnSubmit(BaseEventData& eventData)
{
    // Return while not editing starts an edit; while editing it is handled with the typing.
    if (!focused && IsActiveAndEnabled() && IsInteractable())
        ActivateInputField();
    eventData.Use();
}

void InputField::OnUpdateSelected(BaseEventData& eventData)
{
    if (!focused)
        return;
    const InputState* input = InputState::Current();
    if (input == nullptr)
        return;
    eventData.Use();

    if (input->GetKeyDown(KeyCode::Escape))
    {
        DeactivateInputField(true);
        return;
    }
    // Work on a copy, since Set compares the new value with the stored text to detect a change.
    // Backspace goes first: "ab" with Backspace and "c" in the same frame becomes "ac".
    std::string edited = text;
    bool changed = false;
    if (input->GetKeyDown(KeyCode::Backspace) && !edited.empty())
    {
        Utf8::PopBack(edited);
        changed = true;
    }
    const std::string& typed = input->InputString();
    if (!typed.empty())
    {
        edited += typed;
        changed = true;
    }
    if (changed)
        Set(edited, true);

    // Return is checked after the typing, so characters that arrived in the same frame are part of
    // the submitted text.
    const bool enter = input->GetKeyDown(KeyCode::Return) || input->GetKeyDown(KeyCode::KeypadEnter);
    if (enter && lineType != LineType::MultiLineNewline && activatedFrame != Time::FrameCount())
    {
        // Handlers see onEndEdit first and onSubmit second, with the field no longer focused in
        // either.
        DeactivateInputField();
        onSubmit.Invoke(text);
    }
}

void InputField::OnEnabled()
{
    Selectable::OnEnabled();
    UpdateLabel();
}

void InputField::OnDisabled()
{
    // A disabled field must not stay in editing, so the edit ends here with its text kept and
    // onEndEdit fired.
    DeactivateInputField();
    Selectable::OnDisabled();
}

void InputField::OnCreated()
{
    // The result is assigned directly rather than through Set, so loading fires no onValueChanged;
    // the label is brought up to date when the field is enabled.
    Selectable::OnCreated();
    // Text read from content obeys the content type and the limit like typed text.
    text = Filter(text);
}

void InputField::Reflect(TypeBuilder<InputField>& type)
{
    type.Name("Engine.InputField")
        .Base<Selectable>()
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("contentType", &InputField::contentType)
        .Choices({"standard", "autocorrected", "integer number", "decimal number", "alphanumeric", "name",
                  "email address", "password", "pin"})
        .Field("lineType", &InputField::lineType)
        .Choices({"single line", "multi line submit", "multi line newline"})
        .Field("characterLimit", &InputField::characterLimit)
        .AtLeast(0)
        .Field("readOnly", &InputField::readOnly)
        .Field("text", &InputField::text)
        .Field("onValueChanged", &InputField::onValueChanged)
        .Field("onEndEdit", &InputField::onEndEdit)
        .Field("onSubmit", &InputField::onSubmit);
}

} // namespace Engine
