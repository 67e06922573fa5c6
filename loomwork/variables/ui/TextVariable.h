#pragma once

#include <string>

#include "engine/reflection/Reflect.h"
#include "engine/ui/Text.h"
#include "loomwork/variables/VariableProperty.h"
#include "loomwork/variables/VariableSubscription.h"

namespace Loomwork::Variables
{

// A label that shows a variable: `format` with every "{0}" replaced by the variable's text (empty
// for an empty value), or `format` itself when it has no "{0}". Nothing else in the format or the
// value is read as a placeholder. It refreshes whenever the variable (or, for a list, any element)
// changes, while it is enabled, and once more when it is disabled (not when it goes with its object
// or the application quits); it also refreshes before its first frame, so the value of an owner
// made after it in the same scene shows. The label's own object resolves the reference.
class TextVariable : public Engine::Text
{
    ENGINE_COMPONENT(TextVariable, Engine::Text)

public:
    std::string format = "Variable: {0}";
    VariableProperty variable;

    void UpdateText();

    void OnCreated() override;
    void OnEnabled() override;
    void OnFirstFrame() override;
    void OnDisabled() override;
    void OnDestroyed() override;
    void OnApplicationQuit() override { exitingApplication = true; }

    // `format` with each "{0}" replaced by `value`.
    static std::string Substitute(const std::string& format, const std::string& value);

    static void Reflect(Engine::TypeBuilder<TextVariable>& type);

private:
    void OnUpdateVariable(const std::string& variableID);

    VariableSubscription subscription;
    bool exitingApplication = false;
};

} // namespace Loomwork::Variables
