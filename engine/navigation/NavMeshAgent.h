#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>

#include "engine/math/Vector3.h"
#include "engine/navigation/NavMeshHit.h"
#include "engine/navigation/NavMeshPath.h"
#include "engine/scene/Component.h"

class dtPathCorridor;

namespace Engine
{

template <class T> class TypeBuilder;

class NavigationMesh;
class NavigationSystem;

// The numbers are the ones content stores. Above none, an agent steers around the other agents
// near it, trying more velocities the higher the level; with none it walks its path as if alone.
enum class ObstacleAvoidanceType : int
{
    NoObstacleAvoidance = 0,
    LowQualityObstacleAvoidance = 1,
    MedQualityObstacleAvoidance = 2,
    GoodQualityObstacleAvoidance = 3,
    HighQualityObstacleAvoidance = 4,
};

// Walks its object over the navigation mesh along a path: each frame (after the frame
// callbacks) it steers towards the next corner at up to `speed`, changing velocity by at most
// `acceleration` per second, braking before the end when `autoBraking`, and turning towards
// where it goes at `angularSpeed` degrees per second. It has arrived when the end of its path
// (complete or partial) is within `stoppingDistance`: it stops there and has no path any more.
// With an avoidance level it bends that velocity to keep clear of the other agents (see
// AgentAvoidance). Paths are computed at once, so a path is never pending. With updatePosition
// (updateRotation) off it still moves its own next position but leaves the transform's position (rotation)
// alone.
class NavMeshAgent : public Component
{
    ENGINE_COMPONENT(NavMeshAgent, Component)

public:
    static void Reflect(TypeBuilder<NavMeshAgent>& type);

    NavMeshAgent();
    ~NavMeshAgent() override;

    float radius = 0.5F;
    float height = 2.0F;
    float speed = 3.5F;
    float angularSpeed = 120.0F; // degrees per second
    float acceleration = 8.0F;
    float stoppingDistance = 0.0F;
    bool autoBraking = true;
    ObstacleAvoidanceType obstacleAvoidanceType = ObstacleAvoidanceType::HighQualityObstacleAvoidance;
    bool updatePosition = true;
    bool updateRotation = true;
    bool updateUpAxis = true;
    bool isStopped = false;
    int areaMask = NAV_ALL_AREAS;

    // Computes a path from the agent's position and follows it. False (and no path) when the
    // agent is not on a mesh or the destination has no mesh near it; a partial path is followed.
    bool SetDestination(const Vector3& target);
    // Follows a path computed earlier on the current mesh.
    bool SetPath(const NavMeshPath& path);
    void ResetPath();
    // Puts the agent on the mesh at the point nearest to `position` (its transform too, with
    // updatePosition), dropping its path. False when there is no mesh near.
    bool Warp(const Vector3& position);
    // Moves the agent by `offset` over the mesh surface (kept on the mesh).
    void Move(const Vector3& offset);
    bool CalculatePath(const Vector3& target, NavMeshPath& path) const;

    Vector3 GetVelocity() const { return velocity; }
    void SetVelocity(const Vector3& value) { velocity = value; }
    Vector3 GetDesiredVelocity() const { return desiredVelocity; }
    bool HasPath() const { return hasPath; }
    bool IsPathPending() const { return false; }
    NavMeshPathStatus GetPathStatus() const { return pathStatus; }
    // Along the path to its end; 0 without a path.
    float GetRemainingDistance() const { return remainingDistance; }
    Vector3 GetDestination() const { return destination; }
    Vector3 GetPathEndPosition() const { return pathEnd; }
    Vector3 GetSteeringTarget() const { return steeringTarget; }
    Vector3 GetNextPosition() const { return nextPosition; }
    void SetNextPosition(const Vector3& position);
    bool IsOnNavMesh() const { return onMesh; }
    bool IsOnOffMeshLink() const { return false; }
    // The corners from the agent's position to the end of its path.
    const NavMeshPath& GetPath() const;

    void OnEnabled() final;
    void OnDisabled() final;

    // One frame of steering; called by the navigation system.
    void Tick(float deltaTime);

private:
    friend class NavigationSystem;

    bool Place(const Vector3& position);
    void Arrive();
    // Up to `capacity` corners ahead; returns how many, and whether the last is the path's end.
    int Corners(Vector3* corners, int capacity, bool& reachesEnd) const;
    void MeasureRemaining();
    // MeasureRemaining unless nothing it reads (corridor, path, position) changed since.
    void MeasureIfChanged();

    static constexpr int STEER_CORNERS = 4;

    NavigationSystem* system = nullptr;
    std::size_t slot = 0;
    std::unique_ptr<dtPathCorridor> corridor;
    std::uint64_t meshId = 0;
    bool onMesh = false;
    bool hasPath = false;
    NavMeshPathStatus pathStatus = NavMeshPathStatus::PathInvalid;
    Vector3 velocity;
    Vector3 desiredVelocity;
    Vector3 destination;
    Vector3 pathEnd;
    Vector3 steeringTarget;
    Vector3 nextPosition;
    Vector3 writtenPosition; // what the agent last wrote to its transform
    float remainingDistance = 0.0F;
    // remainingDistance was measured from the corridor, path and position as they are now.
    bool measured = false;
    // While measured: the corners steering starts from, as Corners(..., STEER_CORNERS, ...) on the
    // mesh measured on gives them.
    Vector3 steerCorners[STEER_CORNERS];
    int steerCount = 0;
    bool steerReachesEnd = false;
    const NavigationMesh* measuredMesh = nullptr;
    mutable NavMeshPath currentPath;
};

} // namespace Engine
