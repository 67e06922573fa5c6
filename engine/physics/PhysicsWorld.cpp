/*
 * Keeps objects, shapes and joints, addressed by handles, in step with a Bullet dynamics world and
 * answers rays, sweeps, overlaps and capsule moves against them. A change to what an object is
 * made of goes through Rebuild, which takes it out of the Bullet world, makes a new Bullet object
 * and puts it back with its pose, velocity and joints. Step advances the simulated bodies and
 * copies their poses out; CollectContacts is then read for the pairs that touch. Queries walk
 * Bullet's broadphase trees and leave the exact tests to ShapeTests, sharing scratch buffers even
 * though they are const, so two must not run at once on one world. Changes of pose or membership
 * raise `revision`, which dates the shapes gathered for a capsule move, and changes of solid
 * shapes also stamp the ground they cover for UnchangedSince.
 */
#include "engine/physics/PhysicsWorld.h"

#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <BulletDynamics/ConstraintSolver/btGeneric6DofSpring2Constraint.h>
#include <btBulletDynamicsCommon.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>
#include <mutex>

#include "engine/log/Log.h"
#include "engine/math/SameBits.h"
#include "engine/physics/CapsuleMoveCandidate.h"
#include "engine/physics/CapsuleMoveContext.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsWorldRange.h"
#include "engine/physics/ShapeTests.h"

namespace Engine
{

namespace
{

// Touching contacts are reported up to this separation, like a contact offset.
constexpr btScalar CONTACT_DISTANCE = btScalar(0.01);
// Bullet takes a mass of zero to mean a body that cannot move, so a dynamic body is given at least
// this much.
constexpr btScalar MIN_MASS = btScalar(1e-7);
// Nodes a tree walk can hold at once. Each step down takes one node off and puts two on, so the
// stack grows by one per level and a tree 255 levels deep still fits.
constexpr int TREE_STACK = 256;

// Change stamps are kept per column of ground a unit square (across x and z), hashed into
// STAMP_SLOTS slots, and the last CHANGE_LOG changed boxes are kept in order. A box over more than
// STAMP_MAX_COLUMNS columns, or reaching beyond STAMP_REACH, is stamped everywhere at once.
constexpr float STAMP_CELL_SCALE = 1.0F; // one over the column size (1 unit)
// Must be a power of two, since ColumnSlot masks with STAMP_SLOTS - 1. Columns that share a slot
// can only make ground look changed when it was not, never the reverse.
constexpr std::size_t STAMP_SLOTS = 4096;
// A box over 16 by 16 columns is still stamped column by column; one over 17 by 16, which is 272,
// is not.
constexpr std::int64_t STAMP_MAX_COLUMNS = 256;
// Also keeps the column numbers small enough that the casts to integers and the product of the two
// widths in Columns cannot overflow.
constexpr float STAMP_REACH = 1.0e6F;
// A power of two as well: a stamp masked with CHANGE_LOG - 1 is its place in the log, so a new
// change overwrites the one made 1024 changes earlier.
constexpr std::size_t CHANGE_LOG = 1024;

// Shared by all worlds of the process and starting at 1, so no world gets serial 0, and a world
// built at the address of a destroyed one still has a serial of its own.
std::atomic<std::uint64_t> nextWorldSerial{1};

// The columns a box stands on, both ends included: x from -0.5 to 1.2 gives x0 = -1 and x1 = 1,
// which is three columns.
struct ColumnRange
{
    std::int64_t x0 = 0;
    std::int64_t x1 = 0;
    std::int64_t z0 = 0;
    std::int64_t z1 = 0;
};

// False for a box too large, too far out or not made of numbers.
bool Columns(const Vector3& min, const Vector3& max, ColumnRange& range)
{
    // Written as a negated "all is well" test because comparisons with a NaN are false, so a box
    // with one in x or z is refused too. Height plays no part, as columns have none.
    if (!(min.x >= -STAMP_REACH && max.x <= STAMP_REACH && min.z >= -STAMP_REACH && max.z <= STAMP_REACH &&
          min.x <= max.x && min.z <= max.z))
    {
        return false;
    }
    // Rounds down rather than towards zero, so -0.5 falls in column -1 and does not share column 0
    // with 0.5.
    range.x0 = static_cast<std::int64_t>(std::floor(min.x * STAMP_CELL_SCALE));
    range.x1 = static_cast<std::int64_t>(std::floor(max.x * STAMP_CELL_SCALE));
    range.z0 = static_cast<std::int64_t>(std::floor(min.z * STAMP_CELL_SCALE));
    range.z1 = static_cast<std::int64_t>(std::floor(max.z * STAMP_CELL_SCALE));
    // The range is already filled in when this turns out false; the callers then leave it unread.
    return (range.x1 - range.x0 + 1) * (range.z1 - range.z0 + 1) <= STAMP_MAX_COLUMNS;
}

// Mixes both column numbers with large odd multipliers and takes the slot from the upper bits,
// where the products are well stirred. Negative columns wrap to unsigned values, which is well
// defined. The result lies in 0 to 4095.
std::size_t ColumnSlot(std::int64_t x, std::int64_t z)
{
    const std::uint64_t h = static_cast<std::uint64_t>(x) * 0x9E3779B97F4A7C15ULL ^
                            static_cast<std::uint64_t>(z) * 0xC2B2AE3D27D4EB4FULL;
    return static_cast<std::size_t>(h >> 40) & (STAMP_SLOTS - 1);
}

btVector3 ToBt(const Vector3& v)
{
    return {v.x, v.y, v.z};
}
btQuaternion ToBt(const Quaternion& q)
{
    return {q.x, q.y, q.z, q.w};
}
Vector3 FromBt(const btVector3& v)
{
    return {static_cast<float>(v.x()), static_cast<float>(v.y()), static_cast<float>(v.z())};
}
Quaternion FromBt(const btQuaternion& q)
{
    return {static_cast<float>(q.x()), static_cast<float>(q.y()), static_cast<float>(q.z()),
            static_cast<float>(q.w())};
}

// Brings the rotation to unit length first, which a box query needs because its orientation comes
// straight from the caller. ObjectPose leaves that step out.
btTransform Pose(const Vector3& position, const Quaternion& rotation)
{
    return btTransform(ToBt(rotation.Normalized()), ToBt(position));
}

// Rebuild stores the PhysicsObject in the Bullet object's user pointer. The result is null for a
// null object and for one whose pointer was not set, so callers check it.
PhysicsObject* ObjectOf(const btCollisionObject* object)
{
    return object != nullptr ? static_cast<PhysicsObject*>(object->getUserPointer()) : nullptr;
}

// For proxies that Bullet's collision world made, the client object is the collision object
// itself.
PhysicsObject* ObjectOf(const btBroadphaseProxy* proxy)
{
    return ObjectOf(static_cast<const btCollisionObject*>(proxy->m_clientObject));
}

// Boxes that merely touch count as overlapping, so the exact test that follows gets to decide on
// shapes that only just meet.
bool AabbOverlap(const btDbvtVolume& volume, const btVector3& min, const btVector3& max)
{
    const btVector3& a = volume.Mins();
    const btVector3& b = volume.Maxs();
    return a.x() <= max.x() && b.x() >= min.x() && a.y() <= max.y() && b.y() >= min.y() && a.z() <= max.z() &&
           b.z() >= min.z();
}

bool AabbOverlap(const btVector3& amin, const btVector3& amax, const btVector3& bmin, const btVector3& bmax)
{
    return amin.x() <= bmax.x() && amax.x() >= bmin.x() && amin.y() <= bmax.y() && amax.y() >= bmin.y() &&
           amin.z() <= bmax.z() && amax.z() >= bmin.z();
}

// Entry of the ray into the box within [0, tMax].
[[gnu::always_inline]] inline bool RayHitsBox(const btVector3& origin, const btVector3& invDir,
                                              const btVector3& min, const btVector3& max, btScalar tMax,
                                              btScalar& tEnter)
{
    // Distances along the ray to the two planes of the box on each axis. Which of the two comes
    // first depends on the sign of the direction, hence the min and max below.
    const btScalar ax = (min.x() - origin.x()) * invDir.x();
    const btScalar bx = (max.x() - origin.x()) * invDir.x();
    const btScalar ay = (min.y() - origin.y()) * invDir.y();
    const btScalar by = (max.y() - origin.y()) * invDir.y();
    const btScalar az = (min.z() - origin.z()) * invDir.z();
    const btScalar bz = (max.z() - origin.z()) * invDir.z();
    // The ray is inside the box once it has entered on all three axes, so the latest entry counts.
    // The floor of zero makes a ray that starts inside enter at 0.
    const btScalar t0 =
        std::max(std::max(std::min(ax, bx), std::min(ay, by)), std::max(std::min(az, bz), btScalar(0)));
    // Likewise the earliest exit, cut at tMax. A box from 2 to 4 along the ray gives 2 and 4, a
    // hit; with tMax at 1 it gives 2 and 1, a miss.
    const btScalar t1 =
        std::min(std::min(std::max(ax, bx), std::max(ay, by)), std::min(std::max(az, bz), tMax));
    tEnter = t0;
    return t0 <= t1;
}

btVector3 InverseDirection(const btVector3& dir)
{
    btVector3 inv(0, 0, 0);
    for (int i = 0; i < 3; ++i)
    {
        // A component close to zero becomes a huge finite number with the same sign. Infinity
        // would not do: when the origin lies exactly on a box plane, zero times infinity is not a
        // number and would spoil the comparisons in RayHitsBox.
        inv[i] = std::fabs(dir[i]) > btScalar(1e-12) ? btScalar(1) / dir[i]
                                                     : std::copysign(BT_LARGE_FLOAT, dir[i]);
    }
    return inv;
}

// Visits every leaf of both broadphase trees whose box overlaps [min, max].
template <class Fn>
void VisitBox(btDbvtBroadphase& broadphase, const btVector3& min, const btVector3& max, Fn&& fn)
{
    // Bullet's broadphase keeps moving and resting proxies in two separate trees, so a query that
    // walked only one would miss objects.
    for (const btDbvt& tree : broadphase.m_sets)
    {
        if (tree.m_root == nullptr)
            continue;
        const btDbvtNode* stack[TREE_STACK];
        int top = 0;
        stack[top++] = tree.m_root;
        while (top > 0)
        {
            const btDbvtNode* node = stack[--top];
            if (!AabbOverlap(node->volume, min, max))
                continue;
            if (node->isleaf())
            {
                fn(static_cast<btBroadphaseProxy*>(node->data));
            }
            else if (top + 2 <= TREE_STACK)
            {
                // The order of the children does not matter here, as every overlapping leaf is
                // visited. The branch above it leaves room for both before either is pushed.
                stack[top++] = node->childs[0];
                stack[top++] = node->childs[1];
            }
            else
            {
                // Only the subtree below this node is given up; the nodes already on the stack are
                // still visited.
                Log::Error("Physics query tree is too deep; some colliders were skipped");
            }
        }
    }
}

// Visits the leaves whose box (grown by `grow`) the ray enters before tMax, nearer first where
// it can tell. `tMax` may shrink while visiting, which prunes what is left.
template <class Fn>
void VisitRay(btDbvtBroadphase& broadphase, const btVector3& origin, const btVector3& dir,
              const btVector3& grow, btScalar& tMax, Fn&& fn)
{
    const btVector3 invDir = InverseDirection(dir);
    struct Entry
    {
        const btDbvtNode* node;
        btScalar enter;
    };
    // The same tMax runs through both trees, so a near hit in the first one already prunes the
    // second.
    for (const btDbvt& tree : broadphase.m_sets)
    {
        const btDbvtNode* root = tree.m_root;
        btScalar rootEnter = 0;
        // Growing each box by the radius of a swept sphere turns the sweep into a ray against
        // bigger boxes. That lets in a few too many near the corners, which the exact test sorts
        // out, but misses none.
        if (root == nullptr || !RayHitsBox(origin, invDir, root->volume.Mins() - grow,
                                           root->volume.Maxs() + grow, tMax, rootEnter))
        {
            continue;
        }
        Entry stack[TREE_STACK];
        int top = 0;
        stack[top++] = {root, rootEnter};
        while (top > 0)
        {
            // The entry was pushed under the tMax of that moment. A hit found since may have
            // brought tMax below it, and then its whole subtree is dropped.
            const Entry entry = stack[--top];
            if (entry.enter > tMax)
                continue;
            const btDbvtNode* node = entry.node;
            if (node->isleaf())
            {
                // The visitor gets tMax by reference: one that wants the nearest hit lowers it,
                // one that wants them all leaves it alone.
                fn(static_cast<btBroadphaseProxy*>(node->data), tMax);
                continue;
            }
            btScalar e0 = 0;
            btScalar e1 = 0;
            const btDbvtNode* c0 = node->childs[0];
            const btDbvtNode* c1 = node->childs[1];
            const bool hit0 =
                RayHitsBox(origin, invDir, c0->volume.Mins() - grow, c0->volume.Maxs() + grow, tMax, e0);
            const bool hit1 =
                RayHitsBox(origin, invDir, c1->volume.Mins() - grow, c1->volume.Maxs() + grow, tMax, e1);
            // Room for two is asked for even when only one child or none is hit, so the pushes
            // below need no checks of their own.
            if (top + 2 > TREE_STACK)
            {
                Log::Error("Physics query tree is too deep; some colliders were skipped");
                continue;
            }
            // The farther child goes on the stack first, so the nearer is visited first.
            if (hit0 && hit1)
            {
                if (e0 <= e1)
                {
                    stack[top++] = {c1, e1};
                    stack[top++] = {c0, e0};
                }
                else
                {
                    stack[top++] = {c0, e0};
                    stack[top++] = {c1, e1};
                }
            }
            else if (hit0)
            {
                stack[top++] = {c0, e0};
            }
            else if (hit1)
            {
                stack[top++] = {c1, e1};
            }
        }
    }
}

// Equal distances are settled by collider id, so the order of hits does not depend on how the
// broadphase trees happen to be built.
bool HitLess(const RaycastHit& a, const RaycastHit& b)
{
    if (a.distance != b.distance)
        return a.distance < b.distance;
    return a.colliderId < b.colliderId;
}

// `dir` must be of unit length, because `t` serves both as the reported distance and as the factor
// that places the point.
RaycastHit RayHit(const btVector3& origin, const btVector3& dir, btScalar t, const btVector3& normal,
                  const PhysicsShape* shape)
{
    RaycastHit hit;
    hit.distance = static_cast<float>(t);
    hit.point = FromBt(origin + dir * t);
    hit.normal = FromBt(normal);
    hit.shape = shape->Handle();
    hit.colliderId = shape->Id();
    hit.collider = shape->Owner();
    return hit;
}

// The nearest of the found hits, as many as fit, in order of distance.
int CopyNearest(std::vector<RaycastHit>& found, std::span<RaycastHit> hits)
{
    // Only the part that is handed out gets sorted. With 20 hits and room for 4, the four nearest
    // come out in order and the other 16 are dropped without being put in order.
    const std::size_t count = std::min(found.size(), hits.size());
    std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                      HitLess);
    std::copy_n(found.begin(), count, hits.begin());
    return static_cast<int>(count);
}

// Only pairs that can matter reach the pair cache: layers that collide, a trigger with a moving
// thing, or a solid pair with a simulated body in it.
class PairFilter : public btOverlapFilterCallback
{
public:
    // Keeps a reference, so the matrix must outlive the filter, and later changes to the matrix
    // are seen by it without further work.
    explicit PairFilter(const LayerCollisionMatrix& matrix) : layers(matrix) {}

