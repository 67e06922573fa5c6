/*
 * Builds a label's text from a format and a variable's value. Creation, enabling, the first frame,
 * disabling and the subscription's callbacks all lead to UpdateText, which reads the variable
 * afresh and so needs no value passed in. The subscription starts in OnEnabled and stops in
 * OnDisabled.
 */
#include "loomwork/variables/ui/TextVariable.h"

#include "loomwork/variables/Variable.h"

namespace Loomwork::Variables
{

namespace
{
constexpr std::string_view PLACEHOLDER = "{0}";
}

// Goes once through the format and resumes behind each placeholder, so a "{0}" inside the value
// stays as text. For "a{0}b{0}" and "x" it finds 1, then 5, and gives "axbx".
std::string TextVariable::Substitute(const std::string& format, const std::string& value)
{
    std::string text;
    std::size_t from = 0;
    for (std::size_t at = format.find(PLACEHOLDER); at != std::string::npos;
         at = format.find(PLACEHOLDER, from))
    {
        text.append(format, from, at - from);
        text += value;
        from = at + PLACEHOLDER.size();
    }
    text.append(format, from, std::string::npos);
    return text;
}

void TextVariable::UpdateText()
{
    // Without a placeholder the variable is not read at all.
    if (format.find(PLACEHOLDER) == std::string::npos)
    {
        SetText(format);
        return;
    }
    const VariableValue value = variable.Get(&GetGameObject());
    SetText(Substitute(format, IsEmpty(value) ? std::string() : Variable::ToText(value)));
}

void TextVariable::OnCreated()
{
    Text::OnCreated();
    UpdateText();
}

void TextVariable::OnEnabled()
{
    // Changes made while the label was off were not heard, hence the refresh here.
    Text::OnEnabled();
    UpdateText();
    subscription.Start(
        *this, variable, &GetGameObject(), [this](const std::string& id) { OnUpdateVariable(id); },
        [this](int32_t, const VariableValue&, const VariableValue&) { UpdateText(); });
}

void TextVariable::OnFirstFrame()
{
    UpdateText();
}

void TextVariable::OnDisabled()
{
    Text::OnDisabled();
    // A label switched off keeps the latest value; one going away with its object (disabled on
    // the way) or with the application needs no refresh.
    if (!exitingApplication && !GetGameObject().IsDestroyRequested())
        UpdateText();
    subscription.Stop();
}

void TextVariable::OnDestroyed()
{
    subscription.Stop();
}

void TextVariable::OnUpdateVariable(const std::string& variableID)
{
    // An empty id, or that of another variable, changes nothing.
    if (!variableID.empty() && variableID == variable.GetVariableID())
        UpdateText();
}

void TextVariable::Reflect(Engine::TypeBuilder<TextVariable>& type)
{
    type.Name("Loomwork.Variables.TextVariable")
        .Base<Engine::Text>()
        .Field("format", &TextVariable::format)
        .Field("variable", &TextVariable::variable);
}

} // namespace Loomwork::Variables
