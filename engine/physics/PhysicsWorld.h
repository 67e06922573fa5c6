#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ColliderShape.h"
#include "engine/physics/ForceMode.h"
#include "engine/physics/LayerCollisionMatrix.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/physics/PhysicsLayers.h"
#include "engine/physics/PhysicsMaterial.h"
#include "engine/physics/PhysicsPool.h"
#include "engine/physics/QueryTriggerInteraction.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/SweepHit.h"
#include "engine/scene/Ref.h"

class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btConvexShape;
class btRigidBody;
class btTypedConstraint;

namespace Engine
{

class CapsuleMoveContext;
class Collider;
class Component;
class PhysicsWorld;
struct PhysicsWorldInternals;
namespace ShapeTests
{
struct WorldShape;
}

enum class PhysicsMotion : int
{
    Static = 0,    // never moves by itself; may be teleported
    Kinematic = 1, // moved by code; pushes dynamic bodies
    Dynamic = 2,   // simulated
};

struct PhysicsObjectDesc
{
    PhysicsMotion motion = PhysicsMotion::Static;
    Vector3 position;
    Quaternion rotation;
    int layer = DEFAULT_LAYER;
    // Every shape of the object is a trigger volume: overlaps are reported, nothing is pushed.
    bool trigger = false;
    // A character capsule: moved by its own sweeps, counts as a body for trigger callbacks.
    bool controller = false;
    float mass = 1.0F;
    bool useGravity = true;
    float drag = 0.0F;
    float angularDrag = 0.05F;
    // Objects of the same non-zero group never collide with each other (a body and the colliders
    // of its descendants).
    std::int64_t group = 0;
};

// One collider shape inside a physics object. Read through PhysicsWorld::FindShape: a view into
// the world, valid until the world next changes.
class PhysicsShape
{
public:
    PhysicsShape(const PhysicsShape&) = delete;
    PhysicsShape& operator=(const PhysicsShape&) = delete;
    ~PhysicsShape();

    PhysicsShapeId Handle() const { return handle; }
    // The tie-breaking key of query results: the collider's instance id.
    std::int64_t Id() const { return id; }
    // The component it was made for; null for shapes made without one, and once that is gone.
    Collider* Owner() const;
    const PhysicsObject& Body() const { return *body; }
    const ColliderShape& Geometry() const { return geometry; }
    const PhysicsMaterial& Material() const { return material; }
    btCollisionShape* BulletShape() const { return bulletShape; }

private:
    friend class PhysicsWorld;
    PhysicsShape() = default;

    PhysicsShapeId handle;
    PhysicsObject* body = nullptr;
    ColliderShape geometry;
    PhysicsMaterial material;
    std::int64_t id = 0;
    Ref<Collider> owner;
    btCollisionShape* bulletShape = nullptr; // owned unless it is a shared mesh tree
    std::unique_ptr<btCollisionShape> ownedShape;
};

// A set of shapes that move together: a static collider, a trigger volume, a character capsule
// or a rigid body. Created and changed only through its PhysicsWorld, by handle; read through
// PhysicsWorld::FindObject (a view, valid until the world next changes).
class PhysicsObject
{
public:
    PhysicsObject(const PhysicsObject&) = delete;
    PhysicsObject& operator=(const PhysicsObject&) = delete;
    ~PhysicsObject();

    PhysicsObjectId Handle() const { return handle; }
    // The component it was made for (a collider or a rigid body); null once that is gone.
    Component* Owner() const;

    PhysicsMotion Motion() const { return desc.motion; }
    int Layer() const { return desc.layer; }
    bool IsTrigger() const { return desc.trigger; }
    bool IsController() const { return desc.controller; }
    bool IsEnabled() const { return enabled; }
    std::int64_t Group() const { return desc.group; }
    // Moving things (bodies and controllers) are what make trigger volumes report.
    bool IsMoving() const { return desc.motion != PhysicsMotion::Static || desc.controller; }