    // Bullet asks this when two boxes start to overlap and then caches the pair. Whatever changes
    // an answer given here (layer, group, trigger, motion, the matrix) must therefore take the
    // object out of the world and insert it again, or the old verdict stays.
    bool needBroadphaseCollision(btBroadphaseProxy* proxy0, btBroadphaseProxy* proxy1) const override
    {
        const PhysicsObject* a = ObjectOf(proxy0);
        const PhysicsObject* b = ObjectOf(proxy1);
        if (a == nullptr || b == nullptr || a == b)
            return false;
        // A dynamic body without shapes is in the world so that it can fall, but it has nothing to
        // touch with.
        if (a->Shapes().empty() || b->Shapes().empty())
            return false;
        if (!layers.Collides(a->Layer(), b->Layer()))
            return false;
        // Group 0 means no group. Objects that share any other group never pair with each other,
        // as triggers or as solids.
        if (a->Group() != 0 && a->Group() == b->Group())
            return false;
        if (a->IsTrigger() || b->IsTrigger())
            return a->IsMoving() || b->IsMoving();
        // Two solids of which neither is simulated, such as a kinematic platform and a wall, have
        // nothing to push, so their pair is dropped.
        return a->Motion() == PhysicsMotion::Dynamic || b->Motion() == PhysicsMotion::Dynamic;
    }

private:
    const LayerCollisionMatrix& layers;
};

// Trigger pairs are tested exactly by the trigger pass; Bullet need not build manifolds for them.
void NearCallback(btBroadphasePair& pair, btCollisionDispatcher& dispatcher, const btDispatcherInfo& info)
{
    const PhysicsObject* a = ObjectOf(pair.m_pProxy0);
    const PhysicsObject* b = ObjectOf(pair.m_pProxy1);
    // The pair stays in the overlapping pair cache even though no contacts are built for it, and
    // that cache is where CollectContacts finds the trigger pairs.
    if (a == nullptr || b == nullptr || a->IsTrigger() || b->IsTrigger())
        return;
    btCollisionDispatcher::defaultNearCallback(pair, dispatcher, info);
}

// The material of the shape a contact point belongs to: an object's only shape, or for a compound
// the child whose wrapper sits right below the object's own (a mesh child adds a triangle's).
const PhysicsMaterial& MaterialAt(const btCollisionObjectWrapper* wrapper)
{
    // Handed out by reference, so it must outlive the call.
    static const PhysicsMaterial fallback;
    const PhysicsObject* object = ObjectOf(wrapper->getCollisionObject());
    if (object == nullptr || object->Shapes().empty())
        return fallback;
    const auto shapes = object->Shapes();
    if (shapes.size() == 1)
        return shapes.front()->Material();
    // Climbs until the wrapper's parent is the topmost one. From a triangle inside a mesh child
    // inside a compound it moves up once, to the mesh child, whose index then names the shape;
    // starting at the child it stays put.
    const btCollisionObjectWrapper* child = wrapper;
    while (child->m_parent != nullptr && child->m_parent->m_parent != nullptr)
        child = child->m_parent;
    // A wrapper without a parent belongs to the object as a whole and has no child index, so the
    // first shape's material is used. The index is only right while the compound's children are in
    // the order of Shapes().
    const int index = child->m_parent != nullptr ? child->m_index : -1;
    if (index < 0 || static_cast<std::size_t>(index) >= shapes.size())
        return shapes.front()->Material();
    return shapes[static_cast<std::size_t>(index)]->Material();
}

// Bullet caps combined friction at 10.
btScalar CombinedFriction(btScalar a, btScalar b)
{
    // Being a product, it is zero as soon as one side has no friction. Frictions of 4 and 5 give
    // 20 and are cut to 10.
    return std::min(a * b, btScalar(10));
}

// Takes the bouncier side instead of Bullet's usual product, so a ball of 0.8 still bounces off
// ground of 0.
btScalar LargerRestitution(const btCollisionObject* a, const btCollisionObject* b)
{
    return std::max(a->getRestitution(), b->getRestitution());
}

// Objects of several shapes take each contact's materials from the shapes that touch.
bool CombineShapeMaterials(btManifoldPoint& point, const btCollisionObjectWrapper* wrapper0, int, int,
                           const btCollisionObjectWrapper* wrapper1, int, int)
{
    // Bullet calls this when at least one of the two objects carries the custom material flag,
    // which ApplyMaterial sets on objects of several shapes. The other object may have just one
    // shape, and MaterialAt covers that case too.
    const PhysicsMaterial& m0 = MaterialAt(wrapper0);
    const PhysicsMaterial& m1 = MaterialAt(wrapper1);
    point.m_combinedFriction = CombinedFriction(m0.friction, m1.friction);
    point.m_combinedRestitution = std::max(m0.restitution, m1.restitution);
    return true;
}

// Bullet's combination rules are process-wide; every world uses the same ones.
void InstallMaterialRules()
{
    // The rules are plain global function pointers. Worlds built at the same time on different
    // threads wait here until one of them has set both.
    static std::once_flag once;
    std::call_once(once,
                   []
                   {
                       gCalculateCombinedRestitutionCallback = &LargerRestitution;
                       gContactAddedCallback = &CombineShapeMaterials;
                   });
}

// Values that are not finite fall back to the defaults of PhysicsMaterial. Friction has a floor of
// zero but no ceiling here, restitution is held to 0 to 1: friction -2 and restitution 1.5 become
// 0 and 1.
PhysicsMaterial CleanMaterial(const PhysicsMaterial& material)
{
    PhysicsMaterial clean;
    clean.friction = std::isfinite(material.friction) ? std::max(material.friction, 0.0F) : clean.friction;
    clean.restitution = std::isfinite(material.restitution) ? std::clamp(material.restitution, 0.0F, 1.0F)
                                                            : clean.restitution;
    return clean;
}

// Stored rotations are already of unit length.
btTransform ObjectPose(const PhysicsObject& object)
{
    // This is the object's own frame. Bullet's transform for the same object is shifted by
    // `offset`, see WritePose, so the two must not be mixed up.
    return btTransform(ToBt(object.Rotation()), ToBt(object.Position()));
}

} // namespace

// The members are built in the order they are declared, and the dispatcher and the world take the
// addresses of those before them. On destruction the filter goes before the world does, which is
// why ~PhysicsWorld empties the world first.
struct PhysicsWorldInternals
{
    explicit PhysicsWorldInternals(const LayerCollisionMatrix& layers) : filter(layers)
    {
        broadphase.getOverlappingPairCache()->setOverlapFilterCallback(&filter);
        dispatcher.setNearCallback(&NearCallback);
        // Bullet then refreshes only the boxes of active objects during a step. Objects moved from
        // outside get their box from updateSingleAabb in WritePose.
        world.setForceUpdateAllAabbs(false);
    }

    btDefaultCollisionConfiguration config;
    btCollisionDispatcher dispatcher{&config};
    btDbvtBroadphase broadphase;
    btSequentialImpulseConstraintSolver solver;
    btDiscreteDynamicsWorld world{&dispatcher, &broadphase, &solver, &config};
    PairFilter filter;

    // Reused query buffers.
    std::vector<RaycastHit> hits;
    // An overlap query's shapes with their keys beside them, so ordering them by key reads no shape.
    std::vector<std::pair<std::int64_t, const PhysicsShape*>> shapes;
};

// --- PhysicsShape / PhysicsObject / PhysicsJoint ------------------------------------------------

PhysicsShape::~PhysicsShape() = default;
PhysicsObject::~PhysicsObject() = default;

Collider* PhysicsShape::Owner() const
{
    return owner.Get();
}

Component* PhysicsObject::Owner() const
{
    return owner.Get();
}
PhysicsJoint::~PhysicsJoint() = default;

PhysicsObjectId PhysicsJoint::First() const
{
    return first->Handle();
}

PhysicsObjectId PhysicsJoint::Second() const
{
    // An unset handle means the joint holds its first object to the world rather than to another
    // object.
    return second != nullptr ? second->Handle() : PhysicsObjectId();
}

// Objects without a rigid body, which are static ones and kinematic controllers, report zero here
// and in AngularVelocity.
Vector3 PhysicsObject::Velocity() const
{
    return rigidBody != nullptr ? FromBt(rigidBody->getLinearVelocity()) : Vector3::Zero();
}

Vector3 PhysicsObject::AngularVelocity() const
{
    return rigidBody != nullptr ? FromBt(rigidBody->getAngularVelocity()) : Vector3::Zero();
}

bool PhysicsObject::IsSleeping() const
{
    // Static and kinematic objects are never reported as asleep, only simulated ones that Bullet
    // has put to rest.
    return rigidBody != nullptr && desc.motion == PhysicsMotion::Dynamic &&
           rigidBody->getActivationState() == ISLAND_SLEEPING;
}

Vector3 PhysicsObject::CenterOfMass() const
{
    // `offset` is measured in the object's own axes, so it turns along. An unrotated object at
    // height 1 whose only shape is centred 0.9 above it has its centre of mass at 1.9.
    return position + rotation * offset;
}

// --- PhysicsWorld --------------------------------------------------------------------------------

PhysicsWorld::PhysicsWorld() : bt(std::make_unique<PhysicsWorldInternals>(layers))
{
    serial = nextWorldSerial.fetch_add(1, std::memory_order_relaxed);
    // StampBox writes to the cells and to the log by masked index and does not grow them, so both
    // get their full size here. A cell of 0 has never been changed.
    stampCells.assign(STAMP_SLOTS, 0);
    changeLog.resize(CHANGE_LOG);
    InstallMaterialRules();
    bt->world.setGravity(ToBt(gravity));
    bt->hits.reserve(64);
    bt->shapes.reserve(64);
}

PhysicsWorld::~PhysicsWorld()
{
    // Constraints point at bodies, so they leave the Bullet world before any body does.
    for (const auto& joint : joints.Items())
    {
        if (joint->constraint)
            bt->world.removeConstraint(joint->constraint.get());
    }
    joints.Clear();
    // The objects must be out of the Bullet world before they are freed, and they are freed before
    // the shapes that their Bullet objects point at.
    for (const auto& object : objects.Items())
        RemoveFromWorld(object.get());
    objects.Clear();
    shapes.Clear();
}

void PhysicsWorld::IgnoreLayerCollision(int a, int b, bool ignore)
{
    if (!IsValidLayer(a) || !IsValidLayer(b))
    {
        Log::Warning("IgnoreLayerCollision: layer out of range (0 to 31)");
        return;
    }
    // Asking for what is already set costs nothing. A real change takes every object out and in
    // again, which also starts their contacts afresh.
    if (layers.IsIgnored(a, b) == ignore)
        return;
    layers.SetIgnore(a, b, ignore);
    // Pairs in the cache were judged under the old matrix; inserting the objects again puts each
    // pair before the filter once more.
    ReinsertAll();
}

