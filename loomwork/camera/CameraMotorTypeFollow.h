#pragma once

#include <string_view>

#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/targets/TargetDirection.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Camera
{

// Keeps the motor at a fixed world offset from its anchor and looks at `lookAt`. An anchor that
// resolves to nothing leaves the motor where it is.
class CameraMotorTypeFollow : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeFollow, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Follow Camera";

    Core::TargetGameObject anchor{Core::TargetGameObject::Target::Player};
    Engine::Vector3 anchorOffset{0.0f, 2.0f, -3.0f}; // metres, world axes
    Core::TargetDirection lookAt{Core::TargetDirection::Target::Player};

    void UpdateMotor() override;
    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeFollow>& type);
};

} // namespace Loomwork::Camera
