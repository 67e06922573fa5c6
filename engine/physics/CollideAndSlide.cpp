#include "engine/physics/CollideAndSlide.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/log/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/CapsuleMoveContext.h"
#include "engine/physics/ICharacterContactListener.h"
#include "engine/physics/PhysicsWorld.h"

namespace Engine
{

namespace
{

constexpr int MAX_SLIDES = 4;
// Normals flatter than this (along the up vector) belong to walls, not to the floor or the ceiling.
constexpr float WALL_NORMAL_UP = 0.01F;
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

    CharacterContact* Find(PhysicsShapeId shape)
    {
        for (int i = 0; i < count; ++i)
        {
            CharacterContact& item = items[static_cast<std::size_t>(i)];
            if (item.shape == shape)
                return &item;
        }
        return nullptr;
    }
    // A shape already in the list keeps its first contact and gathers the pushes of the later ones.
    CharacterContact* Add(const CharacterContact& contact)
    {
        if (CharacterContact* kept = Find(contact.shape))
        {
            kept->push += contact.push;
            return kept;
        }
        if (count >= CollideAndSlide::MAX_CONTACTS)
            return nullptr;
        CharacterContact& added = items[static_cast<std::size_t>(count++)];
        added = contact;
        return &added;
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
    Mover(const PhysicsWorld& w, CapsuleMoveContext& c, const CharacterMoveSettings& s,
          const CharacterMoveRequest& r)
        : world(w), context(c), settings(s), up(r.up), listener(r.listener)
    {
        cosLimit = std::cos(Mathf::Clamp(s.slopeLimit, 0.0F, 180.0F) * Mathf::Deg2Rad);
    }

    float Along(const Vector3& v) const { return Vector3::Dot(v, up); }
    Vector3 Across(const Vector3& v) const { return v - up * Along(v); }

    // Sweeps from `pos` along `dir` for `length`, stopping where the gap to what it meets (across
    // that surface) is a skin width. `shortfall` is how far it would have had to back up for that.
    // Things the listener lets through are swept through; a move whose world changed under the
    // listener goes no further.
    float Cast(const Vector3& pos, const Vector3& dir, float length, SweepHit& hit, bool& touched,
               float* shortfall = nullptr)
    {
        const Vector3 sweep = dir * (length + SkinAlong(dir, nullptr));
        touched =
            !stopped && world.SweepCapsule(context, pos, settings.radius, settings.height, up, sweep, hit);
        response = CharacterContactResponse::Block;
        // Each shape let through leaves the list, so this ends.
        for (std::size_t tries = 0; touched && listener != nullptr; ++tries)
        {
            response = Answer(dir, hit);
            if (stopped)
            {
                touched = false;
                return 0.0F;
            }
            if (response != CharacterContactResponse::Ignore)
                break;
            if (tries > context.ShapeCount())
            {
                response =
                    CharacterContactResponse::Block; // cannot happen: a let-through shape is swept no more
                break;
            }
            touched = world.SweepCapsule(context, pos, settings.radius, settings.height, up, sweep, hit);
        }
        if (!touched)
            return stopped ? 0.0F : length;
        const float stop = hit.distance - SkinAlong(dir, &hit.normal);
        if (shortfall != nullptr)
            *shortfall = std::max(0.0F, -stop);
        return Mathf::Clamp(stop, 0.0F, length);
    }

    // What the listener makes of the shape, asked the first time the move meets it.
    CharacterContactResponse Answer(const Vector3& dir, const SweepHit& hit)
    {
        if (listener == nullptr)
            return CharacterContactResponse::Block;
        CharacterContactResponse answer = CharacterContactResponse::Block;
        if (context.FindAnswer(hit.shape, answer))
            return answer;
        const PhysicsShape* shape = world.FindShape(hit.shape);
        if (shape == nullptr)
            return CharacterContactResponse::Block;
        CharacterContact contact;
        contact.point = hit.point;
        contact.normal = hit.normal;
        contact.shape = hit.shape;
        contact.colliderId = hit.colliderId;
        contact.moveDirection = dir;
        answer = listener->OnCharacterContact(*shape, contact);
        if (!context.IsCurrent(world))
        {
            Log::Error("A character contact listener changed the physics world during a move; the move stops "
                       "where it was");
            stopped = true;
            return CharacterContactResponse::Block;
        }
        if (answer != CharacterContactResponse::Ignore && answer != CharacterContactResponse::Push)
            answer = CharacterContactResponse::Block;
        context.SetAnswer(hit.shape, answer);
        return answer;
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

    bool WalkableNormal(const Vector3& n) const { return Along(n) >= cosLimit - 1e-4F; }

    // Walkable by its own normal, or an edge or corner whose top, probed straight down just past
    // the contact, is walkable (the rounded bottom of the capsule meets edges at a slant).
    // `groundHeight` receives the height (along up) of the walkable surface found.
    bool Walkable(const Vector3& center, const SweepHit& hit, float* groundHeight = nullptr) const
    {
        if (WalkableNormal(hit.normal))
        {
            if (groundHeight != nullptr)
                *groundHeight = Along(hit.point);
            return true;
        }
        if (Along(hit.normal) <= WALL_NORMAL_UP)
            return false;
        const Vector3 outward = Across(hit.point - center).Normalized();
        const Vector3 start = hit.point + outward * PROBE_INSET + up * PROBE_HEIGHT;
        RaycastHit ground;
        if (!world.RaycastMoveShapes(context, start, -up, 2.0F * PROBE_HEIGHT, ground))
            return false;
        if (groundHeight != nullptr)
            *groundHeight = Along(ground.point);
        return WalkableNormal(ground.normal);
    }

    // Records the contact; a pushed one adds what the move gave up pressing into it.
    void Touch(ContactList& contacts, const SweepHit& hit, const Vector3& dir, float travel,
               const Vector3& left)
    {
        CharacterContact* kept =
            contacts.Add({hit.point, hit.normal, hit.shape, hit.colliderId, dir, travel, response, {}});
        const float into = -Vector3::Dot(left, hit.normal);
        if (kept != nullptr && response == CharacterContactResponse::Push && into > 0.0F)
            kept->push -= hit.normal * into;
    }

    // Moves `pos` by `motion`, sliding along what it meets, according to the pass's rules.
    void Slide(Vector3& pos, const Vector3& motion, Pass pass, CollisionFlags& flags, ContactList& contacts,
               bool& blocked)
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
            const Vector3 left = dir * (length - travel);
            Touch(contacts, hit, dir, travel, left);

            const Vector3 n = hit.normal;
            const bool floor = Along(n) > WALL_NORMAL_UP;
            Vector3 slideNormal = n;
            switch (pass)
            {
            case Pass::Up:
                flags |= Along(n) < -WALL_NORMAL_UP ? CollisionFlags::Above : CollisionFlags::Sides;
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
                    slideNormal = Across(n).Normalized();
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
                            pos += up * Cast(pos, up, shortfall, above, blockedAbove);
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
    CapsuleMoveContext& context;
    const CharacterMoveSettings& settings;
    const Vector3 up;
    ICharacterContactListener* listener;
    float cosLimit = 0.0F;
    // The answer for the shape the last cast stopped at.
    CharacterContactResponse response = CharacterContactResponse::Block;
    bool stopped = false;
};

bool Finite(const Vector3& v)
{
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

} // namespace

CharacterMoveResult CollideAndSlide::Move(const PhysicsWorld& world, CapsuleMoveContext& context,
                                          const CharacterMoveSettings& settings,
                                          const CharacterMoveRequest& request,
                                          std::span<CharacterContact> contacts)
{
    CharacterMoveResult result;
    const Vector3& motion = request.motion;
    const Vector3 up = request.up.Normalized();
    if (!Finite(motion) || !Finite(request.center) || up == Vector3::Zero())
        return result;
    const float distance = motion.Magnitude();
    if (distance < settings.minMoveDistance || distance < EPS)
        return result;
    result.moved = true;

    CharacterMoveRequest upright = request;
    upright.up = up;
    Mover mover(world, context, settings, upright);
    const float stepOffset = std::max(0.0F, settings.stepOffset);
    const Vector3 center = request.center;
    world.BeginCapsuleMove(context, request.self, center, settings.radius, settings.height, up,
                           distance + stepOffset + settings.skinWidth + 0.05F, request.layerMask);

    Vector3 pos = center;
    CollisionFlags flags = CollisionFlags::None;
    ContactList touched;
    bool unused = false;

    const float rise = std::max(mover.Along(motion), 0.0F);
    const float down = std::max(-mover.Along(motion), 0.0F);
    const Vector3 horizontal = mover.Across(motion);

    if (rise > 0.0F)
        mover.Slide(pos, up * rise, Pass::Up, flags, touched, unused);

    bool stepped = false;
    if (horizontal.SqrMagnitude() > EPS * EPS)
    {
        const Vector3 sideStart = pos;
        Vector3 sidePos = sideStart;
        CollisionFlags sideFlags = CollisionFlags::None;
        ContactList sideContacts;
        bool blocked = false;
        mover.Slide(sidePos, horizontal, Pass::Side, sideFlags, sideContacts, blocked);

        if (blocked && stepOffset > 0.0F && request.wasGrounded && rise <= 0.0F)
        {
            // Try again from higher up; keep it only if it got further and lands on walkable ground.
            SweepHit liftHit;
            bool liftTouched = false;
            const float lift = mover.Cast(sideStart, up, stepOffset, liftHit, liftTouched);
            if (lift > EPS)
            {
                Vector3 stepPos = sideStart + up * lift;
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
                    const float fall = mover.Cast(stepPos, -up, lift + down, land, landed);
                    const Vector3 landPos = stepPos - up * fall;
                    // The rounded bottom rides over edges higher than the lift: what counts is
                    // the height of the ground stepped onto above the ground stood on.
                    float groundHeight = 0.0F;
                    const float footHeight = mover.Along(center) -
                                             std::max(settings.height * 0.5F, settings.radius) -
                                             settings.skinWidth;
                    if (landed && mover.Along(land.normal) > WALL_NORMAL_UP &&
                        mover.Walkable(landPos, land, &groundHeight) &&
                        groundHeight - footHeight <= stepOffset + 1e-3F)
                    {
                        stepped = true;
                        pos = landPos;
                        flags |= stepFlags | CollisionFlags::Below;
                        touched.Append(stepContacts);
                        mover.Touch(touched, land, -up, fall, -up * (lift + down - fall));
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
        mover.Slide(pos, -up * down, Pass::Down, flags, touched, unused);

    result.displacement = pos - center;
    result.flags = flags;
    const int count = std::min(touched.count, static_cast<int>(contacts.size()));
    for (int i = 0; i < count; ++i)
        contacts[static_cast<std::size_t>(i)] = touched.items[static_cast<std::size_t>(i)];
    result.contactCount = count;
    return result;
}

} // namespace Engine