void PhysicsWorld::SetGravity(const Vector3& value)
{
    gravity = value;
    bt->world.setGravity(ToBt(value));
    for (const auto& object : objects.Items())
    {
        if (object->rigidBody != nullptr && object->desc.motion == PhysicsMotion::Dynamic)
        {
            object->rigidBody->activate(true);
        }
    }
}

PhysicsObjectId PhysicsWorld::CreateObject(const PhysicsObjectDesc& desc, Component* owner)
{
    auto created = std::unique_ptr<PhysicsObject>(new PhysicsObject());
    PhysicsObject* object = created.get();
    object->owner = Ref<Component>(owner);
    object->desc = desc;
    // A bad layer given at creation falls back to the default without a word, whereas SetLayer
    // warns and keeps the layer the object has.
    if (!IsValidLayer(object->desc.layer))
        object->desc.layer = DEFAULT_LAYER;
    object->position = desc.position;
    PhysicsWorldRange::Clamp(object->position);
    object->rotation = desc.rotation.Normalized();
    // The handle must be in place before Rebuild, because AddToWorld passes it on to
    // SetUseGravity, which looks the object up by it.
    object->handle = objects.Add(std::move(created));
    // There are no shapes yet: a dynamic object enters the world now with an empty shape, while
    // any other waits until AddShape gives it something to collide with.
    Rebuild(object);
    return object->handle;
}

void PhysicsWorld::DestroyObject(PhysicsObjectId handle)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    ++revision;
    // DestroyJoint erases the joint from this very list, so each round shortens it by one and the
    // loop ends.
    while (!object->joints.empty())
        DestroyJoint(object->joints.back());
    RemoveFromWorld(object);
    // The list of bodies moved by the last step must not go on naming an object that is gone.
    std::erase(moved, handle);
    // Bullet is done with the shapes once the object is out of its world.
    object->object.reset();
    object->compound.reset();
    // The object only points at its shapes; the world's shape table owns them, so they are freed
    // here one by one and the object last.
    for (PhysicsShape* shape : object->shapes)
        shapes.Remove(shape->handle);
    objects.Remove(handle);
}

PhysicsShapeId PhysicsWorld::AddShape(PhysicsObjectId handle, const ColliderShape& geometry, std::int64_t id,
                                      Collider* owner)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return {};
    auto created = std::unique_ptr<PhysicsShape>(new PhysicsShape());
    PhysicsShape* shape = created.get();
    // The way back to the object and the entry in its list have to exist before ApplyGeometry,
    // which reaches the object through the shape and rebuilds it from the list.
    shape->body = object;
    shape->id = id;
    shape->owner = Ref<Collider>(owner);
    shape->handle = shapes.Add(std::move(created));
    object->shapes.push_back(shape);
    // This rebuilds the whole object, so an object given five shapes one after another is rebuilt
    // five times.
    ApplyGeometry(shape, geometry);
    return shape->handle;
}

void PhysicsWorld::RemoveShape(PhysicsShapeId handle)
{
    PhysicsShape* shape = shapes.Find(handle);
    if (shape == nullptr)
        return;
    PhysicsObject* object = shape->body;
    // Bullet still points at the shape: take the object out before the shape goes.
    RemoveFromWorld(object);
    // A compound keeps raw pointers to its children, so it goes before the shape does as well.
    object->compound.reset();
    std::erase(object->shapes, shape);
    shapes.Remove(handle);
    // Builds the Bullet object from the shapes that are left. If this was the last one, an object
    // that is not dynamic stays out of the world.
    Rebuild(object);
}

void PhysicsWorld::SetShapeMaterial(PhysicsShapeId handle, const PhysicsMaterial& material)
{
    PhysicsShape* shape = shapes.Find(handle);
    if (shape == nullptr)
        return;
    // The comparison is made with the cleaned values: setting a friction of -1 where 0 is stored
    // changes nothing and leaves the contacts alone.
    const PhysicsMaterial clean = CleanMaterial(material);
    if (clean == shape->material)
        return;
    shape->material = clean;
    PhysicsObject* object = shape->body;
    ApplyMaterial(*object);
    // Contact points keep the materials they were made with: start the object's pairs afresh.
    if (object->inWorld)
    {
        RemoveFromWorld(object);
        AddToWorld(object);
    }
}

void PhysicsWorld::ApplyMaterial(PhysicsObject& object)
{
    if (!object.object)
        return;
    // A Bullet object has room for one friction and one restitution, so it gets those of the first
    // shape in use, or the defaults when there is none.
    const PhysicsMaterial material =
        object.shapeList.empty() ? PhysicsMaterial() : object.shapeList.front()->material;
    object.object->setFriction(material.friction);
    object.object->setRestitution(material.restitution);
    const int flags = object.object->getCollisionFlags();
    // With several shapes one value per object is not enough. The flag makes Bullet call
    // CombineShapeMaterials for each new contact; with one shape the values set above will do, so
    // the flag is cleared.
    if (object.shapeList.size() > 1)
    {
        object.object->setCollisionFlags(flags | btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
    else
    {
        object.object->setCollisionFlags(flags & ~btCollisionObject::CF_CUSTOM_MATERIAL_CALLBACK);
    }
}

void PhysicsWorld::SetShapeGeometry(PhysicsShapeId handle, const ColliderShape& geometry)
{
    if (PhysicsShape* shape = shapes.Find(handle))
        ApplyGeometry(shape, geometry);
}

void PhysicsWorld::ApplyGeometry(PhysicsShape* shape, const ColliderShape& input)
{
    PhysicsObject* object = shape->body;
    // The old Bullet shape is freed further down, so the object has to leave the world before
    // that. Rebuild puts it back at the end.
    RemoveFromWorld(object);
    object->compound.reset();

    ColliderShape geometry = input;
    PhysicsWorldRange::Clamp(geometry);
    // Negative sizes would make Bullet misbehave; they become zero.
    auto clean = [](float v) { return std::isfinite(v) ? std::fabs(v) : 0.0F; };
    // A negative size keeps its magnitude and one that is not finite becomes zero: a radius of
    // -0.5 is stored as 0.5.
    geometry.radius = clean(geometry.radius);
    geometry.height = clean(geometry.height);
    geometry.halfExtents = {clean(geometry.halfExtents.x), clean(geometry.halfExtents.y),
                            clean(geometry.halfExtents.z)};
    // 0, 1 and 2 stand for a capsule along x, y and z; anything outside is pulled to the nearest
    // of them.
    geometry.direction = std::clamp(geometry.direction, 0, 2);
    shape->geometry = geometry;

    // `bulletShape` is what Bullet is given and `ownedShape` what this shape must free. While both
    // are empty, as for a mesh collider without a mesh, Rebuild leaves the shape out.
    shape->ownedShape.reset();
    shape->bulletShape = nullptr;
    switch (geometry.type)
    {
    case ColliderShapeType::Box:
    {
        auto box = std::make_unique<btBoxShape>(ToBt(geometry.halfExtents));
        box->setMargin(0); // exact corners; see ShapeTests
        shape->ownedShape = std::move(box);
        break;
    }
    case ColliderShapeType::Sphere:
        shape->ownedShape = std::make_unique<btSphereShape>(geometry.radius);
        break;
    case ColliderShapeType::Capsule:
    {
        // Bullet measures a capsule between the centres of its caps. Height 1.8 and radius 0.3
        // give 1.2; a height below two radii gives 0, which is a sphere.
        const float cylinder = std::max(0.0F, geometry.height - 2.0F * geometry.radius);
        if (geometry.direction == 0)
        {
            shape->ownedShape = std::make_unique<btCapsuleShapeX>(geometry.radius, cylinder);
        }
        else if (geometry.direction == 2)
        {
            shape->ownedShape = std::make_unique<btCapsuleShapeZ>(geometry.radius, cylinder);
        }
        else
        {
            shape->ownedShape = std::make_unique<btCapsuleShape>(geometry.radius, cylinder);
        }
        break;
    }
    case ColliderShapeType::Mesh:
        // The Bullet shape belongs to the mesh and is only borrowed, so `ownedShape` stays empty
        // and nothing is freed here.
        if (geometry.mesh != nullptr)
            shape->bulletShape = geometry.mesh->BulletShape();
        break;
    }
    if (shape->ownedShape)
        shape->bulletShape = shape->ownedShape.get();
    Rebuild(object);
}

void PhysicsWorld::SetPose(PhysicsObjectId handle, const Vector3& position, const Quaternion& rotation)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    object->position = position;
    PhysicsWorldRange::Clamp(object->position);
    object->rotation = rotation.Normalized();
    // A teleport: Bullet is told that the object was there all along, so it reads no velocity out
    // of the jump.
    WritePose(object, true);
}

void PhysicsWorld::MoveKinematic(PhysicsObjectId handle, const Vector3& position, const Quaternion& rotation)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    object->position = position;
    PhysicsWorldRange::Clamp(object->position);
    object->rotation = rotation.Normalized();
    // For a kinematic object the previous pose is left in Bullet, which works out a velocity from
    // the distance between the two, so that the object pushes and carries what it touches. For the
    // other kinds this is the same as SetPose.
    WritePose(object, object->desc.motion != PhysicsMotion::Kinematic);
}

void PhysicsWorld::SetLayer(PhysicsObjectId handle, int layer)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->desc.layer == layer)
        return;
    if (!IsValidLayer(layer))
    {
        Log::Warning("A collider's layer is out of range (0 to 31); it stays on its layer");
        return;
    }
    object->desc.layer = layer;
    if (object->inWorld)
    {
        // Taking the object out drops its cached pairs; putting it back has them judged under the
        // new layer.
        RemoveFromWorld(object);
        AddToWorld(object);
    }
}

void PhysicsWorld::SetTrigger(PhysicsObjectId handle, bool trigger)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->desc.trigger == trigger)
        return;
    // Has to come before the flag changes. A static solid that becomes a trigger no longer counts
    // as static solid afterwards, so the removal inside Rebuild would not notice that the static
    // geometry has lost it.
    TouchStatic(*object);
    object->desc.trigger = trigger;
    Rebuild(object);
}

void PhysicsWorld::SetMotion(PhysicsObjectId handle, PhysicsMotion motion)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->desc.motion == motion)
        return;
    // As in SetTrigger, the old state is counted before it is overwritten. If the object becomes a
    // static solid instead, AddToWorld counts it.
    TouchStatic(*object);
    object->desc.motion = motion;
    Rebuild(object);
}

void PhysicsWorld::SetEnabled(PhysicsObjectId handle, bool enabled)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->enabled == enabled)
        return;
    object->enabled = enabled;
    if (enabled)
    {
        // While the object was disabled, MoveKinematic may have moved it without touching Bullet's
        // previous pose. The teleport closes that gap, so a kinematic object does not come back
        // with a huge velocity.
        WritePose(object, true);
        AddToWorld(object);
    }
    else
    {
        RemoveFromWorld(object);
    }
}

void PhysicsWorld::SetGroup(PhysicsObjectId handle, std::int64_t group)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->desc.group == group)
        return;
    object->desc.group = group;
    if (object->inWorld)
    {
        // The filter compares groups only when a pair is formed, so the object's pairs have to be
        // formed again.
        RemoveFromWorld(object);
        AddToWorld(object);
    }
}

void PhysicsWorld::SetMass(PhysicsObjectId handle, float mass)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    // A mass that is not finite becomes 1; zero and negative ones become the smallest allowed
    // mass.
    object->desc.mass = std::isfinite(mass) ? std::max(mass, static_cast<float>(MIN_MASS)) : 1.0F;
    if (object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    btVector3 inertia(0, 0, 0);
    btCollisionShape* shape = object->rigidBody->getCollisionShape();
    if (shape != nullptr && !object->shapeList.empty())
        shape->calculateLocalInertia(object->desc.mass, inertia);
    object->rigidBody->setMassProps(object->desc.mass, inertia);
    // setMassProps changes the inertia in the body's own axes only; this carries it over to the
    // world axes that torques are applied with.
    object->rigidBody->updateInertiaTensor();
}

void PhysicsWorld::SetUseGravity(PhysicsObjectId handle, bool useGravity)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    object->desc.useGravity = useGravity;
    btRigidBody* body = object->rigidBody;
    if (body == nullptr)
        return;
    if (useGravity)
    {
        // Without the flag the body again follows the gravity of the world, and the line after it
        // gives the body the present value straight away.
        body->setFlags(body->getFlags() & ~BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(ToBt(gravity));
    }
    else
    {
        // Both lines are needed: the flag keeps the world from handing its gravity to the body
        // later on, and the zero takes away what the body already has.
        body->setFlags(body->getFlags() | BT_DISABLE_WORLD_GRAVITY);
        body->setGravity(btVector3(0, 0, 0));
    }
    body->activate(true);
}

void PhysicsWorld::SetDrag(PhysicsObjectId handle, float drag, float angularDrag)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr)
        return;
    // Only stored. Step applies drag itself and does not use Bullet's own damping. Negative values
    // and ones that are not finite mean no drag.
    object->desc.drag = std::isfinite(drag) ? std::max(0.0F, drag) : 0.0F;
    object->desc.angularDrag = std::isfinite(angularDrag) ? std::max(0.0F, angularDrag) : 0.0F;
}

