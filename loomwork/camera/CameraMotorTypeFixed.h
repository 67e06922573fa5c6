#pragma once

#include <string_view>

#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/targets/TargetDirection.h"

namespace Loomwork::Camera
{

// Stands where the motor stands and looks the way `lookAt` points from there.
class CameraMotorTypeFixed : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeFixed, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Fixed Camera";

    Core::TargetDirection lookAt{Core::TargetDirection::Target::CurrentDirection};

    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeFixed>& type);
};

} // namespace Loomwork::Camera
