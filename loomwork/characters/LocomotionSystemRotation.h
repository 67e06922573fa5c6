#pragma once

#include "loomwork/characters/ILocomotionSystem.h"

namespace Loomwork::Characters
{

// Turns the character on the spot towards a direction; only gravity moves it.
class LocomotionSystemRotation : public ILocomotionSystem
{
public:
    // Directions this close to square with the facing give no turning signal.
    static constexpr float ERROR_MARGIN = 0.1F;

    Engine::Vector3 desiredDirection; // world space

    void SetDirection(const Engine::Vector3& direction) { desiredDirection = direction; }

    CharacterLocomotion::LOCOMOTION_SYSTEM Update() override;
    void OnDestroy() override {}
};

} // namespace Loomwork::Characters
