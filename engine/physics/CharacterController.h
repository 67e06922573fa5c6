#pragma once

#include <array>
#include <cstdint>

#include "engine/physics/CollideAndSlide.h"
#include "engine/physics/Collider.h"
#include "engine/physics/CollisionFlags.h"
#include "engine/scene/ComponentHandlers.h"

namespace Engine
{

template <class T> class TypeBuilder;

class ICharacterContactListener;
class IControllerHitHandler;
class PhysicsWorld;

// An upright capsule moved by displacements (Move) that slides along solid colliders, steps up
// ledges within the step offset, will not climb faces steeper than the slope limit and keeps a
// skin width from what it touches. It is itself a collider: bodies bump into it, queries find it
// and trigger volumes report it. Writing the transform teleports it. Grounded means the last
// move touched something below, also a face too steep to stand on (where the mover slides).
// Components on its object that implement IControllerHitHandler hear of every collider a move
// touched. A disabled controller, or one with detectCollisions off, is invisible to queries and
// to other controllers. A move may take a contact listener that lets things through or pushes
// them: a pushed body gets at least the speed the controller pressed into it with, a pushed
// controller is moved by what was pressed into it (both across the up axis only: what it stands on
// is not pushed).
class CharacterController : public Collider
{
    ENGINE_COMPONENT(CharacterController, Collider)

public:
    static void Reflect(TypeBuilder<CharacterController>& type);

    float radius = 0.5F;
    float height = 2.0F;
    Vector3 center;
    float slopeLimit = 45.0F;
    float stepOffset = 0.3F;
    float skinWidth = 0.08F;
    float minMoveDistance = 0.001F;
    bool detectCollisions = true;

    // Moves by `motion` (world units) and reports where it touched. Does nothing (None) while
    // the controller is disabled or its object inactive. `listener` (used during the call only)
    // decides what each thing met does; without one everything solid blocks.
    CollisionFlags Move(const Vector3& motion, ICharacterContactListener* listener = nullptr);
    // Moves at `speed` (units per second, vertical part ignored) for this frame's delta, with
    // gravity; returns whether it is grounded afterwards.
    bool SimpleMove(const Vector3& speed);

    bool IsGrounded() const { return grounded; }
    CollisionFlags GetCollisionFlags() const { return flags; }
    // The last move's actual displacement over the frame's delta.
    Vector3 GetVelocity() const { return velocity; }
    // The last move's outcome was known from the move before: asked the same, in a world where
    // nothing it could meet had changed.
    bool RepeatedLastMove() const { return repeated; }

    ColliderShape BuildShape(const Vector3& lossyScale) const override;
    // The capsule's centre in world space.
    Vector3 WorldCenter() const;

protected:
    bool IsController() const override { return true; }

private:
    // What a move pressed into `other` (world units, across the up axis) over `delta` seconds.
    static void Push(Collider* other, const Vector3& push, float delta);

    // The last full move without a listener, kept while it can be told apart from nothing: a move
    // asked again with the same capsule, settings, start, motion, layers and ground, in a world
    // where no solid shape changed where that move looked, has the same outcome (a character at
    // rest pressed down by gravity asks the same every frame).
    struct KeptMove
    {
        bool valid = false;
        std::uint64_t world = 0; // the physics world's serial
        std::uint64_t stamp = 0; // its change stamp when the move was made
        bool looked = false;     // the move looked at shapes, within lookedMin..lookedMax
        Vector3 lookedMin;
        Vector3 lookedMax;
        CharacterMoveSettings settings;
        CharacterMoveRequest request;
        CharacterMoveResult result;
    };
    bool Repeats(const PhysicsWorld& world, const CharacterMoveSettings& settings,
                 const CharacterMoveRequest& request) const;

    bool grounded = false;
    CollisionFlags flags = CollisionFlags::None;
    Vector3 velocity;
    float simpleFallSpeed = 0.0F;
    std::array<CharacterContact, CollideAndSlide::MAX_CONTACTS> contacts{};
    KeptMove kept;
    bool repeated = false;
    // Which of the object's components hear of hits.
    friend class PhysicsSystem;
    KeptHandlers<IControllerHitHandler> hitHandlers;
};

} // namespace Engine
