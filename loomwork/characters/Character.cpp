#include "loomwork/characters/Character.h"

#include <cmath>

#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "loomwork/characters/ILocomotionSystem.h"

namespace Loomwork::Characters
{

bool Character::IsGrounded() const
{
    return std::fabs(characterState.isGrounded - 1.0F) < 1e-5F;
}

std::int32_t Character::GetCharacterMotion() const
{
    const float speed = characterState.forwardSpeed.Magnitude();
    if (speed < 1e-5F)
        return 0;
    return characterLocomotion.canRun && speed > characterLocomotion.runSpeed * 0.5F ? 2 : 1;
}

bool Character::Dash(const Engine::Vector3& direction, float impulse, float duration, float drag)
{
    if (characterLocomotion.isBusy)
        return false;
    characterLocomotion.Dash(direction, impulse, duration, drag);
    onDash.Invoke();
    return true;
}

void Character::Jump()
{
    Jump(characterLocomotion.jumpForce);
}

void Character::Jump(float force)
{
    characterLocomotion.Jump(force);
}

void Character::OnCreated()
{
    GlobalID::OnCreated();
    characterLocomotion.Setup(*this);
    const Engine::Transform& transform = GetGameObject().GetTransform();
    initSaveData.position = transform.GetPosition();
    initSaveData.rotation = transform.GetRotation();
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
        .Field("onIsControllable", &Character::onIsControllable)
        .Field("save", &Character::save);
}

} // namespace Loomwork::Characters