    Vector3 Position() const { return position; }
    Quaternion Rotation() const { return rotation; }
    // The shapes that take part in collisions and queries.
    std::span<const PhysicsShape* const> Shapes() const { return shapeList; }

    float Mass() const { return desc.mass; }
    bool UsesGravity() const { return desc.useGravity; }
    float Drag() const { return desc.drag; }
    float AngularDrag() const { return desc.angularDrag; }
    // Zero for static objects and controllers.
    Vector3 Velocity() const;
    Vector3 AngularVelocity() const; // radians per second
    bool IsSleeping() const;
    Vector3 CenterOfMass() const; // world space

private:
    friend class PhysicsWorld;
    PhysicsObject() = default;

    PhysicsObjectId handle;
    Ref<Component> owner;
    PhysicsObjectDesc desc;
    bool enabled = true;
    bool inWorld = false;
    Vector3 position;
    Quaternion rotation;
    Vector3 offset;                    // object origin to the Bullet object's origin, in the object's frame
    std::vector<PhysicsShape*> shapes; // every shape added (the world's shape pool owns them)
    std::vector<const PhysicsShape*> shapeList;
    std::unique_ptr<btCollisionObject> object;
    btRigidBody* rigidBody = nullptr; // `object` when it is a rigid body
    std::unique_ptr<btCompoundShape> compound;
    std::unique_ptr<btCollisionShape> emptyShape;
    std::vector<PhysicsJoint*> joints;
    // The bounds of the solid shapes as the change stamps last covered them (footprinted: the
    // object is in the world, solid and has shapes), and the pose they were taken at.
    bool footprinted = false;
    Vector3 footprintMin;
    Vector3 footprintMax;
    Vector3 footprintPosition;
    Quaternion footprintRotation;
};

// Twist about the joint axis and swing about the two axes across it, each limited.
struct PhysicsJointDesc
{
    Vector3 anchor;                      // in the first body's frame
    Vector3 axis{1.0F, 0.0F, 0.0F};      // twist axis, first body's frame
    Vector3 swingAxis{0.0F, 1.0F, 0.0F}; // first body's frame
    float lowTwistLimit = -20.0F;        // degrees
    float highTwistLimit = 70.0F;
    float swing1Limit = 40.0F;    // about swingAxis
    float swing2Limit = 40.0F;    // about axis × swingAxis
    bool enableCollision = false; // between the two joined bodies
};

class PhysicsJoint
{
public:
    ~PhysicsJoint();
    PhysicsJointId Handle() const { return handle; }
    PhysicsObjectId First() const;
    PhysicsObjectId Second() const; // not set: joined to the world
    const PhysicsJointDesc& Desc() const { return desc; }

private:
    friend class PhysicsWorld;
    PhysicsJoint() = default;
    PhysicsJointId handle;
    PhysicsObject* first = nullptr;
    PhysicsObject* second = nullptr; // null: joined to the world
    PhysicsJointDesc desc;
    std::unique_ptr<btTypedConstraint> constraint;
};

// What two shapes do to each other after a step.
struct ContactPair
{
    PhysicsShapeId a;
    PhysicsShapeId b;
    std::int64_t idA = 0; // the shapes' keys (their colliders' instance ids), idA <= idB
    std::int64_t idB = 0;
    bool trigger = false; // an overlap with a trigger volume; otherwise a touching contact
    Vector3 point;        // contacts only: deepest point
    Vector3 normal;       // contacts only: from b towards a
    float separation = 0.0F;
    float impulse = 0.0F;
};

// The Bullet collision and dynamics world, with exact queries on top of its broadphase.
// Queries never report the shapes of disabled objects and never allocate once warmed up.
class PhysicsWorld
{
public:
    PhysicsWorld();
    ~PhysicsWorld();
    PhysicsWorld(const PhysicsWorld&) = delete;
    PhysicsWorld& operator=(const PhysicsWorld&) = delete;

