#pragma once

#include "loomwork/characters/ILocomotionSystem.h"

namespace Loomwork::Characters
{

// Moves the character by a direction and turns it by a separate turn input, as a tank is steered.
class LocomotionSystemTank : public ILocomotionSystem
{
public:
    Engine::Vector3 desiredDirection; // world space, units of the top speed
    float rotationY = 0.0F;           // turn input in [-1, 1], of the angular speed

    void SetDirection(const Engine::Vector3& direction, float turn)
    {
        desiredDirection = direction;
        rotationY = turn;
    }

    CharacterLocomotion::LOCOMOTION_SYSTEM Update() override;
    void OnDestroy() override {}
};

} // namespace Loomwork::Characters
