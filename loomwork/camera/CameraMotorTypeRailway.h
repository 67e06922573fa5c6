#pragma once

#include <string_view>
#include <vector>

#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/targets/TargetDirection.h"
#include "loomwork/core/targets/TargetPosition.h"

namespace Loomwork::Camera
{

// Slides its head between the motor and `cameraEndPoint` as the target moves along the segment
// between the two `targetPoints` (all in world space). Coinciding points leave the head at the
// motor.
class CameraMotorTypeRailway : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeRailway, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Railway Camera";
    static constexpr Engine::Vector3 CAM_DEFLT_ENDPOINT{5.0f, 0.0f, 0.0f};
    static constexpr Engine::Vector3 TAR_DEFAULT_POINT1{0.0f, -5.0f, 0.0f};
    static constexpr Engine::Vector3 TAR_DEFAULT_POINT2{5.0f, -5.0f, 0.0f};

    Engine::Vector3 cameraEndPoint = CAM_DEFLT_ENDPOINT;
    // Two points; fewer leave the head at the motor.
    std::vector<Engine::Vector3> targetPoints{TAR_DEFAULT_POINT1, TAR_DEFAULT_POINT2};
    Core::TargetPosition target{Core::TargetPosition::Target::Player};
    Core::TargetDirection lookAt{Core::TargetDirection::Target::Player};
    Engine::Ref<Engine::Transform> cameraHead;

    // Where the point lies along the target segment, 0 to 1.
    float GetRailFraction(const Engine::Vector3& point) const;

    void OnCreated() override;
    void UpdateMotor() override;
    Engine::Vector3 GetPosition(CameraController& camera, bool withoutSmoothing) override;
    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeRailway>& type);
};

} // namespace Loomwork::Camera