    // Layers --------------------------------------------------------------------------------
    void IgnoreLayerCollision(int a, int b, bool ignore = true);
    bool GetIgnoreLayerCollision(int a, int b) const { return layers.IsIgnored(a, b); }
    const LayerCollisionMatrix& Layers() const { return layers; }

    // Whether queries that say UseGlobal report trigger volumes.
    bool queriesHitTriggers = true;

    void SetGravity(const Vector3& gravity);
    Vector3 GetGravity() const { return gravity; }

    // Objects -------------------------------------------------------------------------------
    // Everything below takes handles. A handle that names nothing (never set, or destroyed) is
    // ignored, and the lookups return null for it.
    // `owner`: the component the object stands for, kept as a weak reference.
    PhysicsObjectId CreateObject(const PhysicsObjectDesc& desc, Component* owner = nullptr);
    // Also destroys the object's shapes and the joints attached to it.
    void DestroyObject(PhysicsObjectId object);
    // `id` is the shape's key in query results (its collider's instance id).
    PhysicsShapeId AddShape(PhysicsObjectId object, const ColliderShape& shape, std::int64_t id,
                            Collider* owner = nullptr);
    void RemoveShape(PhysicsShapeId shape);
    void SetShapeGeometry(PhysicsShapeId shape, const ColliderShape& geometry);
    // Friction below 0 and restitution outside 0 to 1 (or not numbers) are brought into range.
    void SetShapeMaterial(PhysicsShapeId shape, const PhysicsMaterial& material);

    const PhysicsObject* FindObject(PhysicsObjectId object) const { return objects.Find(object); }
    const PhysicsShape* FindShape(PhysicsShapeId shape) const { return shapes.Find(shape); }
    const PhysicsJoint* FindJoint(PhysicsJointId joint) const { return joints.Find(joint); }

    // Teleports: no sweep, no velocity. Kinematic bodies derive their push velocity from it.
    void SetPose(PhysicsObjectId object, const Vector3& position, const Quaternion& rotation);
    void SetLayer(PhysicsObjectId object, int layer);
    void SetTrigger(PhysicsObjectId object, bool trigger);
    void SetMotion(PhysicsObjectId object, PhysicsMotion motion);
    // A disabled object takes no part in collisions or queries.
    void SetEnabled(PhysicsObjectId object, bool enabled);
    void SetGroup(PhysicsObjectId object, std::int64_t group);

    // Bodies (ignored for static objects and controllers) -----------------------------------
    void SetMass(PhysicsObjectId object, float mass);
    void SetUseGravity(PhysicsObjectId object, bool useGravity);
    void SetDrag(PhysicsObjectId object, float drag, float angularDrag);
    void SetVelocity(PhysicsObjectId object, const Vector3& velocity);
    void SetAngularVelocity(PhysicsObjectId object, const Vector3& radiansPerSecond);
    void Sleep(PhysicsObjectId object);
    void WakeUp(PhysicsObjectId object);
    void AddForce(PhysicsObjectId object, const Vector3& force, ForceMode mode);
    void AddTorque(PhysicsObjectId object, const Vector3& torque, ForceMode mode);
    void AddForceAtPosition(PhysicsObjectId object, const Vector3& force, const Vector3& position,
                            ForceMode mode);
    // Falls off linearly with the distance from `center` to the body's centre of mass and is
    // zero beyond `radius` (a radius of 0 reaches everywhere at full strength). The apparent
    // centre is lowered by `upwardsModifier` to lift things. A body at the centre is pushed up.
    void AddExplosionForce(PhysicsObjectId object, float force, const Vector3& center, float radius,
                           float upwardsModifier, ForceMode mode);

    // `second` not set: the first body is held to the world.
    PhysicsJointId CreateJoint(PhysicsObjectId first, PhysicsObjectId second, const PhysicsJointDesc& desc);
    void DestroyJoint(PhysicsJointId joint);