void PhysicsWorld::SetVelocity(PhysicsObjectId handle, const Vector3& velocity)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    object->rigidBody->setLinearVelocity(ToBt(velocity));
    // A body at rest is woken only by a velocity that would move it. Setting zero on a sleeping
    // body leaves it asleep.
    if (velocity != Vector3::Zero())
        object->rigidBody->activate(true);
}

void PhysicsWorld::SetAngularVelocity(PhysicsObjectId handle, const Vector3& radiansPerSecond)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    object->rigidBody->setAngularVelocity(ToBt(radiansPerSecond));
    if (radiansPerSecond != Vector3::Zero())
        object->rigidBody->activate(true);
}

void PhysicsWorld::Sleep(PhysicsObjectId handle)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    // The velocities are cleared first, so that the body does not take up its old motion when
    // something wakes it.
    object->rigidBody->setLinearVelocity(btVector3(0, 0, 0));
    object->rigidBody->setAngularVelocity(btVector3(0, 0, 0));
    object->rigidBody->setActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::WakeUp(PhysicsObjectId handle)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    object->rigidBody->activate(true);
}

void PhysicsWorld::AddForce(PhysicsObjectId handle, const Vector3& force, ForceMode mode)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    // One such component would end up in the velocity and from there in the position, where
    // nothing could bring it back.
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z))
        return;
    btRigidBody* body = object->rigidBody;
    const btVector3 f = ToBt(force);
    if (!f.isZero())
        body->activate(true);
    switch (mode)
    {
    case ForceMode::Force:
        // Gathers up until the next step, which spreads it over the step's length and divides it
        // by the mass.
        body->applyCentralForce(f);
        break;
    case ForceMode::Acceleration:
        // Multiplied by the mass so that the division in the step cancels out: an acceleration of
        // 3 on a mass of 4 becomes a force of 12 and speeds the body up by 3 per second.
        body->applyCentralForce(f * object->desc.mass);
        break;
    case ForceMode::Impulse:
        // Acts at once rather than over the next step: the velocity changes by the impulse over
        // the mass.
        body->applyCentralImpulse(f);
        break;
    case ForceMode::VelocityChange:
        // Bypasses the mass. The linear factor still applies, as it does for forces, so an axis
        // locked by it stays locked.
        body->setLinearVelocity(body->getLinearVelocity() + f * body->getLinearFactor());
        break;
    }
}

void PhysicsWorld::AddTorque(PhysicsObjectId handle, const Vector3& torque, ForceMode mode)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    if (!std::isfinite(torque.x) || !std::isfinite(torque.y) || !std::isfinite(torque.z))
        return;
    btRigidBody* body = object->rigidBody;
    const btVector3 t = ToBt(torque);
    if (!t.isZero())
        body->activate(true);
    const btMatrix3x3& invInertia = body->getInvInertiaTensorWorld();
    const bool invertible = std::fabs(invInertia.determinant()) > btScalar(1e-20);
    switch (mode)
    {
    case ForceMode::Force:
        body->applyTorque(t);
        break;
    case ForceMode::Impulse:
        body->applyTorqueImpulse(t);
        break;
    case ForceMode::Acceleration:
        // The torque for a given angular acceleration is the inertia tensor times that
        // acceleration. Bullet keeps only the inverse tensor, so it is inverted back; when that is
        // not possible the call does nothing.
        if (invertible)
            body->applyTorque(invInertia.inverse() * t);
        break;
    case ForceMode::VelocityChange:
        body->setAngularVelocity(body->getAngularVelocity() + t * body->getAngularFactor());
        break;
    }
}

void PhysicsWorld::AddForceAtPosition(PhysicsObjectId handle, const Vector3& force, const Vector3& position,
                                      ForceMode mode)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    if (!std::isfinite(force.x) || !std::isfinite(force.y) || !std::isfinite(force.z))
        return;
    btRigidBody* body = object->rigidBody;
    const btVector3 f = ToBt(force);
    // Bullet wants the arm from the centre of mass, not a point in the world. The longer it is
    // across the force, the more the body turns.
    const btVector3 rel = ToBt(position) - body->getCenterOfMassPosition();
    if (!f.isZero())
        body->activate(true);
    switch (mode)
    {
    case ForceMode::Force:
        body->applyForce(f, rel);
        break;
    case ForceMode::Acceleration:
        body->applyForce(f * object->desc.mass, rel);
        break;
    case ForceMode::Impulse:
        body->applyImpulse(f, rel);
        break;
    case ForceMode::VelocityChange:
        // Multiplied by the mass, so the centre of mass changes speed by `force` whatever the body
        // weighs. Unlike the same mode in AddForce it goes in as an impulse and can turn the body
        // too.
        body->applyImpulse(f * object->desc.mass, rel);
        break;
    }
}

void PhysicsWorld::AddExplosionForce(PhysicsObjectId handle, float force, const Vector3& center, float radius,
                                     float upwardsModifier, ForceMode mode)
{
    PhysicsObject* object = Mutable(handle);
    if (object == nullptr || object->rigidBody == nullptr || object->desc.motion != PhysicsMotion::Dynamic)
        return;
    // Distance and direction are taken to the centre of mass, so a large body whose near side is
    // within the radius is left alone when its centre is not.
    const Vector3 com = object->CenterOfMass();
    const float distance = Vector3::Distance(com, center);
    if (radius > 0.0F && distance > radius)
        return;
    // Falls off in a straight line: at 4 units with a radius of 10 the body gets 0.6 of the force,
    // at the rim none. A radius of zero or less means full force at any distance.
    const float falloff = radius > 0.0F ? 1.0F - distance / radius : 1.0F;
    // Lowering the centre tilts the push upwards. Only the direction uses the lowered point; the
    // falloff above keeps to the true centre.
    const Vector3 apparent = center - Vector3::Up() * upwardsModifier;
    Vector3 direction = (com - apparent).Normalized();
    // A body right at the centre has no direction away from it and is pushed straight up.
    if (direction == Vector3::Zero())
        direction = Vector3::Up();
    AddForce(handle, direction * (force * falloff), mode);
}

PhysicsJointId PhysicsWorld::CreateJoint(PhysicsObjectId firstHandle, PhysicsObjectId secondHandle,
                                         const PhysicsJointDesc& desc)
{
    PhysicsObject* first = Mutable(firstHandle);
    PhysicsObject* second = Mutable(secondHandle);
    // No second handle means a joint to the world. A second handle that is set but no longer finds
    // its object is refused, so the joint is not tied to the world by accident.
    if (first == nullptr || first == second || (secondHandle.IsSet() && second == nullptr))
        return {};
    auto created = std::unique_ptr<PhysicsJoint>(new PhysicsJoint());
    PhysicsJoint* joint = created.get();
    joint->first = first;
    joint->second = second;
    joint->desc = desc;
    joint->handle = joints.Add(std::move(created));
    // Both objects list the joint, so that rebuilding or destroying either of them reaches it.
    first->joints.push_back(joint);
    if (second != nullptr)
        second->joints.push_back(joint);
    // The joint exists and has a handle even when no constraint can be made yet. A later rebuild
    // of one of its objects tries again.
    RebuildJoint(joint);
    return joint->handle;
}

void PhysicsWorld::DestroyJoint(PhysicsJointId handle)
{
    if (PhysicsJoint* joint = joints.Find(handle))
        DestroyJoint(joint);
}

void PhysicsWorld::DestroyJoint(PhysicsJoint* joint)
{
    // Bullet holds a raw pointer to the constraint, so it is taken out of the world before the
    // joint that owns it is freed below.
    if (joint->constraint)
        bt->world.removeConstraint(joint->constraint.get());
    std::erase(joint->first->joints, joint);
    if (joint->second != nullptr)
        std::erase(joint->second->joints, joint);
    joints.Remove(joint->handle);
}

void PhysicsWorld::RebuildJoint(PhysicsJoint* joint)
{
    if (joint->constraint)
    {
        bt->world.removeConstraint(joint->constraint.get());
        joint->constraint.reset();
    }
    btRigidBody* a = joint->first->rigidBody;
    // Also null when the second object is static and so has no rigid body. Both cases are then
    // held to a fixed frame in the world.
    btRigidBody* b = joint->second != nullptr ? joint->second->rigidBody : nullptr;
    if (a == nullptr)
        return; // a static first object has nothing to hold

    const PhysicsJointDesc& d = joint->desc;
    // A twist axis too short to point anywhere is replaced by x.
    btVector3 x = ToBt(d.axis);
    if (x.length2() < btScalar(1e-12))
        x = btVector3(1, 0, 0);
    x.normalize();
    // Takes out of the swing axis whatever lies along the twist axis, leaving the two at right
    // angles. Nothing is left when they are parallel, and then any perpendicular will do.
    btVector3 y = ToBt(d.swingAxis);
    y -= x * x.dot(y);
    if (y.length2() < btScalar(1e-12))
    {
        btVector3 q;
        btPlaneSpace1(x, y, q);
    }
    y.normalize();
    const btVector3 z = x.cross(y);
    // The matrix is filled row by row, which puts the three axes in its columns, so it turns the
    // constraint's x onto the twist axis and y onto the swing axis.
    btMatrix3x3 basis(x.x(), y.x(), z.x(), x.y(), y.y(), z.y(), x.z(), y.z(), z.z());
    // The frame in the first body's object frame, then in its Bullet (centre of mass) frame.
    const btTransform inObject(basis, ToBt(d.anchor));
    // Bullet's body sits at the centre of mass, so the offset is taken off: with an offset of 1
    // along y, an anchor at 1.5 becomes 0.5.
    const btTransform toBulletA(btQuaternion::getIdentity(), -ToBt(joint->first->offset));
    const btTransform frameA = toBulletA * inObject;
    const btTransform world = a->getWorldTransform() * frameA;

    auto deg = [](float v) { return static_cast<btScalar>(v) * SIMD_RADS_PER_DEG; };
    // The middle axis of the x-y-z decomposition must stay short of a quarter turn.
    const float swing1 = std::clamp(d.swing1Limit, 0.0F, 89.0F);
    const float swing2 = std::clamp(d.swing2Limit, 0.0F, 180.0F);
    // The two twist limits may come in either order: 30 and -20 become -20 to 30. This matters
    // because Bullet reads a lower limit above the upper one as no limit at all.
    const float low = std::clamp(std::min(d.lowTwistLimit, d.highTwistLimit), -180.0F, 180.0F);
    const float high = std::clamp(std::max(d.lowTwistLimit, d.highTwistLimit), -180.0F, 180.0F);

    std::unique_ptr<btGeneric6DofSpring2Constraint> c;
    if (b != nullptr)
    {
        // Chosen so that both frames lie on top of each other right now. The limits therefore
        // count from the pose the bodies have when the constraint is built.
        const btTransform frameB = b->getWorldTransform().inverse() * world;
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, *b, frameA, frameB, RO_XYZ);
    }
    else
    {
        c = std::make_unique<btGeneric6DofSpring2Constraint>(*a, frameA, RO_XYZ);
    }
    // Equal lower and upper limits lock an axis, so the anchor points are held together and only
    // rotation is left.
    c->setLinearLowerLimit(btVector3(0, 0, 0));
    c->setLinearUpperLimit(btVector3(0, 0, 0));
    c->setAngularLowerLimit(btVector3(deg(low), -deg(swing1), -deg(swing2)));
    c->setAngularUpperLimit(btVector3(deg(high), deg(swing1), deg(swing2)));
    // The second argument switches collision between the two bodies off, hence the negation. The
    // world keeps a pointer only; the joint takes ownership in the next line.
    bt->world.addConstraint(c.get(), !d.enableCollision);
    joint->constraint = std::move(c);
}

// The kind of object CollectStaticTriangles reads, so `staticVersion` moves on when one of them
// comes, goes or moves. A controller never counts, whatever its motion.
bool PhysicsWorld::IsStaticSolid(const PhysicsObject& object)
{
    return object.desc.motion == PhysicsMotion::Static && !object.desc.trigger && !object.desc.controller;
}

void PhysicsWorld::TouchStatic(const PhysicsObject& object)
{
    // Judged by the object's present description. A caller that is about to change motion or
    // trigger must call this first.
    if (IsStaticSolid(object))
        ++staticVersion;
}

void PhysicsWorld::RemoveFromWorld(PhysicsObject* object)
{
    // Counted even when the object is not in the world, because callers often go on to free or
    // alter shapes that a capsule move may have gathered.
    ++revision;
    if (!object->inWorld)
        return;
    TouchStatic(*object);
    // Bullet lists rigid bodies apart from plain collision objects, so each has to leave the way
    // it came in.
    if (object->rigidBody != nullptr)
    {
        bt->world.removeRigidBody(object->rigidBody);
    }
    else
    {
        bt->world.removeCollisionObject(object->object.get());
    }
    // Must be cleared before Footprint, which takes an object that is no longer in the world as
    // gone and stamps the ground it stood on.
    object->inWorld = false;
    Footprint(*object, true);
}

