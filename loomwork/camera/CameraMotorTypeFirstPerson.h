#pragma once

#include <cstdint>
#include <string_view>
#include <vector>

#include "engine/input/Cursor.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"
#include "loomwork/camera/CameraMotorTypeAdventure.h"
#include "loomwork/camera/ICameraMotorType.h"

namespace Engine
{
class MeshRenderer;
class Transform;
} // namespace Engine

namespace Loomwork::Camera
{

// Looks through the player's eyes: the camera stands `positionOffset` above the player (in its
// axes), bobs with its stride, and turns with touch drags on the right half of the screen or the
// mouse, smoothed. While it is the current motor the player's model is hidden or its upper body
// held rigid, as `modelManipulator` says.
class CameraMotorTypeFirstPerson : public ICameraMotorType
{
    ENGINE_COMPONENT(CameraMotorTypeFirstPerson, ICameraMotorType)

public:
    static constexpr std::string_view DISPLAY_NAME = "First Person Camera";
    static constexpr std::string_view INPUT_MOUSE_X = CameraMotorTypeAdventure::INPUT_MOUSE_X;
    static constexpr std::string_view INPUT_MOUSE_Y = CameraMotorTypeAdventure::INPUT_MOUSE_Y;
    static constexpr Engine::Rect MOBILE_RECT = CameraMotorTypeAdventure::MOBILE_RECT;
    // Degrees a drag across the whole screen turns at sensitivity 1.
    static constexpr float TOUCH_DEGREES_PER_SCREEN = 90.0f;
    // Seconds the head-bob takes to follow a change of the player's speed.
    static constexpr float HEADBOB_SMOOTH_TIME = 0.1f;

    using RotateInput = CameraMotorTypeAdventure::OrbitInput;
    enum class ModelManipulator : std::int32_t
    {
        None = 0,
        Hide3DModel = 1,
        StiffSpineAnimation = 2
    };

    Engine::Vector3 positionOffset{0.0f, 2.0f, 0.0f}; // metres, in the player's axes
    // The look angles (x yaw, y pitch, z roll, degrees) and the ones they are smoothed towards.
    float rotationX = 0.0f;
    float rotationY = 0.0f;
    float rotationZ = 0.0f;
    float targetRotationX = 0.0f;
    float targetRotationY = 0.0f;
    float targetRotationZ = 0.0f;
    float rotationXVelocity = 0.0f;
    float rotationYVelocity = 0.0f;
    float rotationZVelocity = 0.0f;
    Engine::Ref<Engine::Transform> player;
    RotateInput rotateInput = RotateInput::MouseMove;
    Engine::Vector2 sensitivity{2.0f, 2.0f};
    float maxPitch = 120.0f;                           // degrees, the whole range centred on level
    float smoothRotation = 0.1f;                       // seconds
    float headbobPeriod = 0.25f;                       // seconds per stride
    Engine::Vector3 headbobAmount{0.1f, 0.05f, 0.01f}; // metres: sideways, up, forward at run speed
    float headbobLerpAmount = 0.0f;                    // 0 standing .. 1 at run speed
    float headbobLerpVelocity = 0.0f;
    ModelManipulator modelManipulator = ModelManipulator::Hide3DModel;
    bool motorEnabled = false;
    // The pointer lock state last seen; a change skips that frame's mouse movement.
    Engine::CursorLockMode cursorLock = Engine::CursorLockMode::None;

    void AddRotation(float pitch, float yaw, float roll);
    // Changes what happens to the player's model; while the motor is current the old choice is
    // undone and the new one applied at once.
    void SetModelManipulator(ModelManipulator value);
    // The head-bob offset of this moment, in the player's axes.
    Engine::Vector3 HeadbobOffset() const;

    void EnableMotor() override;
    void DisableMotor() override;
    void UpdateMotor() override;
    Engine::Vector3 GetPosition(CameraController& camera, bool withoutSmoothing) override;
    Engine::Vector3 GetDirection(CameraController& camera, bool withoutSmoothing) override;
    bool UseSmoothPosition() override { return false; }
    bool UseSmoothRotation() override { return false; }

    static void Reflect(Engine::TypeBuilder<CameraMotorTypeFirstPerson>& type);

private:
    Engine::Transform* FindPlayer();
    Engine::Vector2 ReadLookInput();
    void ManipulateModel(bool active);

    // The renderers this motor switched off, to switch back on.
    std::vector<Engine::Ref<Engine::MeshRenderer>> hiddenRenderers;
    bool stiffened = false;
};

} // namespace Loomwork::Camera
