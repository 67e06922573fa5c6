#pragma once

#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "loomwork/characters/ILocomotionSystem.h"

namespace Loomwork::Characters
{

// Keeps the character near a scene object: it sets off once the object is farther than the outer
// radius and stands again within the inner one (a pet behind the hero).
class LocomotionSystemFollow : public ILocomotionSystem
{
public:
    bool isFollowing = false;
    bool usingNavmesh = false;
    Engine::Ref<Engine::GameObject> targetTransform;
    float minRadius = 0.0F; // units
    float maxRadius = 0.0F; // units

    void SetFollow(Engine::GameObject* target, float innerRadius, float outerRadius);

    CharacterLocomotion::LOCOMOTION_SYSTEM Update() override;
    void OnDestroy() override {}

    void UpdateNavmeshAnimationConstraints();

private:
    void Stand(Engine::CharacterController& controller);
    void FollowStraight(Engine::CharacterController& controller, const Engine::Vector3& target);
    void FollowOnPath(Engine::NavMeshAgent& agent, const Engine::Vector3& target);
};

} // namespace Loomwork::Characters