void PhysicsWorld::AddToWorld(PhysicsObject* object)
{
    ++revision;
    if (object->inWorld || !object->enabled || !object->object)
        return;
    // Without a shape a static or kinematic object has nothing to offer. A dynamic one still falls
    // and can hold joints, so it goes in.
    if (object->shapeList.empty() && object->desc.motion != PhysicsMotion::Dynamic)
        return;
    if (object->rigidBody != nullptr)
    {
        // Adding a body can give it the gravity of the world, so the object's own choice is
        // applied again right after.
        bt->world.addRigidBody(object->rigidBody);
        if (object->desc.motion == PhysicsMotion::Dynamic)
            SetUseGravity(object->handle, object->desc.useGravity);
    }
    else
    {
        bt->world.addCollisionObject(object->object.get());
    }
    // Set before Footprint, which counts only objects that are in the world, so that the new
    // ground gets its stamp.
    object->inWorld = true;
    TouchStatic(*object);
    Footprint(*object, true);
}

void PhysicsWorld::ReinsertAll()
{
    for (const auto& object : objects.Items())
    {
        if (!object->inWorld)
            continue;
        RemoveFromWorld(object.get());
        AddToWorld(object.get());
    }
}

void PhysicsWorld::WritePose(PhysicsObject* object, bool teleport)
{
    ++revision;
    if (!object->object)
        return;
    // Bullet's origin is the centre of mass, so the offset is added in the object's own axes. Step
    // takes it off again when it reads the pose back.
    const btTransform xf = Pose(object->position, object->rotation) *
                           btTransform(btQuaternion::getIdentity(), ToBt(object->offset));
    object->object->setWorldTransform(xf);
    if (teleport)
        object->object->setInterpolationWorldTransform(xf);
    // A sleeping body that is put somewhere else would hang there until something touched it.
    if (object->rigidBody != nullptr && object->desc.motion == PhysicsMotion::Dynamic)
        object->rigidBody->activate(true);
    if (object->inWorld)
    {
        // Without this the broadphase keeps the old box until a step refreshes it, and queries
        // made before then would look in the wrong place.
        bt->world.updateSingleAabb(object->object.get());
        TouchStatic(*object);
    }
    Footprint(*object, false);
}

void PhysicsWorld::Footprint(PhysicsObject& object, bool force)
{
    // What a capsule move can run into: triggers, empty objects and objects outside the world
    // leave no footprint.
    const bool solid = object.inWorld && !object.desc.trigger && !object.shapeList.empty();
    // Writing the same pose again stamps nothing, so objects synced every frame without moving do
    // not make their ground look changed. Callers set `force` when shapes or membership changed,
    // which the pose alone does not show.
    if (!force && solid == object.footprinted &&
        (!solid || (SameBits(object.position, object.footprintPosition) &&
                    SameBits(object.rotation, object.footprintRotation))))
    {
        return;
    }
    const bool was = object.footprinted;
    const Vector3 oldMin = object.footprintMin;
    const Vector3 oldMax = object.footprintMax;
    object.footprinted = solid;
    if (!solid)
    {
        // It has gone, so only the place it stood on has changed. An object that was not there
        // before either leaves no stamp.
        if (was)
            StampBox(oldMin, oldMax);
        return;
    }
    // The bounds a capsule move gathers the shapes with.
    const btTransform pose = ObjectPose(object);
    btVector3 min(0, 0, 0);
    btVector3 max(0, 0, 0);
    bool first = true;
    for (const PhysicsShape* shape : object.Shapes())
    {
        btVector3 shapeMin;
        btVector3 shapeMax;
        ShapeTests::Bounds(ShapeTests::FromShape(*shape, pose), shapeMin, shapeMax);
        // The first shape sets the bounds. Growing them from the zero vectors above would always
        // take in the world's origin.
        if (first)
        {
            min = shapeMin;
            max = shapeMax;
            first = false;
        }
        else
        {
            min.setMin(shapeMin);
            max.setMax(shapeMax);
        }
    }
    object.footprintMin = FromBt(min);
    object.footprintMax = FromBt(max);
    object.footprintPosition = object.position;
    object.footprintRotation = object.rotation;
    if (!was)
    {
        StampBox(object.footprintMin, object.footprintMax);
        return;
    }
    // A short move is one change over both places; a long one two, so that the ground between
    // is left out.
    const Vector3 unionMin = Vector3::Min(oldMin, object.footprintMin);
    const Vector3 unionMax = Vector3::Max(oldMax, object.footprintMax);
    const Vector3 span = unionMax - unionMin;
    const Vector3 own = (oldMax - oldMin) + (object.footprintMax - object.footprintMin);
    // The joined box may be no longer on any axis than the two boxes end to end. A unit box moved
    // by 0.5 spans 1.5 of an allowed 2 and is one change; moved by 3 it spans 4 and is stamped
    // twice.
    if (span.x <= own.x && span.y <= own.y && span.z <= own.z)
    {
        StampBox(unionMin, unionMax);
        return;
    }
    StampBox(oldMin, oldMax);
    StampBox(object.footprintMin, object.footprintMax);
}

void PhysicsWorld::StampBox(const Vector3& min, const Vector3& max)
{
    // Stamps only ever grow, so a larger one is a later change, and each change has its own entry
    // in the log.
    ++changeStamp;
    changeLog[changeStamp & (CHANGE_LOG - 1)] = {changeStamp, min, max};
    ColumnRange range;
    if (!Columns(min, max, range))
    {
        // UnchangedSince looks at this first and then answers no for any box, until its caller
        // holds a stamp at least this new.
        everywhereStamp = changeStamp;
        return;
    }
    for (std::int64_t x = range.x0; x <= range.x1; ++x)
    {
        for (std::int64_t z = range.z0; z <= range.z1; ++z)
            stampCells[ColumnSlot(x, z)] = changeStamp;
    }
}

// Tells whether solid shapes near the box stayed as they were since `stamp`, an earlier value of
// changeStamp. True can be relied on; false may also mean that it cannot tell.
bool PhysicsWorld::UnchangedSince(const Vector3& min, const Vector3& max, std::uint64_t stamp) const
{
    if (stamp == changeStamp)
        return true; // nothing changed anywhere
    ColumnRange range;
    if (everywhereStamp > stamp || !Columns(min, max, range))
        return false;
    bool clear = true;
    for (std::int64_t x = range.x0; x <= range.x1 && clear; ++x)
    {
        // One newer slot is enough to stop. It may belong to another column with the same hash or
        // to a change far above or below, so the log has the last word.
        for (std::int64_t z = range.z0; z <= range.z1 && clear; ++z)
            clear = stampCells[ColumnSlot(x, z)] <= stamp;
    }
    if (clear)
        return true;
    // Something changed in these columns: whether it met the box itself, the log tells while it
    // still holds every change since.
    if (changeStamp - stamp > CHANGE_LOG)
        return false;
    // With a stamp of 10 and a present one of 13 this looks at changes 11, 12 and 13. Boxes are
    // compared in height too, so something moving on the floor above does not count.
    for (std::uint64_t s = stamp + 1; s <= changeStamp; ++s)
    {
        const StampedChange& change = changeLog[s & (CHANGE_LOG - 1)];
        // The slot holds a different change than the one looked for, so its box says nothing and
        // the answer must be no.
        if (change.stamp != s)
            return false;
        if (change.min.x <= max.x && change.max.x >= min.x && change.min.y <= max.y &&
            change.max.y >= min.y && change.min.z <= max.z && change.max.z >= min.z)
        {
            return false;
        }
    }
    return true;
}

// Makes the Bullet object anew from the description and the shapes. The order matters: save the
// velocity, drop the constraints, free the old object, choose the shapes, build, then set the
// pose, insert and rebuild the joints.
void PhysicsWorld::Rebuild(PhysicsObject* object)
{
    ++revision;
    RemoveFromWorld(object);
    // A simulated body keeps its motion through a rebuild; one that starts being simulated starts
    // at rest (a kinematic body's velocity only says how it was moved).
    btVector3 linear(0, 0, 0);
    btVector3 angular(0, 0, 0);
    if (object->rigidBody != nullptr && !object->rigidBody->isStaticOrKinematicObject())
    {
        linear = object->rigidBody->getLinearVelocity();
        angular = object->rigidBody->getAngularVelocity();
    }
    // Joints hold the old body: drop their constraints first, rebuild them at the end.
    for (PhysicsJoint* joint : object->joints)
    {
        // Done while the old body still exists, since removing a constraint touches the bodies it
        // joins.
        if (joint->constraint)
        {
            bt->world.removeConstraint(joint->constraint.get());
            joint->constraint.reset();
        }
    }
    // The object goes before the compound, because it points at it.
    object->object.reset();
    object->rigidBody = nullptr;
    object->compound.reset();

    const PhysicsMotion motion = object->desc.motion;
    object->shapeList.clear();
    // `shapes` holds everything attached, `shapeList` only what Bullet can use in this motion. A
    // shape left out now comes back if a later rebuild allows it.
    for (PhysicsShape* shape : object->shapes)
    {
        if (shape->bulletShape == nullptr)
            continue;
        if (shape->geometry.type == ColliderShapeType::Mesh && motion == PhysicsMotion::Dynamic)
        {
            Log::Warning("A mesh collider cannot move with a simulated body; it is left out of the body");
            continue;
        }
        object->shapeList.push_back(shape);
    }

    btCollisionShape* shape = nullptr;
    object->offset = Vector3::Zero();
    if (object->shapeList.size() == 1)
    {
        const PhysicsShape* only = object->shapeList.front();
        shape = only->bulletShape;
        // Bullet shapes are centred on their own origin, so a single shape with an offset centre
        // is handled by shifting the whole body there. The vertices of a mesh already say where it
        // is, so its centre is not used.
        if (only->geometry.type != ColliderShapeType::Mesh)
            object->offset = only->geometry.center;
    }
    else if (object->shapeList.size() > 1)
    {
        // Several shapes keep their offsets inside the compound, and the body stays at the
        // object's origin, which is then also its centre of mass. Child i is shapeList[i].
        object->compound =
            std::make_unique<btCompoundShape>(true, static_cast<int>(object->shapeList.size()));
        for (const PhysicsShape* child : object->shapeList)
        {
            const Vector3 center =
                child->geometry.type == ColliderShapeType::Mesh ? Vector3::Zero() : child->geometry.center;
            object->compound->addChildShape(btTransform(btQuaternion::getIdentity(), ToBt(center)),
                                            child->bulletShape);
        }
        shape = object->compound.get();
    }
    else
    {
        // Bullet needs some shape on every object. The empty one is made once and kept for later
        // rebuilds.
        if (!object->emptyShape)
            object->emptyShape = std::make_unique<btEmptyShape>();
        shape = object->emptyShape.get();
    }

    // Static objects and kinematic controllers need no velocity or mass and become plain collision
    // objects, for which `rigidBody` stays null.
    const bool body =
        motion == PhysicsMotion::Dynamic || (motion == PhysicsMotion::Kinematic && !object->desc.controller);
    if (body)
    {
        const bool dynamic = motion == PhysicsMotion::Dynamic;
        const btScalar mass =
            dynamic ? std::max(static_cast<btScalar>(object->desc.mass), MIN_MASS) : btScalar(0);
        btVector3 inertia(0, 0, 0);
        if (dynamic)
        {
            if (!object->shapeList.empty())
            {
                shape->calculateLocalInertia(mass, inertia);
            }
            else
            {
                // A body without shapes still needs inertia to turn sensibly under torques and
                // joints: a mass of 5 gives 2 about each axis.
                inertia = btVector3(mass, mass, mass) * btScalar(0.4); // a unit sphere's
            }
        }
        // No motion state is given. Poses go in through WritePose and are read straight from the
        // body after a step.
        btRigidBody::btRigidBodyConstructionInfo info(mass, nullptr, shape, inertia);
        auto rigid = std::make_unique<btRigidBody>(info);
        if (!dynamic)
        {
            // The flag tells Bullet that the pose comes from outside, and a body that never falls
            // asleep has its movement picked up in every step.
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_KINEMATIC_OBJECT);
            rigid->setActivationState(DISABLE_DEACTIVATION);
        }
        else
        {
            rigid->setLinearVelocity(linear);
            rigid->setAngularVelocity(angular);
        }
        if (object->shapeList.empty())
        {
            rigid->setCollisionFlags(rigid->getCollisionFlags() | btCollisionObject::CF_NO_CONTACT_RESPONSE);
        }
        // Just a typed view of the object that the next line hands to its owner; it is reset
        // together with it at the top of this function.
        object->rigidBody = rigid.get();
        object->object = std::move(rigid);
    }
    else
    {
        object->object = std::make_unique<btCollisionObject>();
        object->object->setCollisionShape(shape);
        if (motion == PhysicsMotion::Static && !object->desc.controller)
        {
            object->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        }
        else
        {
            // A controller counts as kinematic here even if it is described as static, because its
            // capsule is moved from outside.
            object->object->setCollisionFlags(btCollisionObject::CF_KINEMATIC_OBJECT);
            object->object->setActivationState(DISABLE_DEACTIVATION);
        }
    }
    if (object->desc.trigger)
    {
        // Added to the flags set above, so a trigger keeps its static or kinematic flag and pushes
        // nothing.
        object->object->setCollisionFlags(object->object->getCollisionFlags() |
                                          btCollisionObject::CF_NO_CONTACT_RESPONSE);
    }
    // Has to be set before the object enters the world: the pair filter finds the PhysicsObject
    // through it and turns down every pair without one.
    object->object->setUserPointer(object);
    ApplyMaterial(*object);
    // The pose comes before the insertion so that the broadphase gets its first box in the right
    // place.
    WritePose(object, true);
    AddToWorld(object);
    // Comes last, because a constraint is built from the transform of the new body.
    for (PhysicsJoint* joint : object->joints)
        RebuildJoint(joint);
}

