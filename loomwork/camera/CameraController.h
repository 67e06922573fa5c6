#pragma once

#include <optional>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotor.h"
#include "loomwork/camera/CameraShake.h"
#include "loomwork/camera/CameraSmoothTime.h"

namespace Loomwork::Camera
{

// Drives the main camera from the current motor after each frame's updates: blends from the
// previous pose while a motor change lasts, damps otherwise, and adds shakes on top.
class CameraController : public Engine::Component
{
    ENGINE_COMPONENT(CameraController, Engine::Component)

public:
    static constexpr float NO_TRANSITION_TIME = -1000.0f;

    Engine::Ref<CameraMotor> currentCameraMotor;
    float transitionTime = NO_TRANSITION_TIME; // game seconds the last motor change began
    float transitionDuration = 0.0f;           // seconds
    Engine::Vector3 transitionInitPosition;
    Engine::Vector3 transitionInitDirection;
    CameraSmoothTime cameraSmoothTime;
    std::optional<CameraShake> sustainShake;
    std::vector<CameraShake> shakes;

    void ChangeCameraMotor(CameraMotor* cameraMotor, float duration);
    void AddShake(const CameraShake& cameraShake) { shakes.push_back(cameraShake); }
    void SetSustainShake(const CameraShake& cameraShake) { sustainShake = cameraShake; }
    // Hands the sustained shake over to the timed shakes so it fades out over fadeTime seconds.
    void StopSustainShake(float fadeTime);

    void OnFirstFrame() override;
    void OnAfterFrame() override;

    static void Reflect(Engine::TypeBuilder<CameraController>& type);

private:
    // The blend fraction of a running motor change, or nothing when no blend runs.
    std::optional<float> BlendFraction(float elapsed) const;
    void PlaceAtOnce(ICameraMotorType& type);
    void UpdatePosition(ICameraMotorType& type, float elapsed);
    void UpdateRotation(ICameraMotorType& type, float elapsed);
    void UpdateProperties(const ICameraMotorType& type, float elapsed);
    void UpdateShakes();
};

} // namespace Loomwork::Camera
