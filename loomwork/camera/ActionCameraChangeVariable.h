#pragma once

#include "loomwork/core/actions/IAction.h"
#include "loomwork/variables/VariableProperty.h"

namespace Loomwork::Camera
{

// Switches the main camera to the motor on the object a variable holds, blending over
// `transitionTime` seconds; a variable holding anything else changes nothing.
class ActionCameraChangeVariable : public Core::IAction
{
    ENGINE_COMPONENT(ActionCameraChangeVariable, Core::IAction)

public:
    Variables::VariableProperty variable{Variables::VarType::GlobalVariable};
    float transitionTime = 0.0f; // seconds

    using IAction::InstantExecute;
    bool InstantExecute(const Target& target, ActionSpan actions, int index) override;

    static void Reflect(Engine::TypeBuilder<ActionCameraChangeVariable>& type);
};

} // namespace Loomwork::Camera
