/*
 * Ties a scene object to its motor, its animation driver and the save system. Frame updates and
 * collider hits are passed on to the motor, which OnCreated sets up beforehand. A jump or dash
 * goes to the motor first, and the animation is cued only once it has been accepted. Saving copies
 * the transform's position and rotation, while loading and resetting both write a pose back
 * through SetPose.
 */
#include "loomwork/characters/Character.h"

#include <cmath>

#include "engine/log/Log.h"
#include "engine/routines/Waits.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "loomwork/characters/CharacterAnimator.h"
#include "loomwork/characters/ILocomotionSystem.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Characters
{

bool Character::IsGrounded() const
{
    // The flag is a float, so it is compared with 1 inside a small tolerance; a value part of the
    // way, such as 0.5, counts as not grounded.
    return std::fabs(characterState.isGrounded - 1.0F) < 1e-5F;
}

std::int32_t Character::GetCharacterMotion() const
{
    const float speed = characterState.forwardSpeed.Magnitude();
    if (speed < 1e-5F)
        return 0;
    // With canRun set and a runSpeed of 4, a speed of 3 gives 2, while exactly 2 still gives 1.
    // Without canRun, a moving character is walking at whatever speed.
    return characterLocomotion.canRun && speed > characterLocomotion.runSpeed * 0.5F ? 2 : 1;
}

CharacterAnimator* Character::GetCharacterAnimator() const
{
    // The lookup repeats while the reference is empty, so a driver added after the first call is
    // still found.
    if (!animator)
        animator = Engine::Ref<CharacterAnimator>(GetComponent<CharacterAnimator>());
    return animator.Get();
}

bool Character::Dash(const Engine::Vector3& direction, float impulse, float duration, float drag)
{
    if (characterLocomotion.isBusy)
        return false;
    characterLocomotion.Dash(direction, impulse, duration, drag);
    if (CharacterAnimator* driver = GetCharacterAnimator())
        driver->Dash();
    onDash.Invoke();
    return true;
}

void Character::Jump()
{
    Jump(characterLocomotion.jumpForce);
}

void Character::Jump(float force)
{
    // Jumps in the same frame; a character whose object is inactive cannot run routines and does
    // not jump.
    if (GetGameObject().IsActiveInHierarchy())
        StartRoutine(DelayJump(0.0F, force));
}

Engine::Routine Character::DelayJump(float seconds, float force)
{
    // With 0 seconds there is no yield, which is what lets Jump act in the frame it is called.
    if (seconds > 0.0F)
        co_yield Engine::WaitSeconds{seconds};
    // A negative result means no jump took place, and the routine ends before the animation is
    // cued.
    const std::int32_t chain = characterLocomotion.Jump(force);
    if (chain < 0)
        co_return;
    if (CharacterAnimator* driver = GetCharacterAnimator())
        driver->Jump(chain);
}

namespace
{

bool IsFinite(const Character::SaveData& pose)
{
    const Engine::Vector3& p = pose.position;
    const Engine::Quaternion& r = pose.rotation;
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z) && std::isfinite(r.x) &&
           std::isfinite(r.y) && std::isfinite(r.z) && std::isfinite(r.w);
}

} // namespace

std::string Character::GetUniqueName() const
{
    return "character:" + GetUniqueCharacterID();
}

std::string Character::GetUniqueCharacterID() const
{
    return gid;
}

const Engine::TypeInfo& Character::GetSaveDataType() const
{
    return Engine::TypeOf<SaveData>();
}

Core::SaveData Character::GetSaveData()
{
    const Engine::Transform& transform = GetGameObject().GetTransform();
    return Core::SaveData::Make(SaveData{transform.GetPosition(), transform.GetRotation()});
}

void Character::ResetData()
{
    SetPose(initSaveData);
}

void Character::OnLoad(const Core::SaveData& data)
{
    const auto* pose = data.As<SaveData>();
    if (pose == nullptr)
        return;
    // A pose that is not a number would put the capsule nowhere and be written into every later save.
    if (!IsFinite(*pose) || Engine::Quaternion::Dot(pose->rotation, pose->rotation) <= 0.0F)
    {
        Engine::Log::Warning(GetUniqueName() + std::string(MSG_LOAD_NOT_FINITE));
        return;
    }
    // The rotation has passed the zero-length test above, so it can be scaled to unit length: (0,
    // 0, 0, 2) becomes (0, 0, 0, 1).
    SetPose(SaveData{pose->position, pose->rotation.Normalized()});
}

void Character::SetPose(const SaveData& pose)
{
    // Writing the transform moves the capsule without sweeping.
    GetGameObject().GetTransform().SetPositionAndRotation(pose.position, pose.rotation);
}

void Character::OnCreated()
{
    GlobalID::OnCreated();
    characterLocomotion.Setup(*this);
    // The starting pose is taken before registering with the save manager, because registration
    // may hand over a saved record at once and ResetData has to return to the pose from before it.
    const Engine::Transform& transform = GetGameObject().GetTransform();
    initSaveData.position = transform.GetPosition();
    initSaveData.rotation = transform.GetRotation();
    if (save)
    {
        if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
            saves->Initialize(*this, Core::SaveLoadManager::DEFAULT_PRIORITY, LimitsLoadToProfileLoads());
    }
}

void Character::OnDestroyed()
{
    characterLocomotion.Shutdown();
    // The motor is shut down in every case, but the manager is told only for a saving character
    // and not while the application exits.
    if (!save || exitingApplication || Core::SaveLoadManager::IsApplicationExiting())
        return;
    if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
        saves->OnDestroyIGameSave(this);
}

void Character::OnFrame()
{
    characterLocomotion.Update();
}

void Character::OnControllerColliderHit(const Engine::ControllerColliderHit& hit)
{
    characterLocomotion.OnControllerColliderHit(hit);
}

void Character::Reflect(Engine::TypeBuilder<Character>& type)
{
    type.Name("Loomwork.Characters.Character")
        .Field("characterLocomotion", &Character::characterLocomotion)
        .Field("onJump", &Character::onJump)
        .Field("onLand", &Character::onLand)
        .Field("onDash", &Character::onDash)
        .Field("onStep", &Character::onStep)
        .Field("onIsControllable", &Character::onIsControllable)
        .Field("save", &Character::save);
}

} // namespace Loomwork::Characters