    // Simulation ----------------------------------------------------------------------------
    // One fixed step of `dt` seconds. Dynamic bodies' poses are current afterwards.
    void Step(float dt);
    // Trigger overlaps and touching contacts as of the last step, in a deterministic order.
    void CollectContacts(std::vector<ContactPair>& out) const;
    // Dynamic objects that moved in the last step.
    std::span<const PhysicsObjectId> MovedBodies() const { return moved; }

    // Queries -------------------------------------------------------------------------------
    // A zero direction or a distance of 0 or less hits nothing. Rays starting inside a convex
    // shape do not hit it; mesh triangles are hit from either side.
    bool Raycast(const Vector3& origin, const Vector3& direction, RaycastHit& hit,
                 float maxDistance = INFINITY_DISTANCE, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                 QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Nearest first, ties by collider id; the nearest ones are kept when the buffer is too small.
    int RaycastAll(const Vector3& origin, const Vector3& direction, std::span<RaycastHit> hits,
                   float maxDistance = INFINITY_DISTANCE, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // Every collider the sphere touches along the way, nearest first (ties by collider id).
    // Colliders the sphere already overlaps at the start come first with distance 0, the start
    // centre as point and the normal against the direction. A zero direction reports only those.
    int SphereCastAll(const Vector3& origin, float radius, const Vector3& direction,
                      std::span<RaycastHit> hits, float maxDistance = INFINITY_DISTANCE,
                      std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool SphereCast(const Vector3& origin, float radius, const Vector3& direction, RaycastHit& hit,
                    float maxDistance = INFINITY_DISTANCE, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                    QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Overlaps report each touching collider once, in collider-id order; the lowest ids are kept
    // when the buffer is too small. Touching counts.
    int OverlapSphere(const Vector3& center, float radius, std::span<PhysicsShapeId> results,
                      std::uint32_t layerMask = ALL_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   std::span<PhysicsShapeId> results, std::uint32_t layerMask = ALL_LAYERS,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The capsule around the segment point0-point1.
    int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                       std::span<PhysicsShapeId> results, std::uint32_t layerMask = ALL_LAYERS,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    // The same, reporting the owning components.
    int OverlapSphere(const Vector3& center, float radius, std::span<Collider*> results,
                      std::uint32_t layerMask = ALL_LAYERS,
                      QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapBox(const Vector3& center, const Vector3& halfExtents, const Quaternion& orientation,
                   std::span<Collider*> results, std::uint32_t layerMask = ALL_LAYERS,
                   QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    int OverlapCapsule(const Vector3& point0, const Vector3& point1, float radius,
                       std::span<Collider*> results, std::uint32_t layerMask = ALL_LAYERS,
                       QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;
    bool CheckSphere(const Vector3& center, float radius, std::uint32_t layerMask = DEFAULT_QUERY_LAYERS,
                     QueryTriggerInteraction triggers = QueryTriggerInteraction::UseGlobal) const;

    // Character sweeps --------------------------------------------------------------------------
    // Gathers the solid shapes near a moving capsule into the mover's context, so that the several
    // sweeps of one move look at a short list. `reach` (world units) is how far the capsule may
    // travel in any direction, `up` (unit) its axis.
    void BeginCapsuleMove(CapsuleMoveContext& context, PhysicsObjectId self, const Vector3& center,
                          float radius, float height, const Vector3& up, float reach,
                          std::uint32_t layerMask) const;
    // Nearest solid hit of the capsule (axis along `up`) moved by `motion` from `center`, among the
    // shapes of the context that were not let through. Shapes it is moving away from are not hit.
    bool SweepCapsule(const CapsuleMoveContext& context, const Vector3& center, float radius, float height,
                      const Vector3& up, const Vector3& motion, SweepHit& hit) const;
    // A ray against the same shapes (the moving capsule is never among them).
    bool RaycastMoveShapes(const CapsuleMoveContext& context, const Vector3& origin, const Vector3& direction,
                           float maxDistance, RaycastHit& hit) const;
    // Changes whenever anything in the world comes, goes, moves or changes shape or kind.
    std::uint64_t Revision() const { return revision; }
    // Change stamps: whenever a solid shape a capsule move could meet comes, goes, moves or
    // changes shape, layer or kind, the ground it covered before and after is stamped with a new
    // value of ChangeStamp(). UnchangedSince tells whether nothing in the box changed since
    // `stamp` (a value ChangeStamp() had): conservative, a change near the box may count too.
    std::uint64_t ChangeStamp() const { return changeStamp; }
    bool UnchangedSince(const Vector3& min, const Vector3& max, std::uint64_t stamp) const;
    // Different for every physics world the process makes (a world made where an old one was is
    // still another).
    std::uint64_t Serial() const { return serial; }
    // Moves a kinematic body so that it pushes what it meets on the next step (a teleport for
    // anything else).
    void MoveKinematic(PhysicsObjectId object, const Vector3& position, const Quaternion& rotation);

    static constexpr float INFINITY_DISTANCE = 3.402823466e+38F;
    // Sweeps longer than this are cut short (float precision of the time of impact).
    static constexpr float MAX_SWEEP_DISTANCE = 100000.0F;

    int ObjectCount() const { return static_cast<int>(objects.Size()); }

    // Static solid geometry (for the navigation bake) -----------------------------------------
    // Changes whenever a static, solid, enabled object comes, goes, moves or changes shape.
    std::uint64_t StaticGeometryVersion() const { return staticVersion; }
    // The triangles of every static solid shape on the layers of the mask, in world space and
    // in an order that depends on the geometry alone (not on creation order), front faces out.
    void CollectStaticTriangles(std::vector<Vector3>& vertices, std::vector<std::int32_t>& indices,
                                std::uint32_t layerMask = ALL_LAYERS) const;

private:
    friend class PhysicsObject;

    PhysicsObject* Mutable(PhysicsObjectId object) { return objects.Find(object); }
    void Rebuild(PhysicsObject* object);
    void RebuildJoint(PhysicsJoint* joint);
    void RemoveFromWorld(PhysicsObject* object);
    void AddToWorld(PhysicsObject* object);
    void ReinsertAll();
    void WritePose(PhysicsObject* object, bool teleport);
    static void ApplyMaterial(PhysicsObject& object);
    void ApplyGeometry(PhysicsShape* shape, const ColliderShape& geometry);
    void DestroyJoint(PhysicsJoint* joint);
    bool Accepts(const PhysicsObject& object, std::uint32_t layerMask,
                 QueryTriggerInteraction triggers) const;
    static bool IsStaticSolid(const PhysicsObject& object);
    // Brings the object's footprint up to date, stamping the ground it left and the ground it
    // covers; unless `force`, an object still in place keeps its stamps.
    void Footprint(PhysicsObject& object, bool force);
    void StampBox(const Vector3& min, const Vector3& max);
    void TouchStatic(const PhysicsObject& object);
    // Fills the shape scratch list with the shapes touching `query`, sorted by id.
    void CollectOverlaps(const ShapeTests::WorldShape& query, std::uint32_t layerMask,
                         QueryTriggerInteraction triggers) const;
    template <class Out> int CopyOverlaps(std::span<Out> results) const;

    LayerCollisionMatrix layers;
    Vector3 gravity{0.0F, -9.81F, 0.0F};
    std::unique_ptr<PhysicsWorldInternals> bt;
    PhysicsPool<PhysicsObject> objects;
    PhysicsPool<PhysicsShape> shapes;
    PhysicsPool<PhysicsJoint> joints;
    std::vector<PhysicsObjectId> moved;
    std::uint64_t staticVersion = 0;
    std::uint64_t revision = 0;
    std::uint64_t serial = 0;
    std::uint64_t changeStamp = 0;
    std::uint64_t everywhereStamp = 0; // a change too large (or too far out) for the cells
    std::vector<std::uint64_t> stampCells;
    struct StampedChange
    {
        std::uint64_t stamp = 0;
        Vector3 min;
        Vector3 max;
    };
    std::vector<StampedChange> changeLog; // by stamp, modulo its size
};

} // namespace Engine