// --- Simulation ----------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt)
{
    ++revision;
    // Cleared even when the step is refused below, so that nobody reads the bodies of an earlier
    // step as moved.
    moved.clear();
    // Turns away zero, negative and infinite steps, and NaN through the negated comparison.
    if (!(dt > 0.0F) || !std::isfinite(dt))
        return;
    for (const auto& object : objects.Items())
    {
        btRigidBody* body = object->rigidBody;
        if (body == nullptr || !object->inWorld || object->desc.motion != PhysicsMotion::Dynamic)
            continue;
        // Sleeping bodies do not move, so slowing them down would be wasted work.
        if (body->getActivationState() == ISLAND_SLEEPING)
            continue;
        // Drag as a per-step division keeps the body from reversing at any drag and step size.
        if (object->desc.drag > 0.0F)
            body->setLinearVelocity(body->getLinearVelocity() / (1.0F + object->desc.drag * dt));
        // A drag of 4 and a step of 0.5 divide the spin by 3. Multiplying by 1 - 4 * 0.5 would
        // give -1 and turn it round.
        if (object->desc.angularDrag > 0.0F)
        {
            body->setAngularVelocity(body->getAngularVelocity() / (1.0F + object->desc.angularDrag * dt));
        }
    }
    // With no substeps allowed Bullet takes one step of exactly `dt`, without saving up time or
    // interpolating. The caller's fixed step is the only clock.
    bt->world.stepSimulation(dt, 0, dt);
    for (const auto& object : objects.Items())
    {
        btRigidBody* body = object->rigidBody;
        if (body == nullptr || !object->inWorld || object->desc.motion != PhysicsMotion::Dynamic)
            continue;
        // Only active bodies are copied back and reported, so a pile at rest costs nothing further
        // along.
        if (!body->isActive())
            continue;
        const btTransform& xf = body->getWorldTransform();
        const Quaternion rotation = FromBt(xf.getRotation());
        object->rotation = rotation;
        // Undoes the shift made in WritePose, using the new rotation: with an offset of 0.9 along
        // y, an unrotated body at height 1.9 has its object at 1.0.
        object->position = FromBt(xf.getOrigin()) - rotation * object->offset;
        moved.push_back(object->handle);
        // Not WritePose, which would send the pose back to Bullet and wake the body. Only the
        // stamps have to follow.
        Footprint(*object, false);
    }
}

namespace
{

// The index counts only for an object of several shapes. An object with one shape ignores it, and
// an index that names no shape falls back to the first.
const PhysicsShape* ShapeFor(const PhysicsObject& object, int index)
{
    const auto shapes = object.Shapes();
    if (shapes.empty())
        return nullptr;
    if (shapes.size() > 1 && index >= 0 && static_cast<std::size_t>(index) < shapes.size())
        return shapes[static_cast<std::size_t>(index)];
    return shapes.front();
}

// Contacts come before triggers, then ids decide, so the list does not depend on the order in
// which Bullet happened to find the pairs.
bool PairLess(const ContactPair& x, const ContactPair& y)
{
    if (x.trigger != y.trigger)
        return x.trigger < y.trigger;
    if (x.idA != y.idA)
        return x.idA < y.idA;
    return x.idB < y.idB;
}

// Takes the shapes as given; the caller puts the lower id first.
ContactPair MakePair(const PhysicsShape& a, const PhysicsShape& b)
{
    ContactPair pair;
    pair.a = a.Handle();
    pair.b = b.Handle();
    pair.idA = a.Id();
    pair.idB = b.Id();
    return pair;
}

} // namespace

void PhysicsWorld::CollectContacts(std::vector<ContactPair>& out) const
{
    out.clear();
    btCollisionDispatcher& dispatcher = bt->dispatcher;
    for (int m = 0; m < dispatcher.getNumManifolds(); ++m)
    {
        const btPersistentManifold* manifold = dispatcher.getManifoldByIndexInternal(m);
        const PhysicsObject* o0 = ObjectOf(manifold->getBody0());
        const PhysicsObject* o1 = ObjectOf(manifold->getBody1());
        if (o0 == nullptr || o1 == nullptr || o0->IsTrigger() || o1->IsTrigger())
            continue;
        // Points are gathered per pair of shapes. The search further down starts here and so looks
        // only at the entries of this manifold.
        const std::size_t first = out.size();
        for (int i = 0; i < manifold->getNumContacts(); ++i)
        {
            const btManifoldPoint& point = manifold->getContactPoint(i);
            // A positive distance is a gap and a negative one is depth, so shapes up to 0.01 apart
            // still count as touching.
            if (point.getDistance() > CONTACT_DISTANCE)
                continue;
            const PhysicsShape* s0 = ShapeFor(*o0, o0->Shapes().size() > 1 ? point.m_index0 : 0);
            const PhysicsShape* s1 = ShapeFor(*o1, o1->Shapes().size() > 1 ? point.m_index1 : 0);
            if (s0 == nullptr || s1 == nullptr)
                continue;
            // Keep a lower id in `a`; the normal then points from b towards a.
            const bool swap = s1->Id() < s0->Id();
            const PhysicsShape* a = swap ? s1 : s0;
            const PhysicsShape* b = swap ? s0 : s1;
            // Bullet's normal points from its second body towards its first, so it is turned round
            // when the shapes trade places. The point is taken on the surface of `b` either way.
            const btVector3 normalTowardsA = swap ? -point.m_normalWorldOnB : point.m_normalWorldOnB;
            const btVector3 where = swap ? point.getPositionWorldOnA() : point.getPositionWorldOnB();
            auto entry =
                std::find_if(out.begin() + static_cast<std::ptrdiff_t>(first), out.end(),
                             [&](const ContactPair& p) { return p.a == a->Handle() && p.b == b->Handle(); });
            if (entry == out.end())
            {
                ContactPair pair = MakePair(*a, *b);
                // Larger than any distance that gets this far, so the first point always fills in
                // the place and normal below.
                pair.separation = BT_LARGE_FLOAT;
                out.push_back(pair);
                entry = out.end() - 1;
            }
            // The impulses of all points add up, while place and normal come from the deepest one.
            // Impulses 2 and 3 at distances 0.005 and -0.01 give 5 and the second point.
            entry->impulse += static_cast<float>(point.getAppliedImpulse());
            if (point.getDistance() < entry->separation)
            {
                entry->separation = static_cast<float>(point.getDistance());
                entry->point = FromBt(where);
                entry->normal = FromBt(normalTowardsA);
            }
        }
    }

    // Bullet builds no manifolds for triggers here, see NearCallback, so they are taken from the
    // pairs whose boxes overlap.
    const btBroadphasePairArray& pairs = bt->broadphase.getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i)
    {
        const PhysicsObject* o0 = ObjectOf(pairs[i].m_pProxy0);
        const PhysicsObject* o1 = ObjectOf(pairs[i].m_pProxy1);
        if (o0 == nullptr || o1 == nullptr || (!o0->IsTrigger() && !o1->IsTrigger()))
            continue;
        if (!o0->inWorld || !o1->inWorld)
            continue;
        const btTransform pose0 = ObjectPose(*o0);
        const btTransform pose1 = ObjectPose(*o1);
        for (const PhysicsShape* s0 : o0->Shapes())
        {
            const ShapeTests::WorldShape w0 = ShapeTests::FromShape(*s0, pose0);
            for (const PhysicsShape* s1 : o1->Shapes())
            {
                // Overlapping boxes say little about the shapes inside. Every shape of one object
                // is tested against every shape of the other, so one pair of objects can give
                // several entries.
                if (!ShapeTests::Overlap(w0, ShapeTests::FromShape(*s1, pose1)))
                    continue;
                // Lower id first, as for contacts. Place, normal and impulse keep their defaults,
                // as an overlap has none.
                ContactPair pair = s0->Id() <= s1->Id() ? MakePair(*s0, *s1) : MakePair(*s1, *s0);
                pair.trigger = true;
                out.push_back(pair);
            }
        }
    }
    std::sort(out.begin(), out.end(), PairLess);
}

// --- Queries -------------------------------------------------------------------------------------

bool PhysicsWorld::Accepts(const PhysicsObject& object, std::uint32_t layerMask,
                           QueryTriggerInteraction triggers) const
{
    // Being in the world matters as well as the layer: a disabled object is not found by any
    // query.
    if (!object.inWorld || (LayerBit(object.desc.layer) & layerMask) == 0)
        return false;
    if (object.desc.trigger)
    {
        // Ignore always leaves triggers out, UseGlobal follows the world's own setting, and the
        // remaining choice lets them through.
        if (triggers == QueryTriggerInteraction::Ignore)
            return false;
        if (triggers == QueryTriggerInteraction::UseGlobal && !queriesHitTriggers)
            return false;
    }
    return true;
}

bool PhysicsWorld::Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                           float maxDistance, std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0.0F))
        return false;
    const btVector3 o = ToBt(origin);
    const btVector3 d = ToBt(dir);
    // An endless ray gets a huge finite length, since infinity could turn into NaN in the sums
    // that follow.
    btScalar tMax = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
    bool found = false;
    RaycastHit best;
    VisitRay(bt->broadphase, o, d, btVector3(0, 0, 0), tMax,
             [&](btBroadphaseProxy* proxy, btScalar& limit)
             {
                 const PhysicsObject* object = ObjectOf(proxy);
                 if (object == nullptr || !Accepts(*object, layerMask, triggers))
                     return;
                 const btTransform pose = ObjectPose(*object);
                 for (const PhysicsShape* shape : object->Shapes())
                 {
                     btScalar t = 0;
                     btVector3 n;
                     if (!ShapeTests::Ray(ShapeTests::FromShape(*shape, pose), o, d, limit, t, n))
                         continue;
                     // At the same distance the lower id wins, so the answer stays the same
                     // however the trees are arranged.
                     if (found &&
                         (t > best.distance || (t == best.distance && shape->Id() > best.colliderId)))
                         continue;
                     found = true;
                     best = RayHit(o, d, t, n, shape);
                     // `limit` is the walk's own tMax: from here on boxes that begin farther away
                     // are skipped.
                     limit = t;
                 }
             });
    // On a miss the caller's `hit` is left as it was.
    if (found)
        hit = best;
    return found;
}

int PhysicsWorld::RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                             float maxDistance, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) const
{
    const Vector3 dir = direction.Normalized();
    if (dir == Vector3::Zero() || !(maxDistance > 0.0F) || hits.empty())
        return 0;
    const btVector3 o = ToBt(origin);
    const btVector3 d = ToBt(dir);
    btScalar tMax = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
    // A buffer of the world, reused to save allocations. Another RaycastAll or SphereCastAll on
    // this world overwrites it.
    std::vector<RaycastHit>& found = bt->hits;
    found.clear();
    VisitRay(bt->broadphase, o, d, btVector3(0, 0, 0), tMax,
             [&](btBroadphaseProxy* proxy, btScalar& limit)
             {
                 const PhysicsObject* object = ObjectOf(proxy);
                 if (object == nullptr || !Accepts(*object, layerMask, triggers))
                     return;
                 const btTransform pose = ObjectPose(*object);
                 for (const PhysicsShape* shape : object->Shapes())
                 {
                     btScalar t = 0;
                     btVector3 n;
                     if (!ShapeTests::Ray(ShapeTests::FromShape(*shape, pose), o, d, limit, t, n))
                         continue;
                     // The limit is not lowered, since farther hits are wanted too. The cut to the
                     // nearest ones happens at the very end.
                     found.push_back(RayHit(o, d, t, n, shape));
                 }
             });
    return CopyNearest(found, hits);
}

