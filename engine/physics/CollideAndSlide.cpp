#include "engine/physics/CollideAndSlide.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

namespace
{

constexpr int MAX_SLIDES = 4;
// Normals flatter than this (in y) belong to walls, not to the floor or the ceiling.
constexpr float WALL_NORMAL_Y = 0.01F;
constexpr float EPS = 1e-5F;
// How far beside and above a contact the ground probe starts.
constexpr float PROBE_INSET = 0.02F;
constexpr float PROBE_HEIGHT = 0.1F;

enum class Pass
{
    Up,
    Side,
    Down
};

struct ContactList
{
    std::array<CharacterContact, CollideAndSlide::MAX_CONTACTS> items{};
    int count = 0;

    void Add(const CharacterContact& contact)
    {
        for (int i = 0; i < count; ++i)
        {
            if (items[static_cast<std::size_t>(i)].shape == contact.shape)
                return;
        }
        if (count < CollideAndSlide::MAX_CONTACTS)
            items[static_cast<std::size_t>(count++)] = contact;
    }
    void Append(const ContactList& other)
    {
        for (int i = 0; i < other.count; ++i)
            Add(other.items[static_cast<std::size_t>(i)]);
    }
};

class Mover
{
public:
    Mover(const PhysicsWorld& w, const CharacterMoveSettings& s) : world(w), settings(s)
    {
        cosLimit = std::cos(Mathf::Clamp(s.slopeLimit, 0.0F, 180.0F) * Mathf::Deg2Rad);
    }

    // Sweeps from `pos` along `dir` for `length`, stopping where the gap to what it meets (across
    // that surface) is a skin width. `shortfall` is how far it would have had to back up for that.
    float Cast(const Vector3& pos, const Vector3& dir, float length, SweepHit& hit, bool& touched,
               float* shortfall = nullptr) const
    {
        touched = world.SweepCapsule(pos, settings.radius, settings.height,
                                     dir * (length + SkinAlong(dir, nullptr)), hit);
        if (!touched)
            return length;
        const float stop = hit.distance - SkinAlong(dir, &hit.normal);
        if (shortfall != nullptr)
            *shortfall = std::max(0.0F, -stop);
        return Mathf::Clamp(stop, 0.0F, length);
    }

    // The distance along `dir` that leaves a skin width across a surface with normal `n`; a
    // glancing approach backs up more, but never more than ten skin widths.
    float SkinAlong(const Vector3& dir, const Vector3* n) const
    {
        if (n == nullptr)
            return settings.skinWidth;
        const float facing = -Vector3::Dot(dir, *n);
        return settings.skinWidth / std::max(facing, 0.1F);
    }

    bool WalkableNormal(const Vector3& n) const { return n.y >= cosLimit - 1e-4F; }

    // Walkable by its own normal, or an edge or corner whose top, probed straight down just past
    // the contact, is walkable (the rounded bottom of the capsule meets edges at a slant).
    // `groundY` receives the height of the walkable surface found.
    bool Walkable(const Vector3& center, const SweepHit& hit, float* groundY = nullptr) const
    {
        if (WalkableNormal(hit.normal))
        {
            if (groundY != nullptr)
                *groundY = hit.point.y;
            return true;
        }
        if (hit.normal.y <= WALL_NORMAL_Y)
            return false;
        Vector3 outward{hit.point.x - center.x, 0.0F, hit.point.z - center.z};
        outward = outward.Normalized();
        const Vector3 start = hit.point + outward * PROBE_INSET + Vector3::Up() * PROBE_HEIGHT;
        RaycastHit ground;
        if (!world.RaycastMoveShapes(start, Vector3::Down(), 2.0F * PROBE_HEIGHT, ground))
            return false;
        if (groundY != nullptr)
            *groundY = ground.point.y;
        return WalkableNormal(ground.normal);
    }

    // Moves `pos` by `motion`, sliding along what it meets, according to the pass's rules.
    void Slide(Vector3& pos, const Vector3& motion, Pass pass, CollisionFlags& flags, ContactList& contacts,
               bool& blocked) const
    {
        Vector3 remaining = motion;
        Vector3 previous;
        for (int i = 0; i < MAX_SLIDES; ++i)
        {
            const float length = remaining.Magnitude();
            if (length < EPS)
                return;
            const Vector3 dir = remaining / length;
            SweepHit hit;
            bool touched = false;
            float shortfall = 0.0F;
            const float travel = Cast(pos, dir, length, hit, touched, &shortfall);
            pos += dir * travel;
            if (!touched)
                return;
            contacts.Add({hit.point, hit.normal, hit.shape, hit.colliderId, dir, travel});

            const Vector3 n = hit.normal;
            const bool floor = n.y > WALL_NORMAL_Y;
            Vector3 slideNormal = n;
            switch (pass)
            {
            case Pass::Up:
                flags |= n.y < -WALL_NORMAL_Y ? CollisionFlags::Above : CollisionFlags::Sides;
                return; // a ceiling ends the rise
            case Pass::Side:
                // Only faces walkable by their own normal are climbed here; edges and ledges
                // are left to the step up.
                if (floor && WalkableNormal(n))
                {
                    flags |= CollisionFlags::Below; // climbing a walkable slope or bump
                }
                else
                {
                    flags |= CollisionFlags::Sides;
                    blocked = true;
                    // Walls and steep faces are slid along level, never climbed.
                    slideNormal = Vector3{n.x, 0.0F, n.z}.Normalized();
                    if (slideNormal == Vector3::Zero())
                        return;
                }
                break;
            case Pass::Down:
                if (floor)
                {
                    flags |= CollisionFlags::Below;
                    if (Walkable(pos, hit))
                    {
                        // Landed: the rest of the fall is used up. Win back a skin width lost
                        // riding over an edge, so the gap stays even.
                        if (shortfall > 1e-3F)
                        {
                            SweepHit above;
                            bool blockedAbove = false;
                            pos += Vector3::Up() * Cast(pos, Vector3::Up(), shortfall, above, blockedAbove);
                        }
                        return;
                    }
                }
                else
                {
                    flags |= CollisionFlags::Sides;
                }
                break; // steep faces and walls: keep sliding along them
            }
            const Vector3 left = dir * (length - travel);
            Vector3 next = left - slideNormal * Vector3::Dot(left, slideNormal);
            if (previous != Vector3::Zero() && Vector3::Dot(next, previous) < 0.0F)
            {
                // Caught between two faces: follow the crease where they meet.
                const Vector3 crease = Vector3::Cross(previous, slideNormal).Normalized();
                next = crease * Vector3::Dot(left, crease);
            }
            if (Vector3::Dot(next, motion) <= 0.0F)
                return; // never turn back against the motion
            previous = slideNormal;
            remaining = next;
        }
    }

