#pragma once

#include <array>
#include <cstdint>
#include <string_view>

#include "engine/input/Cursor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/physics/RaycastHit.h"
#include "loomwork/camera/ICameraMotorType.h"
#include "loomwork/core/targets/TargetGameObject.h"

namespace Loomwork::Camera
{

// Orbits behind a target: touch drags on the right half of the screen or the mouse turn it, the
// scroll wheel zooms between the limits, it swings back behind the target a while after the last
// orbit input, and a sphere sweep keeps the camera in front of walls. The camera stands on the
// pivot child and looks back at the motor.
class CameraMotorTypeAdventure : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeAdventure, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "Adventure Camera";
    static constexpr std::string_view INPUT_MOUSE_X = "Mouse X";
    static constexpr std::string_view INPUT_MOUSE_Y = "Mouse Y";
    static constexpr std::string_view INPUT_MOUSE_W = "Mouse ScrollWheel";
    // Normalized screen rectangle whose touches orbit: the right half (the left is the stick's).
    static constexpr Engine::Rect MOBILE_RECT{0.5f, 0.0f, 0.5f, 1.0f};
    static constexpr std::size_t HITS_BUFFER_SIZE = 50;
    static constexpr std::uint32_t DEFAULT_WALL_CLIP_MASK = ~(1u << 2);

    enum class InitDirection : std::int32_t
    {
        TargetDirection = 0,
        MotorDirection = 1,
        CameraDirection = 2
    };
    enum class OrbitInput : std::int32_t
    {
        MouseMove = 0,
        HoldLeftMouse = 1,
        HoldRightMouse = 2,
        HoldMiddleMouse = 3
    };

    Engine::Ref<Engine::Transform> pivot;
    bool motorEnabled = false;
    float targetRotationX = 0.0f; // yaw, degrees
    float targetRotationY = 0.0f; // pitch, degrees
    float targetRotationZ = 0.0f; // roll, degrees
    Engine::Vector3 _velocityPosition;

    Core::TargetGameObject target{Core::TargetGameObject::Target::Player};
    Engine::Vector3 targetOffset{0.0f, 1.0f, 0.0f}; // metres, in the target's axes
    Engine::Vector3 pivotOffset;                    // metres, in the motor's axes
    InitDirection initialDirection = InitDirection::TargetDirection;

    bool allowOrbitInput = true;
    OrbitInput orbitInput = OrbitInput::MouseMove;
    float orbitSpeed = 25.0f;
    float orbitInputTime = -1000.0f; // game seconds of the last orbit input
    float maxPitch = 120.0f;         // degrees, the whole range centred on level
    Engine::Vector2 sensitivity{10.0f, 10.0f};

    bool allowZoom = true;
    float zoomSpeed = 25.0f;
    float initialZoom = 3.0f; // metres
    float zoomSensitivity = 5.0f;
    Engine::Vector2 zoomLimits{1.0f, 10.0f}; // metres
    float wallConstrainZoom = 10.0f;
    float desiredZoom = 3.0f;
    float currentZoom = 3.0f;
    float targetZoom = 3.0f;

    bool avoidWallClip = true;
    float wallClipRadius = 0.4f; // metres
    std::uint32_t wallClipLayerMask = DEFAULT_WALL_CLIP_MASK;

    bool autoRepositionBehind = true;
    float autoRepositionTimeout = 1.5f; // seconds
    float autoRepositionSpeed = 2.5f;   // smoothing time, seconds
    float recoverSpeedX = 0.0f;
    float recoverSpeedY = 0.0f;
    // The pointer lock state last seen; a change skips that frame's mouse movement.
    Engine::CursorLockMode cursorLock = Engine::CursorLockMode::None;

    void AddRotation(float pitch, float yaw, float roll);
    float GetZoomPercentage() const;
    void SetZoomPercentage(float percentage);

    void OnCreated() override;
    void OnPhysicsStep() override;
    void EnableMotor() override;
    void DisableMotor() override;
    void UpdateMotor() override;
    Engine::Vector3 GetPosition(CameraController& camera, bool withoutSmoothing) override;
    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;
    bool UseSmoothPosition() override { return false; }
    bool UseSmoothRotation() override { return false; }

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeAdventure>& type);

private:
    // Degrees of yaw and pitch asked for this frame.
    Engine::Vector2 ReadOrbitInput();
    Engine::Vector2 ReadTouchOrbit();
    Engine::Vector2 ReadMouseOrbit();
    void NoteOrbitInput();
    void Recover(const Engine::Transform& targetTransform);
    void UpdateZoom();

    std::array<Engine::RaycastHit, HITS_BUFFER_SIZE> hitsBuffer{};
};

} // namespace Loomwork::Camera
