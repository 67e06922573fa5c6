#include "engine/physics/CharacterController.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <memory>
#include <new>

#include "engine/math/SameBits.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/PhysicsWorldRange.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace Engine
{

namespace
{

// World units per second squared, used by SimpleMove only.
constexpr float GRAVITY = 9.81F;

bool Same(const CharacterMoveSettings& a, const CharacterMoveSettings& b)
{
    return SameBits(a.radius, b.radius) && SameBits(a.height, b.height) &&
           SameBits(a.slopeLimit, b.slopeLimit) && SameBits(a.stepOffset, b.stepOffset) &&
           SameBits(a.skinWidth, b.skinWidth) && SameBits(a.minMoveDistance, b.minMoveDistance);
}

bool Same(const CharacterMoveRequest& a, const CharacterMoveRequest& b)
{
    return SameBits(a.center, b.center) && SameBits(a.motion, b.motion) && SameBits(a.up, b.up) &&
           a.self == b.self && a.layerMask == b.layerMask && a.wasGrounded == b.wasGrounded &&
           a.listener == b.listener;
}

// What a move touched, as its handlers get it.
struct Touch
{
    ControllerColliderHit hit;
    Ref<Collider> collider; // null once it is gone
    Vector3 push;           // across the up axis
};

// Room for a move's touches, built only as far as they go (a move touches one or two things;
// making all the room up front cost more than the rest of a repeated move).
class Touched
{
public:
    Touched() = default;
    ~Touched()
    {
        for (std::size_t i = 0; i < built; ++i)
            std::destroy_at(&(*this)[i]);
    }
    Touched(const Touched&) = delete;
    Touched& operator=(const Touched&) = delete;

    Touch& Add() { return *std::construct_at(reinterpret_cast<Touch*>(slots[built++].bytes)); }
    Touch& operator[](std::size_t i) { return *std::launder(reinterpret_cast<Touch*>(slots[i].bytes)); }

private:
    struct Slot
    {
        alignas(Touch) unsigned char bytes[sizeof(Touch)];
    };
    std::array<Slot, CollideAndSlide::MAX_CONTACTS> slots;
    std::size_t built = 0;
};

} // namespace

ColliderShape CharacterController::BuildShape(const Vector3& lossyScale) const
{
    const float across = std::max(std::fabs(lossyScale.x), std::fabs(lossyScale.z));
    // A negative radius counts as zero here, while a negative height is taken by its size.
    const float r = std::max(0.0F, radius) * across;
    const float h = std::max(std::fabs(height) * std::fabs(lossyScale.y), 2.0F * r);
    return ColliderShape::Capsule(Vector3::Scale(center, lossyScale), r, h, 1);
}

Vector3 CharacterController::WorldCenter() const
{
    const Transform& transform = GetTransform();
    return transform.GetPosition() +
           transform.GetRotation() * Vector3::Scale(center, transform.GetLossyScale());
}

CollisionFlags CharacterController::Move(const Vector3& motion, ICharacterContactListener* listener)
{
    repeated = false;
    if (system == nullptr || !shape || !IsActiveAndEnabled())
        return CollisionFlags::None;
    PhysicsWorld& world = system->GetPhysicsWorld();
    Transform& transform = GetTransform();
    // The fields may have changed since the last step: the capsule must be the one described.
    system->Refresh(*this);

    ColliderShape capsule = builtShape;
    PhysicsWorldRange::Clamp(capsule); // told when the capsule was built

    CharacterMoveSettings settings;
    settings.radius = capsule.radius;
    settings.height = capsule.height;
    settings.slopeLimit = slopeLimit;
    settings.stepOffset = std::min(std::max(0.0F, stepOffset), capsule.height);
    settings.skinWidth = std::max(0.0F, skinWidth);
    settings.minMoveDistance = std::max(0.0F, minMoveDistance);

    CharacterMoveRequest request;
    request.center = WorldCenter();
    request.motion = motion;
    request.up = Vector3::Up();
    request.self = ownObject;
    request.layerMask = world.Layers().MaskFor(GetGameObject().GetLayer());
    request.wasGrounded = grounded;
    request.listener = listener;
    CharacterMoveResult result;
    if (Repeats(world, settings, request))
    {
        result = kept.result; // `contacts` still holds what it touched
        repeated = true;
        kept.stamp = world.ChangeStamp(); // it holds for the world as it is now
    }
    else
    {
        PhysicsSystem::MoveContextLease lease(*system);
        const CapsuleMoveContext& context = lease.Context();
        result = CollideAndSlide::Move(world, lease.Context(), settings, request, contacts);
        // Only a move that looked at the shapes it gathered (and at no others) is kept: its
        // outcome then depends on nothing but its request and those shapes.
        bool within = false;
        kept.looked = context.LookedAt(kept.lookedMin, kept.lookedMax, within);
        kept.valid = result.moved && listener == nullptr && within;
        kept.world = world.Serial();
        kept.stamp = world.ChangeStamp();
        kept.settings = settings;
        kept.request = request;
        kept.result = result;
    }
    const float delta = Time::DeltaTime();
    if (!result.moved)
    {
        velocity = Vector3::Zero();
        return flags;
    }
    const Vector3 from = transform.GetPosition();
    const Vector3 to = from + result.displacement;
    // Standing still (to the bit) on its own, the transform is left as it is: writing the same
    // world position to a root transform changes nothing but its flags.
    if (transform.GetParent() != nullptr || !SameBits(to, from))
    {
        transform.SetPosition(to);
        system->ControllerMoved(*this);
    }
    else
    {
        transform.SetHasChanged(true);
        system->ControllerMoved(*this, &request.center); // the transform is as the move found it
    }
    flags = result.flags;
    grounded = HasFlag(flags, CollisionFlags::Below);
    velocity = delta > 0.0F ? result.displacement / delta : Vector3::Zero();

    if (result.contactCount > 0)
    {
        // Handlers run after the move and may do anything (disable what was touched, move this
        // controller again): everything they get is copied out first and checked before each call.
        const std::size_t count = static_cast<std::size_t>(result.contactCount);
        Touched touched;
        for (std::size_t i = 0; i < count; ++i)
        {
            const CharacterContact& contact = contacts[i];
            Touch& touch = touched.Add();
            ControllerColliderHit& hit = touch.hit;
            hit.controller = this;
            const PhysicsShape* touchedShape = world.FindShape(contact.shape);
            hit.collider = touchedShape != nullptr ? touchedShape->Owner() : nullptr;
            hit.point = contact.point;
            hit.normal = contact.normal;
            hit.moveDirection = contact.moveDirection;
            hit.moveLength = contact.moveLength;
            touch.collider = Ref<Collider>(hit.collider);
            touch.push = contact.push - Vector3::Up() * contact.push.y;
        }
        for (std::size_t i = 0; i < count && listener != nullptr; ++i)
            Push(touched[i].collider.Get(), touched[i].push, delta);
        const Ref<CharacterController> self(this);
        for (std::size_t i = 0; i < count; ++i)
        {
            if (!self || system == nullptr)
                break;
            ControllerColliderHit& hit = touched[i].hit;
            if (hit.collider != nullptr)
            {
                hit.collider = touched[i].collider.Get();
                if (hit.collider == nullptr)
                    continue; // gone meanwhile
                hit.rigidbody = hit.collider->GetAttachedRigidbody();
                hit.gameObject = &hit.collider->GetGameObject();
            }
            system->DispatchControllerHit(*this, hit);
        }
    }
    return flags;
}

bool CharacterController::Repeats(const PhysicsWorld& world, const CharacterMoveSettings& settings,
                                  const CharacterMoveRequest& request) const
{
    if (!kept.valid || request.listener != nullptr || kept.world != world.Serial() ||
        !Same(kept.settings, settings) || !Same(kept.request, request))
    {
        return false;
    }
    return !kept.looked || world.UnchangedSince(kept.lookedMin, kept.lookedMax, kept.stamp);
}

void CharacterController::Push(Collider* other, const Vector3& push, float delta)
{
    // Writing the test as !(delta > 0) also turns away NaN and keeps the division below valid. The
    // length limit is squared: pushes under 1e-6 units are dropped.
    if (other == nullptr || push.SqrMagnitude() < 1e-12F || !(delta > 0.0F))
        return;
    if (other->GetType().IsA(CharacterController::StaticType()))
    {
        // Moved without a listener, so the pushed controller pushes nothing in turn and the chain
        // ends here.
        static_cast<CharacterController*>(other)->Move(push);
        return;
    }
    Rigidbody* body = other->GetAttachedRigidbody();
    if (body == nullptr || body->isKinematic)
        return;
    const float speed = push.Magnitude() / delta;
    const Vector3 direction = push.Normalized();
    const float already = Vector3::Dot(body->GetVelocity(), direction);
    // Adds only the speed still missing. Pressing 0.1 units in 0.02 s asks for 5 units per second:
    // a body already doing 3 that way gains 2, one doing 6 is left alone.
    if (already < speed)
        body->AddForce(direction * (speed - already), ForceMode::VelocityChange);
}

bool CharacterController::SimpleMove(const Vector3& speed)
{
    const float delta = Time::DeltaTime();
    // In the air the fall speed builds up from call to call: at 0.02 s per frame it is 0.1962,
    // then 0.3924.
    simpleFallSpeed = grounded ? 0.0F : simpleFallSpeed + GRAVITY * delta;
    // On the ground the fall speed is zero, yet one frame's gravity is still applied, about 0.0039
    // units down at 0.02 s. Without a downward part a level move would not probe the floor, and
    // grounded would be lost.
    const Vector3 motion{speed.x * delta, -std::max(simpleFallSpeed, GRAVITY * delta) * delta,
                         speed.z * delta};
    Move(motion);
    // If Move did nothing, this is still the answer of the move before.
    return grounded;
}

} // namespace Engine
