/*
 * Forwards a component's settings, forces and motion requests to its body in the physics world,
 * and reads the body's state back. Enabling registers the component with its world's
 * PhysicsSystem; disabling or destroying it unregisters it. Property setters store into the public
 * field first and push the value on only while the object handle is set, so settings are kept
 * without a body, whereas velocities, forces and sleep requests are dropped. Without a body the
 * getters fall back to the transform, zero or false.
 */
#include "engine/physics/Rigidbody.h"

#include <cmath>

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

// Callers below dereference the result unchecked, so a set object handle must go with a non-null
// system.
PhysicsWorld* WorldOf(PhysicsSystem* system)
{
    return system != nullptr ? &system->GetPhysicsWorld() : nullptr;
}

} // namespace

const PhysicsObject* Rigidbody::FindObject() const
{
    // Looked up anew on each call, since the returned view lasts only until the world next
    // changes.
    return system != nullptr ? system->GetPhysicsWorld().FindObject(object) : nullptr;
}

Rigidbody::~Rigidbody()
{
    if (system != nullptr)
        system->Unregister(*this);
}

void Rigidbody::OnEnabled()
{
    PhysicsSystem::Of(GetWorld()).Register(*this);
}

void Rigidbody::OnDisabled()
{
    if (system != nullptr)
        system->Unregister(*this);
}

void Rigidbody::SetMass(float value)
{
    // A mass that is not finite or not above 0 leaves the field as it is. The field is still
    // compared with appliedMass, so if 1 was applied and mass was then written directly as 5,
    // SetMass(-1) hands 5 to the world.
    mass = std::isfinite(value) && value > 0.0F ? value : mass;
    if (object.IsSet() && mass != appliedMass)
    {
        appliedMass = mass;
        WorldOf(system)->SetMass(object, mass);
    }
}

void Rigidbody::SetDrag(float value)
{
    // Zero is accepted here, unlike for mass. The world takes both drags in one call, so the
    // current angularDrag goes along.
    drag = std::isfinite(value) && value >= 0.0F ? value : drag;
    if (object.IsSet())
    {
        appliedDrag = drag;
        WorldOf(system)->SetDrag(object, drag, angularDrag);
    }
}

void Rigidbody::SetAngularDrag(float value)
{
    angularDrag = std::isfinite(value) && value >= 0.0F ? value : angularDrag;
    if (object.IsSet())
    {
        appliedAngularDrag = angularDrag;
        WorldOf(system)->SetDrag(object, drag, angularDrag);
    }
}

void Rigidbody::SetUseGravity(bool value)
{
    useGravity = value;
    if (object.IsSet() && appliedGravity != value)
    {
        appliedGravity = value;
        WorldOf(system)->SetUseGravity(object, value);
    }
}

void Rigidbody::SetKinematic(bool value)
{
    isKinematic = value;
    // Repeating the value last applied leaves the body's motion type untouched.
    if (object.IsSet() && appliedKinematic != value)
    {
        appliedKinematic = value;
        WorldOf(system)->SetMotion(object, value ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic);
    }
}

Vector3 Rigidbody::GetVelocity() const
{
    const PhysicsObject* found = FindObject();
    return found != nullptr ? found->Velocity() : Vector3::Zero();
}

void Rigidbody::SetVelocity(const Vector3& velocity)
{
    if (object.IsSet())
        WorldOf(system)->SetVelocity(object, velocity);
}

Vector3 Rigidbody::GetAngularVelocity() const
{
    const PhysicsObject* found = FindObject();
    return found != nullptr ? found->AngularVelocity() : Vector3::Zero();
}

void Rigidbody::SetAngularVelocity(const Vector3& radiansPerSecond)
{
    if (object.IsSet())
        WorldOf(system)->SetAngularVelocity(object, radiansPerSecond);
}

bool Rigidbody::IsSleeping() const
{
    const PhysicsObject* found = FindObject();
    return found != nullptr && found->IsSleeping();
}

void Rigidbody::Sleep()
{
    if (object.IsSet())
        WorldOf(system)->Sleep(object);
}

void Rigidbody::WakeUp()
{
    if (object.IsSet())
        WorldOf(system)->WakeUp(object);
}

void Rigidbody::AddForce(const Vector3& force, ForceMode mode)
{
    if (object.IsSet())
        WorldOf(system)->AddForce(object, force, mode);
}

void Rigidbody::AddRelativeForce(const Vector3& force, ForceMode mode)
{
    // Multiplying by the body's rotation turns a vector in body axes into the world axes AddForce
    // works in.
    AddForce(GetRotation() * force, mode);
}

void Rigidbody::AddTorque(const Vector3& torque, ForceMode mode)
{
    if (object.IsSet())
        WorldOf(system)->AddTorque(object, torque, mode);
}

void Rigidbody::AddRelativeTorque(const Vector3& torque, ForceMode mode)
{
    AddTorque(GetRotation() * torque, mode);
}

void Rigidbody::AddForceAtPosition(const Vector3& force, const Vector3& position, ForceMode mode)
{
    if (object.IsSet())
        WorldOf(system)->AddForceAtPosition(object, force, position, mode);
}

void Rigidbody::AddExplosionForce(float force, const Vector3& position, float radius, float upwardsModifier,
                                  ForceMode mode)
{
    if (object.IsSet())
        WorldOf(system)->AddExplosionForce(object, force, position, radius, upwardsModifier, mode);
}

void Rigidbody::MovePosition(const Vector3& position)
{
    // Without a body the whole request is dropped, and the transform stays where it was.
    if (FindObject() == nullptr)
        return;
    // The transform goes along, so the next mirroring sees no teleport.
    Transform& transform = GetTransform();
    transform.SetPosition(position);
    // Read back rather than copied from the argument, so the body and syncedPosition get exactly
    // what the transform reports.
    syncedPosition = transform.GetPosition();
    WorldOf(system)->MoveKinematic(object, syncedPosition, FindObject()->Rotation());
}

void Rigidbody::MoveRotation(const Quaternion& rotation)
{
    if (FindObject() == nullptr)
        return;
    Transform& transform = GetTransform();
    transform.SetRotation(rotation);
    syncedRotation = transform.GetRotation();
    // MoveKinematic takes a full pose, so the unchanged half, the position, comes from the body
    // and not from the transform.
    WorldOf(system)->MoveKinematic(object, FindObject()->Position(), syncedRotation);
}

Vector3 Rigidbody::GetPosition() const
{
    const PhysicsObject* found = FindObject();
    return found != nullptr ? found->Position() : GetTransform().GetPosition();
}

Quaternion Rigidbody::GetRotation() const
{
    const PhysicsObject* found = FindObject();
    return found != nullptr ? found->Rotation() : GetTransform().GetRotation();
}

Vector3 Rigidbody::GetWorldCenterOfMass() const
{
    const PhysicsObject* found = FindObject();
    // With no body, the transform's position stands in for the centre of mass.
    return found != nullptr ? found->CenterOfMass() : GetTransform().GetPosition();
}

} // namespace Engine
