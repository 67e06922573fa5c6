#pragma once

#include <cstddef>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"

namespace Engine
{

template <class T> class TypeBuilder;

class PhysicsObject;
class PhysicsSystem;

// Makes the solid colliders on its game object one simulated (or kinematic) body. A dynamic body
// drives its transform after every physics step; writing the transform teleports it. Kinematic
// bodies follow their transform and push what they meet. Forces given before a step act during
// it. Field changes are picked up before the next step (and at once through the setters).
class Rigidbody : public Component
{
    ENGINE_COMPONENT(Rigidbody, Component)

public:
    static void Reflect(TypeBuilder<Rigidbody>& type);

    ~Rigidbody() override;

    float mass = 1.0F;
    float drag = 0.0F;
    float angularDrag = 0.05F;
    bool useGravity = true;
    bool isKinematic = false;

    void SetMass(float value);
    void SetDrag(float value);
    void SetAngularDrag(float value);
    void SetUseGravity(bool value);
    void SetKinematic(bool value);

    // Zero while the body is not simulated (disabled, or not yet in a world).
    Vector3 GetVelocity() const;
    void SetVelocity(const Vector3& velocity);
    Vector3 GetAngularVelocity() const; // radians per second
    void SetAngularVelocity(const Vector3& radiansPerSecond);
    bool IsSleeping() const;
    void Sleep();
    void WakeUp();

    void AddForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    // The force given in the body's own axes.
    void AddRelativeForce(const Vector3& force, ForceMode mode = ForceMode::Force);
    void AddTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddRelativeTorque(const Vector3& torque, ForceMode mode = ForceMode::Force);
    void AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode = ForceMode::Force);
    // Falls off linearly with the distance from `position` to the centre of mass, nothing beyond
    // `radius` (0: full strength everywhere); `upwardsModifier` lowers the apparent centre.
    void AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier = 0.0F,
                           ForceMode mode = ForceMode::Force);
    // Kinematic bodies move there during the next step, pushing what is in the way; others are
    // teleported.
    void MovePosition(const Vector3& position);
    void MoveRotation(const Quaternion& rotation);

    Vector3 GetPosition() const;
    Quaternion GetRotation() const;
    Vector3 GetWorldCenterOfMass() const;

    // Not set while the body is not in a physics world (PhysicsWorld::FindObject reads it).
    PhysicsObjectId GetPhysicsObject() const { return object; }

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsSystem;

    // The body in the physics world, or null.
    const PhysicsObject* FindObject() const;

    PhysicsSystem* system = nullptr;
    PhysicsObjectId object;
    std::size_t slot = 0;
    // What the physics body was last given, to notice field changes.
    float appliedMass = 1.0F;
    float appliedDrag = 0.0F;
    float appliedAngularDrag = 0.05F;
    bool appliedGravity = true;
    bool appliedKinematic = false;
    int appliedLayer = 0;
    Vector3 syncedPosition;
    Quaternion syncedRotation;
    bool rangeWarned = false; // told once that it is outside the physics world's range
};

} // namespace Engine
