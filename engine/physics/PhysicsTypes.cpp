/*
 * Describes the physics components to the reflection system, so that content can name these types
 * and fill in their fields by string. A type's Reflect body gives its full name and pairs field
 * names with members; the collider shapes also name Collider as their base and list just what they
 * add to it. RegisterPhysicsTypes then hands the whole set over in one call. The strings are the
 * link to content, so a member can be renamed freely while changing its string breaks content that
 * uses it.
 */
#include "engine/physics/PhysicsTypes.h"

#include "engine/physics/BoxCollider.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/MeshCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/TwistSwingJoint.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

void Collider::Reflect(TypeBuilder<Collider>& type)
{
    // The four shapes below reach these two fields through Base<Collider>() and do not list them
    // again.
    type.Name("Engine.Collider")
        .Field("isTrigger", &Collider::isTrigger)
        .Field("material", &Collider::material);
}

void BoxCollider::Reflect(TypeBuilder<BoxCollider>& type)
{
    type.Name("Engine.BoxCollider")
        .Base<Collider>()
        .Field("center", &BoxCollider::center)
        .Field("size", &BoxCollider::size);
}

void SphereCollider::Reflect(TypeBuilder<SphereCollider>& type)
{
    type.Name("Engine.SphereCollider")
        .Base<Collider>()
        .Field("center", &SphereCollider::center)
        .Field("radius", &SphereCollider::radius);
}

void CapsuleCollider::Reflect(TypeBuilder<CapsuleCollider>& type)
{
    type.Name("Engine.CapsuleCollider")
        .Base<Collider>()
        .Field("center", &CapsuleCollider::center)
        .Field("radius", &CapsuleCollider::radius)
        .Field("height", &CapsuleCollider::height)
        .Field("direction", &CapsuleCollider::direction);
}

// The mesh itself is given by code (there is no mesh asset yet).
void MeshCollider::Reflect(TypeBuilder<MeshCollider>& type)
{
    type.Name("Engine.MeshCollider").Base<Collider>();
}

void CharacterController::Reflect(TypeBuilder<CharacterController>& type)
{
    // No base is named here, so a controller offers neither isTrigger nor material to content.
    type.Name("Engine.CharacterController")
        .Field("radius", &CharacterController::radius)
        .Field("height", &CharacterController::height)
        .Field("center", &CharacterController::center)
        .Field("slopeLimit", &CharacterController::slopeLimit)
        .Field("stepOffset", &CharacterController::stepOffset)
        .Field("skinWidth", &CharacterController::skinWidth)
        .Field("minMoveDistance", &CharacterController::minMoveDistance)
        .Field("detectCollisions", &CharacterController::detectCollisions);
}

void Rigidbody::Reflect(TypeBuilder<Rigidbody>& type)
{
    // Only settings are listed. Velocity and sleep are run-time state that lives in the simulated
    // body, not in content.
    type.Name("Engine.Rigidbody")
        .Field("mass", &Rigidbody::mass)
        .Field("drag", &Rigidbody::drag)
        .Field("angularDrag", &Rigidbody::angularDrag)
        .Field("useGravity", &Rigidbody::useGravity)
        .Field("isKinematic", &Rigidbody::isKinematic);
}

void TwistSwingJoint::Reflect(TypeBuilder<TwistSwingJoint>& type)
{
    type.Name("Engine.TwistSwingJoint")
        .Field("connectedBody", &TwistSwingJoint::connectedBody)
        .Field("anchor", &TwistSwingJoint::anchor)
        .Field("axis", &TwistSwingJoint::axis)
        .Field("swingAxis", &TwistSwingJoint::swingAxis)
        .Field("lowTwistLimit", &TwistSwingJoint::lowTwistLimit)
        .Field("highTwistLimit", &TwistSwingJoint::highTwistLimit)
        .Field("swing1Limit", &TwistSwingJoint::swing1Limit)
        .Field("swing2Limit", &TwistSwingJoint::swing2Limit)
        .Field("enableCollision", &TwistSwingJoint::enableCollision);
}

void RegisterPhysicsTypes()
{
    // Collider comes before the shapes that name it as their base. A new component needs its own
    // Reflect body and an entry in this list to be registered by this call.
    RegisterTypes<Collider, BoxCollider, SphereCollider, CapsuleCollider, MeshCollider, CharacterController,
                  Rigidbody, TwistSwingJoint>();
}

} // namespace Engine