int PhysicsWorld::SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                                std::span<RaycastHit> hits, float maxDistance, std::uint32_t layerMask,
                                QueryTriggerInteraction triggers) const
{
    if (hits.empty() || !std::isfinite(radius) || radius < 0.0F)
        return 0;
    const Vector3 dir = direction.Normalized();
    // With no direction or no distance the cast becomes a plain overlap test at the origin. Long
    // casts are cut to MAX_SWEEP_DISTANCE.
    const float length =
        (dir == Vector3::Zero() || !(maxDistance > 0.0F)) ? 0.0F : std::min(maxDistance, MAX_SWEEP_DISTANCE);
    const btVector3 o = ToBt(origin);
    const btVector3 d = ToBt(dir);

    // `query` points at this sphere, so it must live until the last test is done.
    btSphereShape sphere(radius);
    ShapeTests::WorldShape query;
    query.type = ColliderShapeType::Sphere;
    query.pose = btTransform(btQuaternion::getIdentity(), o);
    query.radius = radius;
    query.a = query.b = o;
    query.convex = &sphere;

    std::vector<RaycastHit>& found = bt->hits;
    found.clear();
    auto visit = [&](btBroadphaseProxy* proxy)
    {
        const PhysicsObject* object = ObjectOf(proxy);
        if (object == nullptr || !Accepts(*object, layerMask, triggers))
            return;
        const btTransform pose = ObjectPose(*object);
        for (const PhysicsShape* shape : object->Shapes())
        {
            const ShapeTests::WorldShape target = ShapeTests::FromShape(*shape, pose);
            RaycastHit hit;
            hit.shape = shape->Handle();
            hit.colliderId = shape->Id();
            hit.collider = shape->Owner();
            // A shape the sphere already touches at the start has no point of entry. It is
            // reported at distance 0 with the origin as its point and a normal against the
            // direction, so it sorts before everything else.
            if (ShapeTests::Overlap(query, target))
            {
                hit.distance = 0.0F;
                hit.point = origin;
                hit.normal = -dir;
                found.push_back(hit);
                continue;
            }
            if (length <= 0.0F)
                continue;
            btScalar t = 0;
            btVector3 n;
            btVector3 p;
            if (!ShapeTests::Sweep(query, d, length, target, t, n, p))
                continue;
            hit.distance = static_cast<float>(t);
            hit.point = FromBt(p);
            hit.normal = FromBt(n);
            found.push_back(hit);
        }
    };
    if (length > 0.0F)
    {
        btScalar tMax = length;
        // The boxes are grown by the radius, which lets the sphere's centre be followed as a ray.
        // `tMax` stays put because all hits are wanted.
        VisitRay(bt->broadphase, o, d, btVector3(radius, radius, radius), tMax,
                 [&](btBroadphaseProxy* proxy, btScalar&) { visit(proxy); });
    }
    else
    {
        const btVector3 r(radius, radius, radius);
        VisitBox(bt->broadphase, o - r, o + r, visit);
    }
    return CopyNearest(found, hits);
}

bool PhysicsWorld::SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                              float maxDistance, std::uint32_t layerMask,
                              QueryTriggerInteraction triggers) const
{
    RaycastHit nearest;
    // Room for a single hit makes the sorting keep just the nearest, with the lower id on a tie.
    // `hit` is not touched on a miss.
    if (SphereCastAll(origin, radius, direction, std::span<RaycastHit>(&nearest, 1), maxDistance, layerMask,
                      triggers) == 0)
    {
        return false;
    }
    hit = nearest;
    return true;
}

// Leaves what it finds in the shared buffer, in no particular order; CopyOverlaps or CheckSphere
// has to read it before the next overlap query.
void PhysicsWorld::CollectOverlaps(const ShapeTests::WorldShape& query, std::uint32_t layerMask,
                                   QueryTriggerInteraction triggers) const
{
    std::vector<std::pair<std::int64_t, const PhysicsShape*>>& found = bt->shapes;
    found.clear();
    btVector3 min;
    btVector3 max;
    ShapeTests::Bounds(query, min, max);
    VisitBox(bt->broadphase, min, max,
             [&](btBroadphaseProxy* proxy)
             {
                 const PhysicsObject* object = ObjectOf(proxy);
                 if (object == nullptr || !Accepts(*object, layerMask, triggers))
                     return;
                 // The object's rotation is only worked out for a shape that needs it: a sphere round
                 // the object's own position (the common pickup or marker) does not turn.
                 btTransform pose;
                 // Kept across the shapes of one object, so the rotation is worked out at most
                 // once for it.
                 bool posed = false;
                 for (const PhysicsShape* shape : object->Shapes())
                 {
                     const ColliderShape& geometry = shape->Geometry();
                     ShapeTests::WorldShape world;
                     if (geometry.type == ColliderShapeType::Sphere && geometry.center == Vector3::Zero())
                     {
                         world.type = ColliderShapeType::Sphere;
                         world.shape = shape;
                         // Turning a sphere about its own centre changes nothing, so the identity
                         // stands in for the rotation.
                         world.pose = btTransform(btQuaternion::getIdentity(), ToBt(object->Position()));
                         world.convex = static_cast<const btConvexShape*>(shape->BulletShape());
                         world.radius = geometry.radius;
                         world.a = world.b = world.pose.getOrigin();
                     }
                     else
                     {
                         if (!posed)
                         {
                             pose = ObjectPose(*object);
                             posed = true;
                         }
                         world = ShapeTests::FromShape(*shape, pose);
                     }
                     if (ShapeTests::Overlap(query, world))
                         found.emplace_back(shape->Id(), shape);
                 }
             });
}

template <class Out> int PhysicsWorld::CopyOverlaps(std::span<Out> results) const
{
    std::vector<std::pair<std::int64_t, const PhysicsShape*>>& found = bt->shapes;
    const std::size_t count = std::min(found.size(), results.size());
    const auto byKey = [](const auto& a, const auto& b) { return a.first < b.first; };
    // When all fit, all are sorted. Otherwise those with the lowest ids are kept, not the nearest:
    // of 10 found with room for 3, the three lowest ids come out, and 3 is returned.
    if (count == found.size())
        std::sort(found.begin(), found.end(), byKey);
    else
        std::partial_sort(found.begin(), found.begin() + static_cast<std::ptrdiff_t>(count), found.end(),
                          byKey);
    for (std::size_t i = 0; i < count; ++i)
    {
        if constexpr (std::is_same_v<Out, Collider*>)
        {
            results[i] = found[i].second->Owner();
        }
        else
        {
            results[i] = found[i].second->Handle();
        }
    }
    return static_cast<int>(count);
}

namespace
{

// The result points at `shape`, which the caller keeps alive on its own stack. Both ends of the
// segment are the centre, which makes it a sphere.
ShapeTests::WorldShape SphereQuery(const Vector3& center, float radius, btSphereShape& shape)
{
    shape.setUnscaledRadius(radius);
    ShapeTests::WorldShape q;
    q.type = ColliderShapeType::Sphere;
    q.pose = btTransform(btQuaternion::getIdentity(), ToBt(center));
    q.radius = radius;
    q.a = q.b = q.pose.getOrigin();
    q.convex = &shape;
    return q;
}

} // namespace

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<PhysicsShapeId> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    // Nothing to fill means no search at all. A radius of zero is allowed and asks about a single
    // point.
    if (results.empty() || !std::isfinite(radius) || radius < 0.0F)
        return 0;
    btSphereShape shape(radius);
    CollectOverlaps(SphereQuery(center, radius, shape), layerMask, triggers);
    return CopyOverlaps(results);
}

int PhysicsWorld::OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                                std::uint32_t layerMask, QueryTriggerInteraction triggers) const
{
    if (results.empty() || !std::isfinite(radius) || radius < 0.0F)
        return 0;
    btSphereShape shape(radius);
    CollectOverlaps(SphereQuery(center, radius, shape), layerMask, triggers);
    return CopyOverlaps(results);
}

bool PhysicsWorld::CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask,
                               QueryTriggerInteraction triggers) const
{
    if (!std::isfinite(radius) || radius < 0.0F)
        return false;
    btSphereShape shape(radius);
    // Collects everything and then only asks whether there was anything, so it also overwrites the
    // shared overlap buffer.
    CollectOverlaps(SphereQuery(center, radius, shape), layerMask, triggers);
    return !bt->shapes.empty();
}

namespace
{

ShapeTests::WorldShape BoxQuery(const Vector3& center, const Vector3& halfExtents,
                                const Quaternion& orientation, btBoxShape& shape)
{
    ShapeTests::WorldShape q;
    q.type = ColliderShapeType::Box;
    q.pose = Pose(center, orientation);
    // A negative half extent describes the same box, so only its size is kept. The callers build
    // the Bullet box the same way, and the two must agree.
    q.halfExtents = btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z));
    q.convex = &shape;
    return q;
}

ShapeTests::WorldShape CapsuleQuery(const Vector3& p0, const Vector3& p1, float radius, btCapsuleShape& shape,
                                    btTransform& pose)
{
    const btVector3 a = ToBt(p0);
    const btVector3 b = ToBt(p1);
    const btVector3 axis = b - a;
    btQuaternion turn = btQuaternion::getIdentity();
    // When both points coincide there is no axis to turn onto, and the capsule is a sphere that
    // needs no turning.
    if (axis.length2() > btScalar(1e-14))
    {
        btVector3 upAxis(0, 1, 0);
        btVector3 toAxis = axis.normalized();
        // Bullet's capsule stands along y, so it is turned the shortest way onto the line between
        // the points.
        turn = shortestArcQuatNormalize2(upAxis, toAxis);
    }
    pose = btTransform(turn, (a + b) * btScalar(0.5));
    ShapeTests::WorldShape q;
    q.type = ColliderShapeType::Capsule;
    q.pose = pose;
    q.radius = radius;
    q.a = a;
    q.b = b;
    q.convex = &shape;
    return q;
}

} // namespace

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             std::span<PhysicsShapeId> results, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) const
{
    if (results.empty())
        return 0;
    btBoxShape shape(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    // Colliders use boxes with no margin as well, so query and collider meet at their true
    // corners.
    shape.setMargin(0);
    CollectOverlaps(BoxQuery(center, halfExtents, orientation, shape), layerMask, triggers);
    return CopyOverlaps(results);
}

int PhysicsWorld::OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                             std::span<Collider*> results, std::uint32_t layerMask,
                             QueryTriggerInteraction triggers) const
{
    if (results.empty())
        return 0;
    btBoxShape shape(btVector3(std::fabs(halfExtents.x), std::fabs(halfExtents.y), std::fabs(halfExtents.z)));
    shape.setMargin(0);
    CollectOverlaps(BoxQuery(center, halfExtents, orientation, shape), layerMask, triggers);
    return CopyOverlaps(results);
}

int PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                 std::span<PhysicsShapeId> results, std::uint32_t layerMask,
                                 QueryTriggerInteraction triggers) const
{
    if (results.empty() || !std::isfinite(radius) || radius < 0.0F)
        return 0;
    // The two points are the centres of the caps, and the distance between them is just what
    // Bullet calls the height. The whole capsule is longer by two radii.
    btCapsuleShape shape(radius, (ToBt(point1) - ToBt(point0)).length());
    btTransform pose;
    CollectOverlaps(CapsuleQuery(point0, point1, radius, shape, pose), layerMask, triggers);
    return CopyOverlaps(results);
}

int PhysicsWorld::OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                                 std::span<Collider*> results, std::uint32_t layerMask,
                                 QueryTriggerInteraction triggers) const
{
    if (results.empty() || !std::isfinite(radius) || radius < 0.0F)
        return 0;
    btCapsuleShape shape(radius, (ToBt(point1) - ToBt(point0)).length());
    btTransform pose;
    CollectOverlaps(CapsuleQuery(point0, point1, radius, shape, pose), layerMask, triggers);
    return CopyOverlaps(results);
}

// --- Character sweeps ----------------------------------------------------------------------------

void PhysicsWorld::BeginCapsuleMove(CapsuleMoveContext& context, PhysicsObjectId self, const Vector3& center,
                                    float radius, float height, const Vector3& up, float reach,
                                    std::uint32_t layerMask) const
{
    std::vector<CapsuleMoveCandidate>& candidates = context.candidates;
    candidates.clear();
    context.world = this;
    // The candidates point at shapes of this world. The number lets a later sweep notice that the
    // world has changed since and that they may no longer hold.
    context.revision = revision;
    // The capsule's bounds: its radius every way, and half its core along the up vector.
    const float core = std::max(height * 0.5F - radius, 0.0F);
    // An upright capsule of height 1.8 and radius 0.3 has a core of 0.6. With a reach of 0.5 it
    // gathers 0.8 to each side and 1.4 up and down.
    const btVector3 extent(radius + reach + std::fabs(up.x) * core, radius + reach + std::fabs(up.y) * core,
                           radius + reach + std::fabs(up.z) * core);
    const btVector3 c = ToBt(center);
    context.gatheredMin = FromBt(c - extent);
    context.gatheredMax = FromBt(c + extent);
    context.looked = false;
    VisitBox(bt->broadphase, c - extent, c + extent,
             [&](btBroadphaseProxy* proxy)
             {
                 const PhysicsObject* object = ObjectOf(proxy);
                 // The mover must not run into its own capsule, and triggers do not stop a move.
                 if (object == nullptr || object->handle == self || object->desc.trigger)
                     return;
                 if (!Accepts(*object, layerMask, QueryTriggerInteraction::Ignore))
                     return;
                 const btTransform pose = ObjectPose(*object);
                 for (const PhysicsShape* shape : object->Shapes())
                 {
                     // Pose and bounds are worked out once per shape here, so the sweeps of one
                     // move need not repeat it. Shapes are not checked against the gathered box
                     // one by one, so an object of several shapes brings them all.
                     CapsuleMoveCandidate candidate;
                     candidate.shape = ShapeTests::FromShape(*shape, pose);
                     candidate.handle = shape->handle;
                     ShapeTests::Bounds(candidate.shape, candidate.min, candidate.max);
                     candidates.push_back(candidate);
                 }
             });
}

