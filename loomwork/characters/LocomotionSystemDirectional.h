#pragma once

#include "loomwork/characters/ILocomotionSystem.h"

namespace Loomwork::Characters
{

// Moves the character along a world direction (what the stick asks for); the motor's default.
class LocomotionSystemDirectional : public ILocomotionSystem
{
public:
    Engine::Vector3 desiredDirection; // world space, magnitude up to 1

    void SetDirection(const Engine::Vector3& direction) { desiredDirection = direction; }

    CharacterLocomotion::LOCOMOTION_SYSTEM Update() override;
    void OnDestroy() override {}
};

} // namespace Loomwork::Characters
