#pragma once

#include <string_view>

#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/targets/TargetGameObject.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Camera
{

// Frames `target` from behind the anchor: the motor stands `anchorDistance` back from the anchor
// on the line from the target, shifted sideways by `horizontalOffset`, looking at the target.
class CameraMotorTypeTarget : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeTarget, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Target Camera";

    float anchorDistance = 3.0f;   // metres
    float horizontalOffset = 0.5f; // metres along the motor's right
    Core::TargetGameObject anchor{Core::TargetGameObject::Target::Player};
    Engine::Vector3 anchorOffset; // metres, in the anchor's axes
    Core::TargetPosition target{Core::TargetPosition::Target::Player};

    void UpdateMotor() override;

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeTarget>& type);
};

} // namespace Loomwork::Camera