bool PhysicsWorld::SweepCapsule(const CapsuleMoveContext& context, const Vector3& center, float radius,
                                float height, const Vector3& up, const Vector3& motion, SweepHit& hit) const
{
    // The gathered shapes may have moved or been freed, so they are not read at all. A caller that
    // changed the world has to gather again.
    if (!context.IsCurrent(*this))
    {
        Log::Error(
            "A capsule sweep was given shapes gathered before the physics world changed; it hits nothing");
        return false;
    }
    const btVector3 from = ToBt(center);
    const btVector3 to = ToBt(center + motion);
    // Motions shorter than 1e-7 hit nothing, which also keeps the division by the length further
    // down away from zero.
    if ((to - from).length2() < btScalar(1e-14))
        return false;
    const float cylinder = std::max(0.0F, height - 2.0F * radius);
    const btVector3 axis = ToBt(up);
    // Half the size of an upright or tilted capsule on each axis: the radius all round, plus the
    // share of half the cylinder that lies along that axis.
    const btVector3 extent(radius + std::fabs(axis.x()) * cylinder * 0.5F,
                           radius + std::fabs(axis.y()) * cylinder * 0.5F,
                           radius + std::fabs(axis.z()) * cylinder * 0.5F);
    btVector3 sweepMin = from;
    sweepMin.setMin(to);
    btVector3 sweepMax = from;
    sweepMax.setMax(to);
    sweepMin -= extent;
    sweepMax += extent;
    // Called before any candidate is tested, so a sweep that hits nothing passes its box on as
    // well.
    context.Look(FromBt(sweepMin), FromBt(sweepMax));

    btCapsuleShape capsule(radius, cylinder);
    ShapeTests::WorldShape moving;
    moving.type = ColliderShapeType::Capsule;
    // Bullet's capsule lies along y: turn y onto the up vector.
    btVector3 yAxis(0, 1, 0);
    btVector3 toAxis = axis;
    // An up vector that already is y needs no turning, which is the usual upright character.
    const btQuaternion turn = (axis - yAxis).length2() < btScalar(1e-12)
                                  ? btQuaternion::getIdentity()
                                  : shortestArcQuatNormalize2(yAxis, toAxis);
    moving.pose = btTransform(turn, from);
    moving.radius = radius;
    // The ends of the core, without the caps: for height 1.8 and radius 0.3 they lie 0.6 below and
    // above the centre.
    moving.a = from - axis * (cylinder * 0.5F);
    moving.b = from + axis * (cylinder * 0.5F);
    moving.convex = &capsule;
    const float length = motion.Magnitude();
    const btVector3 dir = (to - from) / length;
    bool found = false;
    for (const CapsuleMoveCandidate& candidate : context.candidates)
    {
        // Once a shape has been answered with Ignore, the remaining sweeps of the same move pass
        // through it.
        if (candidate.answered && candidate.answer == CharacterContactResponse::Ignore)
            continue;
        if (!AabbOverlap(candidate.min, candidate.max, sweepMin, sweepMax))
            continue;
        const PhysicsShape* shape = candidate.shape.shape;
        btScalar t = 0;
        btVector3 n;
        btVector3 p;
        if (!ShapeTests::Sweep(moving, dir, length, candidate.shape, t, n, p))
            continue;
        const float distance = static_cast<float>(t);
        // Keeps the nearest hit, and at equal distance the lower id, so the outcome does not hang
        // on the order of gathering.
        if (found && (distance > hit.distance || (distance == hit.distance && shape->Id() > hit.colliderId)))
            continue;
        found = true;
        hit.distance = distance;
        hit.point = FromBt(p);
        hit.normal = FromBt(n);
        hit.shape = shape->Handle();
        hit.colliderId = shape->Id();
    }
    return found;
}

bool PhysicsWorld::RaycastMoveShapes(const CapsuleMoveContext& context, const Vector3& origin,
                                     const Vector3& direction, float maxDistance, RaycastHit& hit) const
{
    const Vector3 dir = direction.Normalized();
    // Unlike SweepCapsule, this treats outdated shapes as a plain miss and logs nothing.
    if (dir == Vector3::Zero() || !(maxDistance > 0.0F) || !context.IsCurrent(*this))
        return false;
    const btVector3 o = ToBt(origin);
    const btVector3 d = ToBt(dir);
    const btVector3 end = o + d * maxDistance;
    btVector3 rayMin = o;
    rayMin.setMin(end);
    btVector3 rayMax = o;
    rayMax.setMax(end);
    context.Look(FromBt(rayMin), FromBt(rayMax));
    bool found = false;
    // Shrinks to each hit found, so later candidates are only asked about what lies nearer. Hits
    // at equal distance go to the lower id.
    btScalar limit = maxDistance;
    for (const CapsuleMoveCandidate& candidate : context.candidates)
    {
        if (candidate.answered && candidate.answer == CharacterContactResponse::Ignore)
            continue;
        if (!AabbOverlap(candidate.min, candidate.max, rayMin, rayMax))
            continue;
        btScalar t = 0;
        btVector3 n;
        if (!ShapeTests::Ray(candidate.shape, o, d, limit, t, n))
            continue;
        const PhysicsShape* shape = candidate.shape.shape;
        if (found && t == hit.distance && shape->Id() > hit.colliderId)
            continue;
        found = true;
        limit = t;
        hit = RayHit(o, d, t, n, shape);
    }
    return found;
}

// --- Static geometry ------------------------------------------------------------------------------

namespace
{

// Appends to lists owned by the caller. Each triangle brings three vertices of its own, so corners
// shared between triangles appear more than once.
struct TriangleSink
{
    std::vector<Vector3>& vertices;
    std::vector<std::int32_t>& indices;

    // A triangle of a convex shape, turned so its front faces away from `inside`.
    void Outward(const btVector3& a, const btVector3& b, const btVector3& c, const btVector3& inside)
    {
        // The normal follows from the winding. If it points towards `inside`, swapping two corners
        // turns it round; this works because every face of a convex shape has the inner point
        // behind it.
        const btVector3 n = (b - a).cross(c - a);
        if (n.dot((a + b + c) / 3 - inside) >= 0)
        {
            Emit(a, b, c);
        }
        else
        {
            Emit(a, c, b);
        }
    }
    void Emit(const btVector3& a, const btVector3& b, const btVector3& c)
    {
        // Taken before the vertices go in, so the three indices point at the ones just added.
        const auto base = static_cast<std::int32_t>(vertices.size());
        vertices.push_back(FromBt(a));
        vertices.push_back(FromBt(b));
        vertices.push_back(FromBt(c));
        indices.insert(indices.end(), {base, base + 1, base + 2});
    }
};

// A coarse sphere (or capsule when a != b) around the segment a-b: obstacles only need their bulk.
void RoundShape(TriangleSink& sink, const btVector3& a, const btVector3& b, btScalar r)
{
    // With 12 points on each of 6 rings the shape has 24 triangles at the poles and 24 in each of
    // the 5 bands, 144 in all.
    constexpr int SEGMENTS = 12;
    constexpr int RINGS = 3; // per hemisphere
    btVector3 axis = b - a;
    const btScalar length = axis.length();
    // A sphere has no axis of its own, so y is taken.
    axis = length > btScalar(1e-6) ? axis / length : btVector3(0, 1, 0);
    btVector3 u;
    btVector3 v;
    btPlaneSpace1(axis, u, v);
    // Rings from the bottom pole of a's hemisphere to the top pole of b's.
    std::vector<std::vector<btVector3>> rings;
    auto ring = [&](const btVector3& center, btScalar height, btScalar radius)
    {
        std::vector<btVector3> points;
        for (int i = 0; i < SEGMENTS; ++i)
        {
            const btScalar angle = btScalar(i) * SIMD_2_PI / SEGMENTS;
            points.push_back(center + axis * height + (u * std::cos(angle) + v * std::sin(angle)) * radius);
        }
        rings.push_back(std::move(points));
    };
    for (int i = 1; i <= RINGS; ++i)
    {
        // Goes from near the pole to the equator: 60, 30 and 0 degrees. The first ring lies 0.87 r
        // below `a` with half the radius, and the pole itself is added as a single point.
        const btScalar phi = SIMD_HALF_PI * (btScalar(1) - btScalar(i) / RINGS);
        ring(a, -r * std::sin(phi), r * std::cos(phi));
    }
    for (int i = 0; i < RINGS; ++i)
    {
        // The mirror image, 0, 30 and 60 degrees above `b`. The band between the two equators is
        // the straight side of a capsule; on a sphere it has no height.
        const btScalar phi = SIMD_HALF_PI * btScalar(i) / RINGS;
        ring(b, r * std::sin(phi), r * std::cos(phi));
    }
    const btVector3 center = (a + b) * btScalar(0.5);
    const btVector3 bottom = a - axis * r;
    const btVector3 top = b + axis * r;
    for (int i = 0; i < SEGMENTS; ++i)
    {
        // The last point joins up with the first and closes the ring.
        const int j = (i + 1) % SEGMENTS;
        sink.Outward(bottom, rings.front()[i], rings.front()[j], center);
        sink.Outward(top, rings.back()[j], rings.back()[i], center);
        // Each patch between two neighbouring rings is cut into two triangles. Outward takes care
        // of the winding, so the order of the corners is free.
        for (std::size_t k = 0; k + 1 < rings.size(); ++k)
        {
            sink.Outward(rings[k][i], rings[k + 1][i], rings[k + 1][j], center);
            sink.Outward(rings[k][i], rings[k + 1][j], rings[k][j], center);
        }
    }
}

void BoxShape(TriangleSink& sink, const btTransform& pose, const btVector3& h)
{
    btVector3 corner[8];
    // The three bits of the number pick the sides: corner 5 is binary 101, so x and z are positive
    // and y is negative.
    for (int i = 0; i < 8; ++i)
    {
        corner[i] =
            pose(btVector3((i & 1) ? h.x() : -h.x(), (i & 2) ? h.y() : -h.y(), (i & 4) ? h.z() : -h.z()));
    }
    // Each row goes round the edge of one face, which the split below relies on. The first four
    // corners lack the bit for z, so they are the face at -z.
    static const int FACES[6][4] = {{0, 1, 3, 2}, {4, 6, 7, 5}, {0, 4, 5, 1},
                                    {2, 3, 7, 6}, {0, 2, 6, 4}, {1, 5, 7, 3}};
    const btVector3 center = pose.getOrigin();
    for (const auto& f : FACES)
    {
        // Corners 0 and 2 of the row are the diagonal both triangles share.
        sink.Outward(corner[f[0]], corner[f[1]], corner[f[2]], center);
        sink.Outward(corner[f[0]], corner[f[2]], corner[f[3]], center);
    }
}

} // namespace

void PhysicsWorld::CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<std::int32_t>& indices,
                                          std::uint32_t layerMask) const
{
    vertices.clear();
    indices.clear();
    struct Entry
    {
        const PhysicsShape* shape;
        btTransform pose;
        // Type, centre, rotation and size of a shape, compared in that order. It orders the shapes
        // by where and what they are.
        std::array<float, 8> key;
    };
    std::vector<Entry> entries;
    for (const auto& object : objects.Items())
    {
        if (!object->inWorld || !IsStaticSolid(*object) || (LayerBit(object->desc.layer) & layerMask) == 0)
            continue;
        const btTransform pose = ObjectPose(*object);
        for (const PhysicsShape* shape : object->Shapes())
        {
            const ColliderShape& g = shape->Geometry();
            const btVector3 c = pose(ToBt(g.center));
            const Quaternion& q = object->rotation;
            entries.push_back({shape,
                               pose,
                               {static_cast<float>(g.type), static_cast<float>(c.x()),
                                static_cast<float>(c.y()), static_cast<float>(c.z()), q.x, q.y, q.z,
                                g.halfExtents.x + g.halfExtents.y + g.halfExtents.z + g.radius + g.height}});
        }
    }
    // Shapes with different keys come out in the same order whenever the geometry is the same, no
    // matter in which order the objects were created.
    std::sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) { return a.key < b.key; });
    TriangleSink sink{vertices, indices};
    for (const Entry& entry : entries)
    {
        const ShapeTests::WorldShape w = ShapeTests::FromShape(*entry.shape, entry.pose);
        switch (w.type)
        {
        case ColliderShapeType::Box:
            BoxShape(sink, w.pose, w.halfExtents);
            break;
        case ColliderShapeType::Sphere:
            // The same point twice makes RoundShape build a sphere.
            RoundShape(sink, w.pose.getOrigin(), w.pose.getOrigin(), w.radius);
            break;
        case ColliderShapeType::Capsule:
            RoundShape(sink, w.a, w.b, w.radius);
            break;
        case ColliderShapeType::Mesh:
        {
            const PhysicsMesh* mesh = entry.shape->Geometry().mesh.get();
            if (mesh == nullptr)
                break;
            // The mesh counts its vertices from zero, so its indices are shifted past those
            // already there. After one box, which leaves 36 vertices, index 2 of the mesh becomes
            // 38.
            const auto base = static_cast<std::int32_t>(vertices.size());
            for (const Vector3& v : mesh->Vertices())
                vertices.push_back(FromBt(w.pose(ToBt(v))));
            for (std::int32_t index : mesh->Indices())
                indices.push_back(base + index);
            break;
        }
        }
    }
}

} // namespace Engine
