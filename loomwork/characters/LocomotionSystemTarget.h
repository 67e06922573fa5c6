#pragma once

#include <cstdint>
#include <functional>

#include "engine/physics/RaycastHit.h"
#include "loomwork/characters/ILocomotionSystem.h"

namespace Engine
{
struct Ray;
}

namespace Loomwork::Characters
{

// Takes the character to a destination, in a straight line or along the navigation mesh, blends
// it into a final facing over the last unit and reports back once when it gets there. A go-to
// that ends any other way (another kind of movement takes over, the character goes) reports back
// as well, so whoever waits for it is never left waiting.
class LocomotionSystemTarget : public ILocomotionSystem
{
public:
    using FinishCallback = std::function<void()>;

    bool move = false;
    bool usingNavmesh = false;
    Engine::Vector3 targetPosition;
    TargetRotation targetRotation;
    float stopThreshold = STOP_THRESHOLD; // units
    FinishCallback onFinishCallback;
    Engine::RaycastHit hitBuffer;

    void SetTarget(const Engine::Ray& ray, std::uint32_t layerMask, const TargetRotation& rotation,
                   float threshold, FinishCallback callback);
    void SetTarget(const Engine::Vector3& position, const TargetRotation& rotation, float threshold,
                   FinishCallback callback);
    void Stop(const TargetRotation& rotation, FinishCallback callback);

    CharacterLocomotion::LOCOMOTION_SYSTEM Update() override;
    void OnDestroy() override;

    void Stopping();
    void Slowing(float distance);
    void Moving();
    void UpdateNavmeshAnimationConstraints();
    // Clears the go-to, then reports back: a callback that sets a new destination keeps it.
    void FinishMovement();

private:
    CharacterLocomotion::LOCOMOTION_SYSTEM MoveStraight(Engine::CharacterController& controller);
    CharacterLocomotion::LOCOMOTION_SYSTEM MoveOnPath(Engine::NavMeshAgent& agent);
    // Puts the agent on its way to `destination`; false when it finds none.
    bool FollowPath(Engine::NavMeshAgent& agent, const Engine::Vector3& destination);
};

} // namespace Loomwork::Characters