    const PhysicsWorld& world;
    const CharacterMoveSettings& settings;
    float cosLimit = 0.0F;
};

} // namespace

CharacterMoveResult CollideAndSlide::Move(const PhysicsWorld& world, PhysicsObjectId self,
                                          std::uint32_t layerMask, const Vector3& center,
                                          const CharacterMoveSettings& settings, const Vector3& motion,
                                          bool wasGrounded, std::span<CharacterContact> contacts)
{
    CharacterMoveResult result;
    if (!std::isfinite(motion.x) || !std::isfinite(motion.y) || !std::isfinite(motion.z))
        return result;
    const float distance = motion.Magnitude();
    if (distance < settings.minMoveDistance || distance < EPS)
        return result;
    result.moved = true;

    const Mover mover(world, settings);
    const float stepOffset = std::max(0.0F, settings.stepOffset);
    world.BeginCapsuleMove(self, center, settings.radius, settings.height,
                           distance + stepOffset + settings.skinWidth + 0.05F, layerMask);

    Vector3 pos = center;
    CollisionFlags flags = CollisionFlags::None;
    ContactList touched;
    bool unused = false;

    const float up = std::max(motion.y, 0.0F);
    const float down = std::max(-motion.y, 0.0F);
    const Vector3 horizontal{motion.x, 0.0F, motion.z};

    if (up > 0.0F)
        mover.Slide(pos, Vector3::Up() * up, Pass::Up, flags, touched, unused);

    bool stepped = false;
    if (horizontal.SqrMagnitude() > EPS * EPS)
    {
        const Vector3 sideStart = pos;
        Vector3 sidePos = sideStart;
        CollisionFlags sideFlags = CollisionFlags::None;
        ContactList sideContacts;
        bool blocked = false;
        mover.Slide(sidePos, horizontal, Pass::Side, sideFlags, sideContacts, blocked);

        if (blocked && stepOffset > 0.0F && wasGrounded && up <= 0.0F)
        {
            // Try again from higher up; keep it only if it got further and lands on walkable ground.
            SweepHit liftHit;
            bool liftTouched = false;
            const float lift = mover.Cast(sideStart, Vector3::Up(), stepOffset, liftHit, liftTouched);
            if (lift > EPS)
            {
                Vector3 stepPos = sideStart + Vector3::Up() * lift;
                CollisionFlags stepFlags = CollisionFlags::None;
                ContactList stepContacts;
                bool stillBlocked = false;
                mover.Slide(stepPos, horizontal, Pass::Side, stepFlags, stepContacts, stillBlocked);
                const Vector3 along = horizontal.Normalized();
                const float progress = Vector3::Dot(stepPos - sideStart, along);
                const float baseline = Vector3::Dot(sidePos - sideStart, along);
                if (progress > baseline + 1e-4F)
                {
                    SweepHit land;
                    bool landed = false;
                    const float fall = mover.Cast(stepPos, Vector3::Down(), lift + down, land, landed);
                    const Vector3 landPos = stepPos + Vector3::Down() * fall;
                    // The rounded bottom rides over edges higher than the lift: what counts is
                    // the height of the ground stepped onto above the ground stood on.
                    float groundY = 0.0F;
                    const float footY =
                        center.y - std::max(settings.height * 0.5F, settings.radius) - settings.skinWidth;
                    if (landed && land.normal.y > WALL_NORMAL_Y && mover.Walkable(landPos, land, &groundY) &&
                        groundY - footY <= stepOffset + 1e-3F)
                    {
                        stepped = true;
                        pos = landPos;
                        flags |= stepFlags | CollisionFlags::Below;
                        touched.Append(stepContacts);
                        touched.Add(
                            {land.point, land.normal, land.shape, land.colliderId, Vector3::Down(), fall});
                    }
                }
            }
        }
        if (!stepped)
        {
            pos = sidePos;
            flags |= sideFlags;
            touched.Append(sideContacts);
        }
    }

    if (!stepped && down > 0.0F)
        mover.Slide(pos, Vector3::Down() * down, Pass::Down, flags, touched, unused);

    result.displacement = pos - center;
    result.flags = flags;
    const int count = std::min(touched.count, static_cast<int>(contacts.size()));
    for (int i = 0; i < count; ++i)
        contacts[static_cast<std::size_t>(i)] = touched.items[static_cast<std::size_t>(i)];
    result.contactCount = count;
    return result;
}

} // namespace Engine
