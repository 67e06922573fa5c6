#pragma once

#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/CharacterContact.h"
#include "engine/physics/PhysicsHandle.h"

namespace Engine
{

class PhysicsWorld;
struct CapsuleMoveCandidate;

// The scratch state of capsule moves, kept by the mover (one per character) instead of inside the
// physics world: the solid shapes near the capsule, gathered once per move by
// PhysicsWorld::BeginCapsuleMove so that the move's several sweeps look at a short list, and what
// the contact listener answered for each. Reused from move to move, it allocates nothing once it
// has grown to the neighbourhood. It holds for one move: once the world changes, begin again.
class CapsuleMoveContext
{
public:
    CapsuleMoveContext();
    ~CapsuleMoveContext();
    CapsuleMoveContext(const CapsuleMoveContext&) = delete;
    CapsuleMoveContext& operator=(const CapsuleMoveContext&) = delete;

    // The world has not changed since the shapes were gathered.
    bool IsCurrent(const PhysicsWorld& world) const;
    std::size_t ShapeCount() const;

    // What the listener answered for the shape in this move; false when it was not asked yet.
    bool FindAnswer(PhysicsShapeId shape, CharacterContactResponse& answer) const;
    // Remembers the answer; an Ignore leaves the shape out of the rest of the move's sweeps and rays.
    void SetAnswer(PhysicsShapeId shape, CharacterContactResponse answer);

    // Where the move looked: the box around every sweep and ray since the shapes were gathered,
    // which only shapes whose bounds meet it can have changed the answers of. False when they
    // looked at no shapes at all. `within` tells whether the box kept clear of the faces of the
    // gathered box (by a margin that covers the rounding between a shape's bounds and the
    // broadphase's), so that no shape it could have met was left out of the gathering.
    bool LookedAt(Vector3& min, Vector3& max, bool& within) const;

private:
    friend class PhysicsWorld;

    void Look(const Vector3& min, const Vector3& max) const;

    std::vector<CapsuleMoveCandidate> candidates;
    const PhysicsWorld* world = nullptr;
    std::uint64_t revision = 0;
    Vector3 gatheredMin;
    Vector3 gatheredMax;
    mutable Vector3 lookedMin;
    mutable Vector3 lookedMax;
    mutable bool looked = false;
};

} // namespace Engine
