/*
 * Keeps two sets of look angles, the targets that input moves and the smoothed ones that follow,
 * and builds the view direction from either. EnableMotor starts both from the player's facing and
 * alters the player's model; DisableMotor undoes that alteration. UpdateMotor reads input, repairs
 * and limits the targets, eases the angles and then eases the strength of the head-bob, which
 * GetPosition adds to the eye position. FindPlayer supplies the player to these steps and may
 * return nullptr, so each of them checks for it.
 */
#include "loomwork/camera/CameraMotorTypeFirstPerson.h"

#include <cmath>
#include <utility>

#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/CharacterController.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "loomwork/camera/LookInput.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "loomwork/core/hooks/HookPlayer.h"

namespace Loomwork::Camera
{
namespace
{

// Maps an angle to half a turn either side of zero, so 350 becomes -10 and can be compared with
// the pitch limit.
float Signed(float degrees)
{
    return Engine::Mathf::DeltaAngle(0.0f, degrees);
}

// Yaw about up, pitch about left (positive looks up), roll about forward.
Engine::Quaternion LookRotation(float yaw, float pitch, float roll)
{
    // The rightmost turn applies first: roll, then pitch, then yaw. Yaw therefore stays about the
    // world's up axis however far the view is pitched.
    return Engine::Quaternion::AngleAxis(yaw, Engine::Vector3::Up()) *
           Engine::Quaternion::AngleAxis(pitch, Engine::Vector3::Left()) *
           Engine::Quaternion::AngleAxis(roll, Engine::Vector3::Forward());
}

// How fast the player walks, from none (0) to its run speed (1).
float StrideOf(const Engine::Transform& player)
{
    const Engine::CharacterController* capsule =
        player.GetGameObject().GetComponent<Engine::CharacterController>();
    if (capsule == nullptr)
        return 0.0f;
    const Engine::Vector3 velocity = capsule->GetVelocity();
    // Vertical speed is left out, so falling or jumping straight up causes no bob.
    const float speed = std::sqrt(velocity.x * velocity.x + velocity.z * velocity.z);
    const Characters::Character* character = player.GetGameObject().GetComponent<Characters::Character>();
    const float runSpeed = character != nullptr ? character->characterLocomotion.runSpeed : 0.0f;
    // Covers a player without a Character and a run speed of 0, either of which would break the
    // division below. With a run speed of 4, walking at 2 gives 0.5.
    if (!std::isfinite(speed) || runSpeed <= 0.0f)
        return 0.0f;
    return Engine::Mathf::Clamp01(speed / runSpeed);
}

} // namespace

// Moves only the targets; the view follows through the smoothing in UpdateMotor, where the pitch
// limit is applied too.
void CameraMotorTypeFirstPerson::AddRotation(float pitch, float yaw, float roll)
{
    targetRotationX += yaw;
    targetRotationY += pitch;
    targetRotationZ += roll;
}

void CameraMotorTypeFirstPerson::SetModelManipulator(ModelManipulator value)
{
    if (value == modelManipulator)
        return;
    // Undone before the new choice is stored, because ManipulateModel switches renderers back on
    // only when called with false. Going straight from hiding to stiffening would leave the model
    // hidden.
    if (motorEnabled)
        ManipulateModel(false);
    modelManipulator = value;
    if (motorEnabled)
        ManipulateModel(true);
}

// Asks the hook only when the stored reference no longer resolves, so a player that is gone is
// replaced by the next one the hook offers.
Engine::Transform* CameraMotorTypeFirstPerson::FindPlayer()
{
    if (Engine::Transform* cached = player.Get())
        return cached;
    Core::Hooks::HookPlayer* hook = Core::Hooks::HookPlayer::Instance();
    if (hook == nullptr)
        return nullptr;
    player = Engine::Ref<Engine::Transform>(&hook->GetTransform());
    return player.Get();
}

void CameraMotorTypeFirstPerson::EnableMotor()
{
    if (const Engine::Transform* body = FindPlayer())
    {
        const Engine::Vector3 angles = body->GetEulerAngles();
        // Angles and targets start equal, so the view does not swing in from an earlier direction.
        // A body pitch read as 350 becomes -10 and then 10, which looks up.
        rotationX = targetRotationX = angles.y;
        // Euler pitch looks down when positive; this motor's looks up.
        rotationY = targetRotationY = -Signed(angles.x);
        rotationZ = targetRotationZ = 0.0f;
    }
    // Speeds left from the last use would push the view away from the angles just set.
    rotationXVelocity = rotationYVelocity = rotationZVelocity = 0.0f;
    headbobLerpAmount = headbobLerpVelocity = 0.0f;
    motorEnabled = true;
    cursorLock = Engine::Cursor::GetLockState();
    ManipulateModel(true);
}

// The undo works from what was recorded, so calling this without an earlier EnableMotor changes no
// renderer.
void CameraMotorTypeFirstPerson::DisableMotor()
{
    motorEnabled = false;
    ManipulateModel(false);
}

// Called with true it applies the current choice, with false it takes back what was applied.
// Renderers added to the player after the call are not hidden until it runs again.
void CameraMotorTypeFirstPerson::ManipulateModel(bool active)
{
    // Done before the player is looked up, so renderers are restored even when no player can be
    // found. References that no longer resolve are skipped.
    if (!active)
    {
        for (const Engine::Ref<Engine::MeshRenderer>& hidden : hiddenRenderers)
        {
            if (Engine::MeshRenderer* renderer = hidden.Get())
                renderer->SetEnabled(true);
        }
        hiddenRenderers.clear();
    }
    const Engine::Transform* body = FindPlayer();
    if (body == nullptr)
        return;
    if (modelManipulator == ModelManipulator::Hide3DModel && active)
    {
        for (Engine::MeshRenderer* renderer :
             body->GetGameObject().GetComponentsInChildren<Engine::MeshRenderer>())
        {
            // A renderer that is already off is not recorded, so the undo does not switch on
            // something that was hidden for another reason. This also keeps a repeated call from
            // listing one twice.
            if (!renderer->IsEnabled())
                continue;
            renderer->SetEnabled(false);
            hiddenRenderers.emplace_back(renderer);
        }
    }
    // Only a rigid body this motor asked for is let go again.
    const bool stiff = active && modelManipulator == ModelManipulator::StiffSpineAnimation;
    if (stiff != stiffened)
    {
        const auto* character = body->GetGameObject().GetComponent<Characters::Character>();
        if (Characters::CharacterAnimator* driver =
                character != nullptr ? character->GetCharacterAnimator() : nullptr)
            driver->SetStiffBody(stiff);
        stiffened = stiff;
    }
}

Engine::Vector2 CameraMotorTypeFirstPerson::ReadLookInput()
{
    const float scale = Engine::Time::TimeScale();
    // Any touch shuts out the mouse for the frame, even if it gives no drag on the rectangle.
    if (Engine::Input::TouchCount() > 0)
    {
        Engine::Vector2 drag;
        if (!LookInput::TouchDrag(MOBILE_RECT, drag))
            return Engine::Vector2::Zero();
        // At sensitivity 2 and normal time scale, a drag of a tenth of the screen turns 2 * 0.1 *
        // 90 = 18 degrees.
        return {scale * sensitivity.x * drag.x * TOUCH_DEGREES_PER_SCREEN,
                scale * sensitivity.y * drag.y * TOUCH_DEGREES_PER_SCREEN};
    }
    const int button = LookInput::MouseButtonFor(static_cast<std::int32_t>(rotateInput));
    if (button >= 0 && !Engine::Input::GetMouseButton(button))
        return Engine::Vector2::Zero();
    const float mouseX = Engine::Input::GetAxisRaw(INPUT_MOUSE_X);
    const float mouseY = Engine::Input::GetAxisRaw(INPUT_MOUSE_Y);
    if (LookInput::LockStateChanged(cursorLock, mouseX, mouseY))
        return Engine::Vector2::Zero();
    // A time scale of 0 gives no turn, so the view holds still while the game is paused.
    return {scale * mouseX * sensitivity.x, scale * mouseY * sensitivity.y};
}

void CameraMotorTypeFirstPerson::UpdateMotor()
{
    const float dt = Engine::Time::DeltaTime();
    // When the motor is not enabled only the input is skipped; the angles still ease to their
    // targets.
    if (motorEnabled)
    {
        const Engine::Vector2 look = ReadLookInput();
        targetRotationX += look.x;
        targetRotationY += look.y;
    }
    // A target that is not a number (a turn by a variable holding nonsense) stays where the view
    // is, and an angle that is not a number starts again from its target, instead of a camera
    // pointing nowhere.
    for (auto [target, angle] :
         {std::pair{&targetRotationX, rotationX}, std::pair{&targetRotationY, rotationY},
          std::pair{&targetRotationZ, rotationZ}})
    {
        // Written through the pointer, since the pairs are copies. This has to come before the
        // wrap and the clamp, as fmod cannot turn such a value back into a usable angle.
        if (!std::isfinite(*target))
            *target = std::isfinite(angle) ? angle : 0.0f;
    }
    const float halfPitch = maxPitch * 0.5f;
    // The wrap does not spin the view: if the yaw is 359 and its target goes from 361 to 1,
    // SmoothDampAngle still turns 2 degrees. A maxPitch of 120 allows 60 degrees up and 60 down.
    targetRotationX = std::fmod(targetRotationX, 360.0f);
    targetRotationY = Engine::Mathf::Clamp(targetRotationY, -halfPitch, halfPitch);

    // If the smoothing gives a value that is not finite, the angle jumps to its target and the
    // speed is cleared; otherwise the bad speed would spoil each later frame.
    auto ease = [dt, this](float& angle, float target, float& velocity)
    {
        angle = Engine::Mathf::SmoothDampAngle(angle, target, velocity, smoothRotation,
                                               Engine::Mathf::Infinity, dt);
        if (!std::isfinite(angle) || !std::isfinite(velocity))
        {
            angle = target;
            velocity = 0.0f;
        }
    };
    ease(rotationX, targetRotationX, rotationXVelocity);
    ease(rotationY, targetRotationY, rotationYVelocity);
    ease(rotationZ, targetRotationZ, rotationZVelocity);

    const Engine::Transform* body = FindPlayer();
    const float stride = body != nullptr ? StrideOf(*body) : 0.0f;
    headbobLerpAmount = Engine::Mathf::SmoothDamp(headbobLerpAmount, stride, headbobLerpVelocity,
                                                  HEADBOB_SMOOTH_TIME, Engine::Mathf::Infinity, dt);
    // Damping only creeps towards zero, so a standing player would keep a tiny bob. Snapping it to
    // 0 lets HeadbobOffset return early.
    if (stride <= 0.0f && headbobLerpAmount < 1e-3f)
        headbobLerpAmount = headbobLerpVelocity = 0.0f;
}

Engine::Vector3 CameraMotorTypeFirstPerson::HeadbobOffset() const
{
    // A period of 0 switches the bob off and keeps it out of the division below.
    if (headbobLerpAmount <= 0.0f || headbobPeriod <= 0.0f)
        return Engine::Vector3::Zero();
    // One stride sways to one side and back and lifts the head twice, once per footfall.
    const float phase =
        2.0f * Engine::Mathf::PI *
        static_cast<float>(std::fmod(Engine::Time::GameTime(), static_cast<double>(headbobPeriod))) /
        headbobPeriod;
    // With a period of 0.25, the time 0.0625 is a quarter of the way: the wave is (1, 1, 0), which
    // at full strength and the default amounts is 0.1 to the side and 0.05 up. The player's speed
    // changes the size of the bob, not its pace.
    const Engine::Vector3 wave(std::sin(phase), std::fabs(std::sin(phase)), std::cos(phase));
    return Engine::Vector3::Scale(wave, headbobAmount) * headbobLerpAmount;
}

Engine::Vector3 CameraMotorTypeFirstPerson::GetPosition(CameraController& camera, bool withoutSmoothing)
{
    (void)withoutSmoothing;
    const Engine::Transform* body = FindPlayer();
    if (body == nullptr)
        return ICameraMotorType::GetPosition(camera, withoutSmoothing);
    // The offset turns with the player's body and not with the look angles, so looking up or down
    // does not move the eye point.
    return body->GetPosition() + body->GetRotation() * (positionOffset + HeadbobOffset());
}

Engine::Vector3 CameraMotorTypeFirstPerson::GetDirection(CameraController& camera, bool withoutSmoothing)
{
    (void)camera;
    // The unsmoothed direction is the one the view is heading for, ahead of what is shown while
    // the angles still ease.
    if (withoutSmoothing)
        return LookRotation(targetRotationX, targetRotationY, targetRotationZ) * Engine::Vector3::Forward();
    return LookRotation(rotationX, rotationY, rotationZ) * Engine::Vector3::Forward();
}

// Registers the settings but not the look angles, speeds or player reference, which are set at run
// time. Each range call limits the Field just before it; a smoothRotation or headbobPeriod of 0 is
// allowed.
void CameraMotorTypeFirstPerson::Reflect(Engine::TypeBuilder<CameraMotorTypeFirstPerson>& type)
{
    type.Name("Loomwork.Camera.CameraMotorTypeFirstPerson")
        .Base<ICameraMotorType>()
        .Field("positionOffset", &CameraMotorTypeFirstPerson::positionOffset)
        .Field("rotateInput", &CameraMotorTypeFirstPerson::rotateInput)
        .Field("sensitivity", &CameraMotorTypeFirstPerson::sensitivity)
        .Field("maxPitch", &CameraMotorTypeFirstPerson::maxPitch)
        .ClampedTo(0, 180)
        .Field("smoothRotation", &CameraMotorTypeFirstPerson::smoothRotation)
        .AtLeast(0)
        .Field("headbobPeriod", &CameraMotorTypeFirstPerson::headbobPeriod)
        .AtLeast(0)
        .Field("headbobAmount", &CameraMotorTypeFirstPerson::headbobAmount)
        .Field("modelManipulator", &CameraMotorTypeFirstPerson::modelManipulator);
}

} // namespace Loomwork::Camera
