#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/CapsuleMoveContext.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Ref.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

class CharacterController;
class Collider;
class GameObject;
class Rigidbody;
class TwistSwingJoint;
class World;
struct ControllerColliderHit;

// The physics of one world. Each fixed step (after the components' physics-step callbacks) it
// mirrors changed transforms, fields and layers into the physics world, steps it, writes the
// simulated bodies back to their transforms and then raises contact and trigger enter, stay and
// exit on both objects of every pair. Colliders, bodies and joints register themselves when they
// are enabled; the first of them adds the system to its world when it has none.
class PhysicsSystem final : public WorldSystem
{
public:
    PhysicsSystem();
    ~PhysicsSystem() override;

    // The world's physics system, added when it has none.
    static PhysicsSystem& Of(World& world);
    // The current world's physics system, or null.
    static PhysicsSystem* Current();

    PhysicsWorld& GetPhysicsWorld() { return physics; }
    const PhysicsWorld& GetPhysicsWorld() const { return physics; }

    // Transform, field and layer changes reach the physics world (and so the queries) at the start
    // of every frame, before every step and before the animation step of a frame (so after-frame
    // code sees what the frame moved). SyncTransforms does it at once.
    void BeginFrame() override;
    void FixedStep(float step) override;
    void Animation() override;
    void OnTeardown() override;

    // Brings everything registered in line with its components and transforms now (also done
    // before every step).
    void SyncTransforms();

    // Used by the components ---------------------------------------------------------------------
    void Register(Collider& collider);
    // Ends the collider's pairs with exit callbacks, unless it is being destroyed without having
    // been disabled first (then they just end).
    void Unregister(Collider& collider, bool raiseExits = true);
    void Refresh(Collider& collider);
    void Register(Rigidbody& body);
    void Unregister(Rigidbody& body);
    void Register(TwistSwingJoint& joint);
    void Unregister(TwistSwingJoint& joint);
    void Refresh(TwistSwingJoint& joint);
    // The controller moved its transform: move its capsule along. `center`, when given, is the
    // capsule's centre as the transform has it now (CharacterController::WorldCenter).
    void ControllerMoved(CharacterController& controller, const Vector3* center = nullptr);
    // Calls the hit handlers on a controller's object.
    void DispatchControllerHit(CharacterController& controller, const ControllerColliderHit& hit);

    // Scratch state for one capsule move, lent for the lifetime of the lease. Moves made while
    // another is under way (from a contact listener) get a context of their own; the contexts are
    // kept and reused, so the moves of a frame share a few warm buffers instead of one per
    // character.
    class MoveContextLease
    {
    public:
        explicit MoveContextLease(PhysicsSystem& system);
        ~MoveContextLease();
        MoveContextLease(const MoveContextLease&) = delete;
        MoveContextLease& operator=(const MoveContextLease&) = delete;
        CapsuleMoveContext& Context() { return *context; }

    private:
        PhysicsSystem& owner;
        CapsuleMoveContext* context;
    };

    std::size_t ColliderCount() const { return colliders.size(); }
    std::size_t BodyCount() const { return bodies.size(); }
    // Pairs currently in contact or overlapping (as of the last step).
    std::size_t PairCount() const { return pairs.size(); }

private:
    struct PairState
    {
        std::int64_t a = 0; // collider ids, a < b
        std::int64_t b = 0;
        Collider* first = nullptr;
        Collider* second = nullptr;
        bool trigger = false;
        bool announced = false; // its enter has been delivered
        Vector3 point;          // contacts: where they touch this step
        Vector3 normal;         // from second towards first
        float impulse = 0.0F;
    };
    enum class Phase
    {
        Enter,
        Stay,
        Exit
    };
    struct Event
    {
        Phase phase = Phase::Enter;
        bool trigger = false;
        Ref<Collider> first;
        Ref<Collider> second;
        std::int64_t a = 0;
        std::int64_t b = 0;
        Vector3 point;
        Vector3 normal; // from second towards first
        float impulse = 0.0F;
    };

    void AttachShape(Collider& collider);
    void DetachShape(Collider& collider);
    void BuildBody(Rigidbody& body);
    void SyncCollider(Collider& collider);
    bool NeedsRebuild(Collider& collider, bool controller, const PhysicsObject* own) const;
    static bool FieldsUnchanged(const Collider& collider, bool controller);
    static void RememberSync(Collider& collider, std::uint64_t pose, std::uint64_t structure,
                             std::uint64_t layers, const Vector3& scale, bool controller);
    void SyncBody(Rigidbody& body);
    void WriteBack();
    void UpdateJoints();
    void DestroyJoint(TwistSwingJoint& joint);
    void DropJointsOf(const Rigidbody& body);
    void LookUp(Collider& collider) const;
    Rigidbody* BodyFor(Collider& collider) const;
    std::int64_t GroupFor(Collider& collider) const;
    PairState* FindPair(std::int64_t a, std::int64_t b);
    void RemovePairsOf(Collider& collider, bool raiseExits);
    void CollectEvents();
    void Deliver(const Event& event);
    void DeliverTrigger(Phase phase, Collider& receiver, Collider& other);
    void DeliverContact(Phase phase, Collider& receiver, Collider& other, const Vector3& point,
                        const Vector3& normal, float impulse);

    PhysicsWorld physics;
    std::vector<Collider*> colliders;
    std::vector<Rigidbody*> bodies;
    std::vector<TwistSwingJoint*> joints;
    std::vector<PairState> pairs; // sorted by (a, b)
    std::vector<PairState> nextPairs;
    std::vector<PairState> merged;
    std::vector<ContactPair> contacts;
    std::vector<Event> events;
    std::vector<Event> delivering;
    std::vector<std::unique_ptr<CapsuleMoveContext>> moveContexts;
    std::size_t movesUnderWay = 0;
    bool dispatching = false;
};

} // namespace Engine
