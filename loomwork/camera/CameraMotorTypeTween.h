#pragma once

#include <string_view>

#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/Easing.h"
#include "loomwork/core/targets/TargetDirection.h"

namespace Loomwork::Camera
{

// Eases its head from the motor's position to `cameraEndPoint` over `duration` seconds after it
// is enabled; a duration of zero or less lands on the end point at once.
class CameraMotorTypeTween : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeTween, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Tween Camera";
    static constexpr Engine::Vector3 CAMERA_END{5.0f, 0.0f, 0.0f};

    Engine::Vector3 cameraEndPoint = CAMERA_END; // world space
    float duration = 2.0f;                       // seconds
    Core::EaseType easing = Core::EaseType::Linear;
    Core::TargetDirection lookAt{Core::TargetDirection::Target::CurrentDirection};
    float beginTime = 0.0f; // game seconds
    Engine::Ref<Engine::Transform> cameraHead;

    // The eased fraction's input: 0 at the start, 1 when done.
    float GetProgress() const;

    void OnCreated() override;
    void EnableMotor() override;
    void UpdateMotor() override;
    Engine::Vector3 GetPosition(CameraController& camera, bool withoutSmoothing) override;
    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeTween>& type);
};

} // namespace Loomwork::Camera
