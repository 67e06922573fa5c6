/*
 * Mirrors colliders, bodies and joints of a scene into a physics world, steps it, and carries the
 * results back as transforms and callbacks. Registering a component creates its physics
 * counterpart; from then on SyncTransforms compares the component with the values last handed over
 * and writes the differences. FixedStep fixes the order: sync, missing joints, step, write-back,
 * events. Contacts become enter, stay and exit calls by comparing the sorted pair list of the last
 * step with the new one. Handlers run in the middle of this and may unregister components, so
 * pairs and references are looked up again around the calls.
 */
#include "engine/physics/PhysicsSystem.h"

#include <algorithm>
#include <cstdint>
#include <exception>

#include "engine/log/Log.h"
#include "engine/math/SameBits.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/Collider.h"
#include "engine/physics/ControllerColliderHit.h"
#include "engine/physics/IContactHandler.h"
#include "engine/physics/ITriggerHandler.h"
#include "engine/physics/PhysicsWorldRange.h"
#include "engine/physics/Rigidbody.h"
#include "engine/physics/TwistSwingJoint.h"
#include "engine/scene/ComponentHandlers.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{

namespace
{

// The current world's system, remembered between queries (cleared when that system goes).
thread_local World* cachedWorld = nullptr;
// Paired with cachedWorld: the two are set and cleared together, and the destructor and OnTeardown
// clear them just when they name the system that is going.
thread_local PhysicsSystem* cachedSystem = nullptr;

bool SameShape(const ColliderShape& a, const ColliderShape& b)
{
    return a.type == b.type && a.center == b.center && a.halfExtents == b.halfExtents &&
           a.radius == b.radius && a.height == b.height && a.direction == b.direction && a.mesh == b.mesh;
}

const char* PhaseName(bool trigger, int phase)
{
    // Both tables are indexed by the phase's number, so their order has to match the Phase
    // enumeration: 0 is enter, 1 is stay, 2 is exit.
    static const char* const TRIGGER[] = {"OnTriggerEnter", "OnTriggerStay", "OnTriggerExit"};
    static const char* const CONTACT[] = {"OnCollisionEnter", "OnCollisionStay", "OnCollisionExit"};
    return trigger ? TRIGGER[phase] : CONTACT[phase];
}

// What reaches the physics world stays inside its range. The designer hears once which object was
// outside it (an object kept out there would otherwise say so every frame).
void WarnOutOfRange(const Component& owner, bool& warned)
{
    if (warned)
        return;
    // The flag belongs to the component and is reset by Register, so a collider or body that is
    // registered again can warn once more.
    warned = true;
    Log::Warning(fmt::format("A collider or body is outside the physics world's range (positions within "
                             "±{0:.0f} units, sizes up to {0:.0f}); it is clamped to it",
                             PhysicsWorldRange::LIMIT),
                 &owner);
}

Vector3 InRange(Vector3 position, const Component& owner, bool& warned)
{
    // Clamp works on its argument in place and tells whether it had to change it. The position
    // came in by value, so the caller's own copy keeps the unclamped value.
    if (PhysicsWorldRange::Clamp(position))
        WarnOutOfRange(owner, warned);
    return position;
}

ColliderShape InRange(ColliderShape shape, const Component& owner, bool& warned)
{
    if (PhysicsWorldRange::Clamp(shape))
        WarnOutOfRange(owner, warned);
    return shape;
}

Vector3 ControllerCenter(const CharacterController& controller, const Transform& transform)
{
    // The local centre is scaled, then turned, then moved. With position (10, 0, 0), no rotation,
    // scale (2, 2, 2) and centre (0, 1, 0) the result is (10, 2, 0).
    return transform.GetPosition() +
           transform.GetRotation() * Vector3::Scale(controller.center, transform.GetLossyScale());
}

} // namespace

PhysicsSystem::PhysicsSystem()
{
    // Sixty-four is a starting capacity that spares the first steps some allocations, not a limit;
    // the lists grow beyond it as needed.
    pairs.reserve(64);
    nextPairs.reserve(64);
    merged.reserve(64);
    delivering.reserve(64);
    contacts.reserve(64);
    events.reserve(64);
}

PhysicsSystem::~PhysicsSystem()
{
    if (cachedSystem == this)
    {
        cachedSystem = nullptr;
        cachedWorld = nullptr;
    }
    // Anything still registered forgets this system (a world tears down its objects first, so
    // this is only for systems removed by hand).
    for (Collider* collider : colliders)
    {
        // Emptying the pointer and the handles leaves the component as if it had not been
        // registered, so a later Unregister, which compares the system pointer first, has nothing
        // to do here.
        collider->system = nullptr;
        collider->shape = {};
        collider->ownObject = {};
        collider->bodyObject = {};
    }
    for (Rigidbody* body : bodies)
    {
        body->system = nullptr;
        body->object = {};
    }
    for (TwistSwingJoint* joint : joints)
    {
        joint->system = nullptr;
        joint->joint = {};
    }
}

PhysicsSystem& PhysicsSystem::Of(World& world)
{
    if (PhysicsSystem* existing = world.GetSystem<PhysicsSystem>())
        return *existing;
    // Creates the system on first use, unlike Current, which can return null. The cache needs no
    // update here, because Current does not treat a remembered null as an answer.
    return world.AddSystem<PhysicsSystem>();
}

PhysicsSystem* PhysicsSystem::Current()
{
    World* world = World::Current();
    if (world == nullptr)
        return nullptr;
    // A null system is looked up again on each call, so one added after the first query is still
    // found. A system that was found is reused until the current world changes or the system
    // clears the cache.
    if (world != cachedWorld || cachedSystem == nullptr)
    {
        cachedWorld = world;
        cachedSystem = world->GetSystem<PhysicsSystem>();
    }
    return cachedSystem;
}

void PhysicsSystem::OnTeardown()
{
    if (cachedSystem == this)
    {
        cachedSystem = nullptr;
        cachedWorld = nullptr;
    }
    // With the pairs gone, colliders that unregister during the rest of the teardown find none of
    // their own in RemovePairsOf, and so no exit callbacks are raised.
    pairs.clear();
    events.clear();
}

// --- Registration --------------------------------------------------------------------------------

void PhysicsSystem::LookUp(Collider& collider) const
{
    // Only a new parent somewhere above, a component added or removed, or a body registering or
    // leaving changes what is found.
    const std::uint64_t version = Transform::StructureVersion();
    if (collider.lookupVersion == version)
        return;
    // The version is stored before the search, so a search that finds no body is remembered too:
    // group 0 stands for no registered body here or above.
    collider.lookupVersion = version;
    collider.lookupOwnBody = nullptr;
    collider.lookupGroup = 0;
    // The walk starts at the collider's own object and stops at the nearest registered body. For a
    // body on Car and a collider on its child Wheel, the group is the id of Car's body while
    // lookupOwnBody stays null, since that body sits on another object.
    for (Transform* t = &collider.GetTransform(); t != nullptr; t = t->GetParent())
    {
        Rigidbody* body = t->GetGameObject().GetComponent<Rigidbody>();
        // A body without a physics object does not count. That is why Register builds the body
        // before the colliders are attached again, and Unregister empties its handle first.
        if (body != nullptr && body->system == this && body->object)
        {
            if (t == &collider.GetTransform())
                collider.lookupOwnBody = body;
            collider.lookupGroup = body->GetInstanceId();
            return;
        }
    }
}

Rigidbody* PhysicsSystem::BodyFor(Collider& collider) const
{
    // Triggers and controllers get a physics object of their own even when a body sits on the same
    // game object, so for them the answer is null and AttachShape takes its second path.
    if (collider.IsController() || collider.isTrigger)
        return nullptr;
    LookUp(collider);
    return collider.lookupOwnBody;
}

std::int64_t PhysicsSystem::GroupFor(Collider& collider) const
{
    LookUp(collider);
    return collider.lookupGroup;
}

void PhysicsSystem::AttachShape(Collider& collider)
{
    GameObject& object = collider.GetGameObject();
    const Transform& transform = object.GetTransform();
    const bool controller = collider.IsController();
    // Zero marks a collider with no remembered sync, so the next SyncCollider goes through the
    // full comparison instead of leaving early. The built and synced values recorded below are the
    // baseline for that comparison.
    collider.syncedPose = 0;
    collider.builtScale = transform.GetLossyScale();
    collider.builtShape = collider.BuildShape(collider.builtScale);
    collider.builtTrigger = collider.isTrigger && !controller;
    collider.builtMaterial = collider.material;
    collider.builtLayer = object.GetLayer();
    collider.syncedPosition = transform.GetPosition();
    collider.syncedRotation = transform.GetRotation();

    // A solid collider on the body's own object becomes a shape of that body. Its ownObject stays
    // empty, which is how the rest of the code tells that the body carries pose and layer for it.
    if (Rigidbody* body = BodyFor(collider))
    {
        collider.bodyObject = body->object;
        // The clamped shape goes to the physics world while builtShape keeps the unclamped one.
        // Later syncs compare unclamped with unclamped; otherwise a collider that is too large
        // would look changed at each full sync.
        collider.shape =
            physics.AddShape(body->object, InRange(collider.builtShape, collider, collider.rangeWarned),
                             collider.GetInstanceId(), &collider);
        physics.SetShapeMaterial(collider.shape, collider.material);
        return;
    }
    // A controller stays out of the groups, even below a body. For other colliders the group is
    // the id of the nearest body at or above them, and a value other than 0 also makes the object
    // kinematic below.
    const std::int64_t group = controller ? 0 : GroupFor(collider);
    PhysicsObjectDesc desc;
    desc.layer = collider.builtLayer;
    desc.trigger = collider.builtTrigger;
    desc.controller = controller;
    desc.group = group;
    // Colliders that move with a body (triggers on it, colliders below it) and controllers move.
    desc.motion = controller || group != 0 ? PhysicsMotion::Kinematic : PhysicsMotion::Static;
    ColliderShape shape = collider.builtShape;
    if (controller)
    {
        // The capsule stays upright whatever the object's rotation.
        desc.position = ControllerCenter(static_cast<const CharacterController&>(collider), transform);
        collider.syncedCenter = desc.position;
        // The centre already went into the object's position. Left in the shape as well, it would
        // be applied twice.
        shape.center = Vector3::Zero();
    }
    else
    {
        desc.position = collider.syncedPosition;
        desc.rotation = collider.syncedRotation;
    }
    desc.position = InRange(desc.position, collider, collider.rangeWarned);
    collider.ownObject = physics.CreateObject(desc, &collider);
    collider.shape = physics.AddShape(collider.ownObject, InRange(shape, collider, collider.rangeWarned),
                                      collider.GetInstanceId(), &collider);
    physics.SetShapeMaterial(collider.shape, collider.material);
    // A controller with detectCollisions off still gets its object and shape, merely disabled, so
    // SyncCollider can switch it on later without rebuilding.
    if (controller && !static_cast<const CharacterController&>(collider).detectCollisions)
    {
        physics.SetEnabled(collider.ownObject, false);
    }
}

void PhysicsSystem::DetachShape(Collider& collider)
{
    // An object of the collider's own goes as a whole, and its shape handle is simply dropped. A
    // shape on a body is taken off singly, as the body and its other shapes must stay. Pairs are
    // not touched here; callers that have to end them use RemovePairsOf afterwards.
    if (collider.ownObject)
    {
        physics.DestroyObject(collider.ownObject);
    }
    else if (collider.shape)
    {
        physics.RemoveShape(collider.shape);
    }
    collider.ownObject = {};
    collider.shape = {};
    collider.bodyObject = {};
    collider.syncedPose = 0;
}

void PhysicsSystem::Register(Collider& collider)
{
    if (collider.system == this)
        return;
    collider.system = this;
    // Kept so that SyncCollider and the prefetch loop reach the pose version directly from the
    // collider.
    collider.registeredTransform = &collider.GetTransform();
    collider.rangeWarned = false;
    collider.lookupVersion = 0;
    // The slot is the collider's position in the list. It lets Unregister remove it without a
    // search, and it has to be corrected whenever another collider is moved into that place.
    collider.slot = colliders.size();
    colliders.push_back(&collider);
    AttachShape(collider);
}

void PhysicsSystem::Unregister(Collider& collider, bool raiseExits)
{
    if (collider.system != this)
        return;
    DetachShape(collider);
    const std::size_t slot = collider.slot;
    // The last entry fills the gap, so removal costs the same at any length but does not keep the
    // order. With five colliders, removing slot 1 puts the one from slot 4 there and sets its slot
    // to 1.
    if (slot + 1 != colliders.size())
    {
        colliders[slot] = colliders.back();
        colliders[slot]->slot = slot;
    }
    colliders.pop_back();
    // Cleared before the exit handlers run: a handler that enables the collider again reaches
    // Register, which would return at once if the old system were still set.
    collider.system = nullptr;
    // Last, as the handlers may do anything (even enable it again).
    RemovePairsOf(collider, raiseExits);
}

void PhysicsSystem::Refresh(Collider& collider)
{
    if (collider.system != this)
        return;
    // Brings the collider up to date now instead of at the next sync. This can rebuild its object
    // and then call exit handlers, so a caller must be ready for those.
    SyncCollider(collider);
}

void PhysicsSystem::BuildBody(Rigidbody& body)
{
    const Transform& transform = body.GetTransform();
    PhysicsObjectDesc desc;
    desc.motion = body.isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic;
    // The physics world gets the clamped position, while syncedPosition below takes the
    // transform's own. An object left standing out of range is therefore not seen as moved in each
    // sync.
    desc.position = InRange(transform.GetPosition(), body, body.rangeWarned);
    desc.rotation = transform.GetRotation();
    desc.layer = body.GetGameObject().GetLayer();
    desc.mass = body.mass;
    desc.drag = body.drag;
    desc.angularDrag = body.angularDrag;
    desc.useGravity = body.useGravity;
    // LookUp hands this same id to the colliders at or below the body, which puts the body and
    // their separate objects in one group.
    desc.group = body.GetInstanceId();
    body.object = physics.CreateObject(desc, &body);
    // The applied fields hold what the physics world was last told. SyncBody compares against
    // them, so a setting is sent again when the component's value differs from its last one.
    body.appliedMass = body.mass;
    body.appliedDrag = body.drag;
    body.appliedAngularDrag = body.angularDrag;
    body.appliedGravity = body.useGravity;
    body.appliedKinematic = body.isKinematic;
    body.appliedLayer = desc.layer;
    body.syncedPosition = transform.GetPosition();
    body.syncedRotation = desc.rotation;
}

void PhysicsSystem::Register(Rigidbody& body)
{
    if (body.system == this)
        return;
    body.system = this;
    body.rangeWarned = false;
    body.slot = bodies.size();
    bodies.push_back(&body);
    BuildBody(body);
    // Raises the structure version, so the body lookup cached in each collider is out of date. It
    // must come after BuildBody, as LookUp passes over a body without an object, and before the
    // loop, whose AttachShape calls depend on a fresh lookup.
    Transform::StructureChanged();
    // Colliders already registered on this object join the body; those below it move with it.
    for (Collider* collider : colliders)
    {
        if (collider->IsController())
            continue;
        if (collider->GetTransform().IsChildOf(body.GetTransform()))
        {
            // Detaching and attaching lets AttachShape choose again: a solid collider on the
            // body's object becomes its shape, while triggers and colliders further down become
            // kinematic objects in its group. Under a nearer body the choice comes out as before.
            DetachShape(*collider);
            AttachShape(*collider);
        }
    }
}

void PhysicsSystem::Unregister(Rigidbody& body)
{
    if (body.system != this)
        return;
    // Joints go first, while body.object still names the object they are attached to; DropJointsOf
    // finds them by that handle. The components stay registered and wait for a new body.
    DropJointsOf(body);
    std::vector<Collider*> affected;
    for (Collider* collider : colliders)
    {
        if (collider->IsController())
            continue;
        if (collider->bodyObject == body.object || collider->GetTransform().IsChildOf(body.GetTransform()))
        {
            // Shapes are detached before the body's object is destroyed, so that no collider is
            // left with a handle to a shape that went with it. They are collected now because
            // bodyObject, one of the two tests, is emptied by the detach.
            DetachShape(*collider);
            affected.push_back(collider);
        }
    }
    physics.DestroyObject(body.object);
    body.object = {};
    const std::size_t slot = body.slot;
    if (slot + 1 != bodies.size())
    {
        bodies[slot] = bodies.back();
        bodies[slot]->slot = slot;
    }
    bodies.pop_back();
    body.system = nullptr;
    // Must come after the body's handle is emptied and before the colliders are attached again.
    // Otherwise their cached lookup would still return this body, and AttachShape would add shapes
    // to an object that is gone.
    Transform::StructureChanged();
    // The colliders stay where they are, now on their own.
    for (Collider* collider : affected)
        AttachShape(*collider);
}

void PhysicsSystem::Register(TwistSwingJoint& joint)
{
    if (joint.system == this)
        return;
    joint.system = this;
    joint.slot = joints.size();
    joints.push_back(&joint);
    // Creates the joint at once if its bodies are ready. If not, the component stays in the list
    // with an empty handle and FixedStep tries again before each step it runs.
    UpdateJoints();
}

void PhysicsSystem::Unregister(TwistSwingJoint& joint)
{
    if (joint.system != this)
        return;
    DestroyJoint(joint);
    const std::size_t slot = joint.slot;
    if (slot + 1 != joints.size())
    {
        joints[slot] = joints.back();
        joints[slot]->slot = slot;
    }
    joints.pop_back();
    joint.system = nullptr;
}

void PhysicsSystem::Refresh(TwistSwingJoint& joint)
{
    if (joint.system != this)
        return;
    // The joint's settings are read when it is created, so a changed setting takes effect by
    // destroying the joint and letting UpdateJoints build it anew.
    DestroyJoint(joint);
    UpdateJoints();
}

void PhysicsSystem::DestroyJoint(TwistSwingJoint& joint)
{
    if (joint.joint)
        physics.DestroyJoint(joint.joint);
    // The empty handle is what UpdateJoints looks for: it marks the joint as still to be created.
    joint.joint = {};
}

void PhysicsSystem::DropJointsOf(const Rigidbody& body)
{
    for (TwistSwingJoint* joint : joints)
    {
        const PhysicsJoint* held = physics.FindJoint(joint->joint);
        if (held == nullptr)
            continue;
        // A joint ends when either of its two sides is the leaving body, so one held by another
        // object but connected to this body is dropped as well.
        if (held->First() == body.object || held->Second() == body.object)
            DestroyJoint(*joint);
    }
}

void PhysicsSystem::UpdateJoints()
{
    for (TwistSwingJoint* joint : joints)
    {
        // Joints that exist are passed over, which makes it cheap to call this before each step.
        // The checks below leave a joint for a later try and report nothing.
        if (joint->joint)
            continue;
        Rigidbody* own = joint->GetGameObject().GetComponent<Rigidbody>();
        if (own == nullptr || own->system != this || !own->object)
            continue;
        Rigidbody* connected = joint->connectedBody.Get();
        // A connected body that is named but not registered yet means waiting. Going on without it
        // would tie the joint to an empty object id, which is what a joint with no connected body
        // gets.
        if (connected != nullptr && (connected->system != this || !connected->object))
            continue;
        if (connected == own)
            continue;
        PhysicsJointDesc desc;
        // Bodies are created from position and rotation without a scale, so the anchor has to
        // carry it. An anchor of (0, 0.5, 0) on an object scaled by 2 becomes (0, 1, 0).
        desc.anchor = Vector3::Scale(joint->anchor, joint->GetTransform().GetLossyScale());
        desc.axis = joint->axis;
        desc.swingAxis = joint->swingAxis;
        desc.lowTwistLimit = joint->lowTwistLimit;
        desc.highTwistLimit = joint->highTwistLimit;
        desc.swing1Limit = joint->swing1Limit;
        desc.swing2Limit = joint->swing2Limit;
        desc.enableCollision = joint->enableCollision;
        joint->joint = physics.CreateJoint(
            own->object, connected != nullptr ? connected->object : PhysicsObjectId(), desc);
    }
}

// --- Mirroring -----------------------------------------------------------------------------------

bool PhysicsSystem::NeedsRebuild(Collider& collider, bool controller, const PhysicsObject* own) const
{
    const bool trigger = collider.isTrigger && !controller;
    // The group is compared just for colliders with an object of their own. For a shape on a body
    // own is null, and the body's Register and Unregister take care of it.
    const bool groupChanged = !controller && own != nullptr && own->Group() != GroupFor(collider);
    // Three changes call for another physics object: solid and trigger swapped, a different
    // nearest body above, or a body to join for a collider that is not part of one yet.
    return trigger != collider.builtTrigger || groupChanged ||
           (!collider.bodyObject && BodyFor(collider) != nullptr);
}

bool PhysicsSystem::FieldsUnchanged(const Collider& collider, bool controller)
{
    if ((collider.isTrigger && !controller) != collider.builtTrigger ||
        !(collider.material == collider.builtMaterial))
        return false;
    // Controllers have one more field to watch, since detectCollisions can change without touching
    // pose or shape.
    if (controller &&
        static_cast<const CharacterController&>(collider).detectCollisions != collider.syncedDetect)
        return false;
    // Builds the shape with the scale of the last sync instead of asking the transform. That holds
    // good just because SyncCollider first checks that the pose version is unchanged; called
    // without that check, a new scale would be missed.
    return SameShape(collider.BuildShape(collider.syncedScale), collider.builtShape);
}

void PhysicsSystem::RememberSync(Collider& collider, std::uint64_t pose, std::uint64_t structure,
                                 std::uint64_t layers, const Vector3& scale, bool controller)
{
    // A pose that is not a number differs from itself, so every sync writes it again: such a
    // collider is never skipped.
    if (collider.ownObject && (collider.syncedPosition != collider.syncedPosition ||
                               collider.syncedRotation != collider.syncedRotation))
    {
        collider.syncedPose = 0;
        return;
    }
    // The three versions were read at the start of the sync. Should one of them move on while it
    // runs, the stored number is already behind, and the next sync looks again.
    collider.syncedPose = pose;
    collider.syncedStructure = structure;
    collider.syncedLayers = layers;
    collider.syncedScale = scale;
    collider.syncedDetect = controller && static_cast<const CharacterController&>(collider).detectCollisions;
}

void PhysicsSystem::SyncCollider(Collider& collider)
{
    const Transform& transform = *collider.registeredTransform;
    const bool controller = collider.IsController();
    const std::uint64_t pose = transform.PoseVersion();
    const std::uint64_t structure = Transform::StructureVersion();
    const std::uint64_t layers = GameObject::LayerVersion();
    // Nothing it is built from changed since the last sync: the sync below would find every value
    // equal and write nothing. Only a changed hierarchy (a rebuild) or layer can still matter.
    if (pose == collider.syncedPose && FieldsUnchanged(collider, controller))
    {
        // Structure and layer versions are shared by the whole program's objects, so a difference
        // says that something changed somewhere, not that it concerns this collider. The checks
        // below find that out before the full sync is paid for.
        if (structure == collider.syncedStructure && layers == collider.syncedLayers)
            return;
        // A collider without its own object can ignore layers, as the body mirrors them. One with
        // its own object compares its game object's layer with the one it was built with.
        const bool sameLayer = layers == collider.syncedLayers || !collider.ownObject ||
                               collider.GetGameObject().GetLayer() == collider.builtLayer;
        if (sameLayer && (structure == collider.syncedStructure ||
                          !NeedsRebuild(collider, controller, physics.FindObject(collider.ownObject))))
        {
            // The change was elsewhere. Remembering the new versions lets the next sync leave at
            // the first test instead of repeating these checks.
            collider.syncedStructure = structure;
            collider.syncedLayers = layers;
            return;
        }
    }
    GameObject& object = collider.GetGameObject();
    const Vector3 scale = transform.GetLossyScale();
    const PhysicsObject* own = physics.FindObject(collider.ownObject);
    if (NeedsRebuild(collider, controller, own))
    {
        // A different kind of object: rebuild it. Pairs change kind with it.
        DetachShape(collider);
        AttachShape(collider);
        // Comes last because exit handlers may do anything, including unregistering this collider;
        // nothing of it is read afterwards. AttachShape has left syncedPose at zero, so the next
        // sync compares in full.
        RemovePairsOf(collider, true);
        return;
    }
    ColliderShape shape = collider.BuildShape(scale);
    bool moved = false;
    if (!SameShape(shape, collider.builtShape))
    {
        // Stored with the centre still in it and before clamping, just as FieldsUnchanged will
        // compute it. Storing the shape after its centre is zeroed below would make a controller
        // with an offset centre look changed at each sync.
        collider.builtShape = shape;
        collider.builtScale = scale;
        // A controller's centre is where its capsule object sits, not part of its shape.
        moved = controller;
        if (controller)
            shape.center = Vector3::Zero();
        physics.SetShapeGeometry(collider.shape, InRange(shape, collider, collider.rangeWarned));
    }
    if (!(collider.material == collider.builtMaterial))
    {
        collider.builtMaterial = collider.material;
        physics.SetShapeMaterial(collider.shape, collider.material);
    }
    if (own == nullptr)
    {
        // Part of a body: the body mirrors pose and layer.
        RememberSync(collider, pose, structure, layers, scale, controller);
        return;
    }

    const int layer = object.GetLayer();
    if (layer != collider.builtLayer)
    {
        collider.builtLayer = layer;
        physics.SetLayer(collider.ownObject, layer);
    }
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    if (moved || position != collider.syncedPosition || rotation != collider.syncedRotation)
    {
        // The unclamped pose is remembered, so an object resting out of range is clamped and
        // written once per movement and not again in each sync.
        collider.syncedPosition = position;
        collider.syncedRotation = rotation;
        if (controller)
        {
            // A character turning on the spot leaves its upright capsule where it was: only a new
            // centre (or a new shape) is written to the physics world.
            const Vector3 center = ControllerCenter(static_cast<CharacterController&>(collider), transform);
            if (moved || center != collider.syncedCenter)
            {
                collider.syncedCenter = center;
                physics.SetPose(collider.ownObject, InRange(center, collider, collider.rangeWarned),
                                Quaternion::Identity());
            }
        }
        else if (own->Motion() == PhysicsMotion::Kinematic)
        {
            physics.MoveKinematic(collider.ownObject, InRange(position, collider, collider.rangeWarned),
                                  rotation);
        }
        else
        {
            physics.SetPose(collider.ownObject, InRange(position, collider, collider.rangeWarned), rotation);
        }
    }
    if (controller)
    {
        const bool detect = static_cast<CharacterController&>(collider).detectCollisions;
        // Asks the physics object itself for its state, so the switch is corrected even if it was
        // changed by something other than this sync.
        if (own->IsEnabled() != detect)
            physics.SetEnabled(collider.ownObject, detect);
    }
    RememberSync(collider, pose, structure, layers, scale, controller);
}

void PhysicsSystem::SyncBody(Rigidbody& body)
{
    const PhysicsObjectId object = body.object;
    if (!object)
        return;
    // Motion comes before the pose at the end, which chooses between moving and placing by the
    // same isKinematic flag; the object has to be of that kind already.
    if (body.isKinematic != body.appliedKinematic)
    {
        body.appliedKinematic = body.isKinematic;
        physics.SetMotion(object, body.isKinematic ? PhysicsMotion::Kinematic : PhysicsMotion::Dynamic);
    }
    if (body.mass != body.appliedMass)
    {
        body.appliedMass = body.mass;
        physics.SetMass(object, body.mass);
    }
    if (body.drag != body.appliedDrag || body.angularDrag != body.appliedAngularDrag)
    {
        body.appliedDrag = body.drag;
        body.appliedAngularDrag = body.angularDrag;
        physics.SetDrag(object, body.drag, body.angularDrag);
    }
    if (body.useGravity != body.appliedGravity)
    {
        body.appliedGravity = body.useGravity;
        physics.SetUseGravity(object, body.useGravity);
    }
    const int layer = body.GetGameObject().GetLayer();
    if (layer != body.appliedLayer)
    {
        body.appliedLayer = layer;
        physics.SetLayer(object, layer);
    }
    const Transform& transform = body.GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    // WriteBack stores the pose it reads from the transform after a step, so a difference here
    // means that something other than the simulation moved the object. Without that, simulated
    // bodies would be placed anew in each sync.
    if (position != body.syncedPosition || rotation != body.syncedRotation)
    {
        body.syncedPosition = position;
        body.syncedRotation = rotation;
        if (body.isKinematic)
        {
            physics.MoveKinematic(object, InRange(position, body, body.rangeWarned), rotation);
        }
        else
        {
            physics.SetPose(object, InRange(position, body, body.rangeWarned), rotation);
        }
    }
}

void PhysicsSystem::SyncTransforms()
{
    for (std::size_t i = 0; i < bodies.size(); ++i)
        SyncBody(*bodies[i]);
    // Most colliders are passed over after a look at their transform's pose version and their own
    // fields, scattered in memory: ask for the next ones early.
    const std::size_t count = colliders.size();
    for (std::size_t i = 0; i < count; ++i)
    {
        // Finding the next transform means reading the next collider. Its memory was asked for one
        // round earlier, which is why colliders are fetched two ahead and transforms one ahead.
        // With five colliders, the round for index 3 fetches just the transform of index 4.
        if (i + 2 < count)
        {
            __builtin_prefetch(colliders[i + 2]);
            __builtin_prefetch(&colliders[i + 2]->syncedPose);
        }
        if (i + 1 < count)
            Transform::PrefetchPoseVersion(colliders[i + 1]->registeredTransform);
        SyncCollider(*colliders[i]);
    }
}

void PhysicsSystem::ControllerMoved(CharacterController& controller, const Vector3* knownCenter)
{
    if (controller.system != this || !controller.ownObject)
        return;
    const Transform& transform = controller.GetTransform();
    const Vector3 position = transform.GetPosition();
    const Quaternion rotation = transform.GetRotation();
    // A caller that has already worked out the capsule's world centre can pass it and spare the
    // calculation. A null pointer means it is computed from the transform.
    const Vector3 center = knownCenter != nullptr ? *knownCenter : ControllerCenter(controller, transform);
    const Vector3 pose = InRange(center, controller, controller.rangeWarned);
    // A capsule that did not move (to the bit) is not written again: writing it would change
    // nothing but mark the world changed under a move that may be under way.
    if (movesUnderWay == 0 && SameBits(position, controller.syncedPosition) &&
        SameBits(rotation, controller.syncedRotation) && SameBits(center, controller.syncedCenter))
    {
        // Matching remembered values are not enough to skip the write, as the object itself may
        // stand elsewhere. Its real position and rotation are compared as well.
        const PhysicsObject* object = physics.FindObject(controller.ownObject);
        Vector3 placed = pose;
        PhysicsWorldRange::Clamp(placed);
        static const Quaternion upright = Quaternion::Identity().Normalized(); // as the pose keeps it
        if (object != nullptr && SameBits(object->Position(), placed) &&
            SameBits(object->Rotation(), upright))
        {
            return;
        }
    }
    // Remembering the pose here makes the next SyncCollider find the capsule in place, so the same
    // movement is not written a second time.
    controller.syncedPosition = position;
    controller.syncedRotation = rotation;
    controller.syncedCenter = center;
    physics.SetPose(controller.ownObject, pose, Quaternion::Identity());
}

void PhysicsSystem::WriteBack()
{
    for (const PhysicsObjectId moved : physics.MovedBodies())
    {
        const PhysicsObject* object = physics.FindObject(moved);
        Component* component = object != nullptr ? object->Owner() : nullptr;
        // Owners are plain components, and a collider can be the owner of its own object. The type
        // has to be checked before the static cast below.
        if (component == nullptr || !component->GetType().IsA(Rigidbody::StaticType()))
            continue;
        auto* body = static_cast<Rigidbody*>(component);
        // Skips an object that its body no longer uses, so the transform follows the body's
        // present object alone.
        if (body->object != moved)
            continue;
        Transform& transform = body->GetTransform();
        transform.SetPositionAndRotation(object->Position(), object->Rotation());
        // What the transform reads back (through its parent) is what the next step compares.
        body->syncedPosition = transform.GetPosition();
        body->syncedRotation = transform.GetRotation();
        // Trigger volumes on the body's own object follow at once.
        GameObject& owner = body->GetGameObject();
        // Covers the components on the body's own object. Colliders on child objects catch up at
        // the next SyncTransforms, which sees the new pose through their transforms.
        for (std::size_t i = 0; i < owner.GetComponentCount(); ++i)
        {
            auto* collider = dynamic_cast<Collider*>(owner.GetComponentAt(i));
            if (collider == nullptr || collider->system != this || !collider->ownObject)
                continue;
            // A controller's capsule stands upright at its own centre, so giving it the body's
            // pose would misplace it.
            if (collider->IsController())
                continue;
            collider->syncedPosition = body->syncedPosition;
            collider->syncedRotation = body->syncedRotation;
            physics.MoveKinematic(collider->ownObject, body->syncedPosition, body->syncedRotation);
        }
    }
}

PhysicsSystem::MoveContextLease::MoveContextLease(PhysicsSystem& system) : owner(system)
{
    // The contexts work as a stack with movesUnderWay as its height. The first lease takes context
    // 0, and a second one taken while the first is held gets context 1 instead of overwriting it.
    // The list holds pointers, so a context stays where it is when the list grows.
    if (owner.movesUnderWay == owner.moveContexts.size())
        owner.moveContexts.push_back(std::make_unique<CapsuleMoveContext>());
    context = owner.moveContexts[owner.movesUnderWay++].get();
}

PhysicsSystem::MoveContextLease::~MoveContextLease()
{
    // The context itself is kept for the next lease. Leases have to end in the reverse order of
    // their start, or a context still in use could be handed out again.
    --owner.movesUnderWay;
}

// --- The step and its callbacks ------------------------------------------------------------------

void PhysicsSystem::BeginFrame()
{
    // Nothing is synced while CollectEvents is running handlers, since a sync can rebuild
    // colliders and raise further exits in the middle of the delivery.
    if (!dispatching)
        SyncTransforms();
}

void PhysicsSystem::Animation()
{
    if (!dispatching)
        SyncTransforms();
}

void PhysicsSystem::FixedStep(float step)
{
    // A step asked for from within a handler is ignored; it would otherwise replace the pair and
    // event lists that are being worked through.
    if (dispatching)
        return;
    // Changes made to components since the last sync go in first, so the step works with current
    // poses and the joints are created between bodies that are already in place.
    SyncTransforms();
    UpdateJoints();
    physics.Step(step);
    // Comes before the events, so handlers find the transforms as this step left them.
    WriteBack();
    CollectEvents();
}

PhysicsSystem::PairState* PhysicsSystem::FindPair(std::int64_t a, std::int64_t b)
{
    // A binary search over the two ids, which relies on pairs being sorted by a and then b. The
    // pointer it leads to holds just until the list changes, so it must not be kept across a
    // handler call.
    auto it = std::lower_bound(pairs.begin(), pairs.end(), std::make_pair(a, b),
                               [](const PairState& p, const auto& key)
                               { return p.a < key.first || (p.a == key.first && p.b < key.second); });
    if (it == pairs.end() || it->a != a || it->b != b)
        return nullptr;
    return &*it;
}

void PhysicsSystem::RemovePairsOf(Collider& collider, bool raiseExits)
{
    // Exits are gathered first and delivered after the loop. A handler may end other pairs or
    // unregister colliders, which would change the list under the iterator.
    std::vector<Event> exits;
    auto it = pairs.begin();
    while (it != pairs.end())
    {
        if (it->first != &collider && it->second != &collider)
        {
            ++it;
            continue;
        }
        // A pair whose enter was not delivered yet disappears silently, so handlers do not hear of
        // an exit without an enter before it.
        if (it->announced && raiseExits)
        {
            Event exit;
            exit.phase = Phase::Exit;
            exit.trigger = it->trigger;
            exit.first = Ref<Collider>(it->first);
            exit.second = Ref<Collider>(it->second);
            exit.a = it->a;
            exit.b = it->b;
            exits.push_back(std::move(exit));
        }
        // Erasing keeps the order of the remaining pairs, which FindPair needs. Swapping in the
        // last one would be quicker but break its search.
        it = pairs.erase(it);
    }
    for (const Event& exit : exits)
        Deliver(exit);
}

void PhysicsSystem::CollectEvents()
{
    physics.CollectContacts(contacts);
    nextPairs.clear();
    for (const ContactPair& contact : contacts)
    {
        const PhysicsShape* shapeA = physics.FindShape(contact.a);
        const PhysicsShape* shapeB = physics.FindShape(contact.b);
        Collider* first = shapeA != nullptr ? shapeA->Owner() : nullptr;
        Collider* second = shapeB != nullptr ? shapeB->Owner() : nullptr;
        if (first == nullptr || second == nullptr || first == second)
            continue;
        // A controller's solid contacts are its move's hits, reported through its hit callback.
        if (!contact.trigger && (first->IsController() || second->IsController()))
            continue;
        PairState pair;
        // The ids serve as the key because both the sort below and the search in FindPair need an
        // order that stays the same from step to step.
        pair.a = contact.idA;
        pair.b = contact.idB;
        pair.first = first;
        pair.second = second;
        pair.trigger = contact.trigger;
        pair.point = contact.point;
        pair.normal = contact.normal;
        pair.impulse = contact.impulse;
        nextPairs.push_back(pair);
    }
    auto less = [](const PairState& x, const PairState& y) { return x.a < y.a || (x.a == y.a && x.b < y.b); };
    // Sorted with the same order as pairs, so the two lists can be compared in one walk.
    std::sort(nextPairs.begin(), nextPairs.end(), less);

    events.clear();
    merged.clear();
    auto add = [&](Phase phase, const PairState& pair)
    {
        Event event;
        event.phase = phase;
        event.trigger = pair.trigger;
        event.first = Ref<Collider>(pair.first);
        event.second = Ref<Collider>(pair.second);
        event.a = pair.a;
        event.b = pair.b;
        event.point = pair.point;
        event.normal = pair.normal;
        event.impulse = phase == Phase::Exit ? 0.0F : pair.impulse;
        events.push_back(std::move(event));
    };
    std::size_t i = 0;
    std::size_t j = 0;
    // Walks both sorted lists and takes the smaller key each time. With announced pairs (1,2) and
    // (1,5) before and (1,5) and (3,4) now, it yields an exit for (1,2), a stay for (1,5) and an
    // enter for (3,4). Since the keys are visited in ascending order, merged comes out sorted.
    while (i < pairs.size() || j < nextPairs.size())
    {
        const PairState* old = i < pairs.size() ? &pairs[i] : nullptr;
        const PairState* now = j < nextPairs.size() ? &nextPairs[j] : nullptr;
        if (now == nullptr || (old != nullptr && less(*old, *now)))
        {
            if (old->announced)
                add(Phase::Exit, *old);
            ++i;
        }
        else if (old == nullptr || less(*now, *old))
        {
            merged.push_back(*now);
            add(Phase::Enter, *now);
            ++j;
        }
        else
        {
            // Contact point, normal and impulse come from the new step; from the old pair just the
            // announced mark is taken over. A pair not announced before gets an enter instead of a
            // stay.
            PairState kept = *now;
            kept.announced = old->announced && old->trigger == now->trigger;
            // A pair that changed kind ends as the old kind and starts again as the new one.
            if (old->trigger != now->trigger && old->announced)
                add(Phase::Exit, *old);
            merged.push_back(kept);
            add(kept.announced ? Phase::Stay : Phase::Enter, kept);
            ++i;
            ++j;
        }
    }
    // The new list has to be in place before the delivery below, because FindPair searches pairs
    // to see whether an event still counts.
    pairs.swap(merged);

    // Handlers may disable colliders (which ends their pairs at once, with exit) or move things;
    // an enter or stay whose pair has gone by the time it comes up is dropped.
    delivering.swap(events);
    // Delivery runs over its own list, which the calls made by handlers leave alone. The flag
    // keeps BeginFrame, Animation and FixedStep from starting new work until the loop is done.
    dispatching = true;
    for (const Event& event : delivering)
    {
        // Exits are delivered without a lookup: their pair has already left the list or continues
        // there as the other kind.
        if (event.phase != Phase::Exit)
        {
            PairState* pair = FindPair(event.a, event.b);
            if (pair == nullptr)
                continue;
            if (event.phase == Phase::Enter)
            {
                if (pair->announced)
                    continue;
                // Set before the call. If the enter handler disables one of the colliders,
                // RemovePairsOf then sees the pair as announced and sends the matching exit.
                pair->announced = true;
            }
        }
        Deliver(event);
    }
    dispatching = false;
    delivering.clear();
}

void PhysicsSystem::Deliver(const Event& event)
{
    // The event holds references, not pointers, as a collider may have been destroyed since the
    // event was made. If one is gone, neither side is told.
    Collider* first = event.first.Get();
    Collider* second = event.second.Get();
    if (first == nullptr || second == nullptr)
        return;
    if (event.trigger)
    {
        DeliverTrigger(event.phase, *first, *second);
        // The first side's handlers may have destroyed either collider, so both are fetched again
        // before the second side is told.
        first = event.first.Get();
        second = event.second.Get();
        if (first == nullptr || second == nullptr)
            return;
        DeliverTrigger(event.phase, *second, *first);
    }
    else
    {
        DeliverContact(event.phase, *first, *second, event.point, event.normal, event.impulse);
        first = event.first.Get();
        second = event.second.Get();
        if (first == nullptr || second == nullptr)
            return;
        // The second side gets the same point and impulse with the normal turned round: where the
        // first hears (0, 1, 0), the second hears (0, -1, 0).
        DeliverContact(event.phase, *second, *first, event.point, -event.normal, event.impulse);
    }
}

void PhysicsSystem::DeliverTrigger(Phase phase, Collider& receiver, Collider& other)
{
    const Ref<Collider> otherRef(other);
    ForEachHandler<ITriggerHandler>(receiver.GetGameObject(), PhaseName(true, static_cast<int>(phase)),
                                    [&](ITriggerHandler& handler)
                                    {
                                        // Resolved anew for each handler, since an earlier one on
                                        // the same object may have destroyed the other collider.
                                        // The remaining handlers then do nothing.
                                        Collider* target = otherRef.Get();
                                        if (target == nullptr)
                                            return;
                                        switch (phase)
                                        {
                                        case Phase::Enter:
                                            handler.OnTriggerEnter(*target);
                                            break;
                                        case Phase::Stay:
                                            handler.OnTriggerStay(*target);
                                            break;
                                        case Phase::Exit:
                                            handler.OnTriggerExit(*target);
                                            break;
                                        }
                                    });
}

void PhysicsSystem::DeliverContact(Phase phase, Collider& receiver, Collider& other, const Vector3& point,
                                   const Vector3& normal, float impulse)
{
    const Ref<Collider> otherRef(other);
    const Ref<Collider> receiverRef(receiver);
    ForEachHandler<IContactHandler>(receiver.GetGameObject(), PhaseName(false, static_cast<int>(phase)),
                                    [&](IContactHandler& handler)
                                    {
                                        // Both sides are needed to fill in the collision, so both
                                        // are resolved again for each handler, not just the other
                                        // collider as with triggers.
                                        Collider* target = otherRef.Get();
                                        Collider* self = receiverRef.Get();
                                        if (target == nullptr || self == nullptr)
                                            return;
                                        Collision collision;
                                        collision.collider = target;
                                        // Null when the other collider belongs to no body; the
                                        // velocity below is then taken as zero.
                                        collision.rigidbody = target->GetAttachedRigidbody();
                                        collision.gameObject = &target->GetGameObject();
                                        collision.thisCollider = self;
                                        collision.point = point;
                                        collision.normal = normal;
                                        collision.impulse = phase == Phase::Exit ? 0.0F : impulse;
                                        const Rigidbody* mine = self->GetAttachedRigidbody();
                                        const Vector3 otherVelocity = collision.rigidbody != nullptr
                                                                          ? collision.rigidbody->GetVelocity()
                                                                          : Vector3::Zero();
                                        const Vector3 ownVelocity =
                                            mine != nullptr ? mine->GetVelocity() : Vector3::Zero();
                                        // The other side's velocity as seen from the receiver.
                                        // With the other at (0, -3, 0) and the receiver at (1, 0,
                                        // 0) it is (-1, -3, 0). The velocities are read when the
                                        // handler is called, so a change made by an earlier
                                        // handler can show in it.
                                        collision.relativeVelocity = otherVelocity - ownVelocity;
                                        switch (phase)
                                        {
                                        case Phase::Enter:
                                            handler.OnCollisionEnter(collision);
                                            break;
                                        case Phase::Stay:
                                            handler.OnCollisionStay(collision);
                                            break;
                                        case Phase::Exit:
                                            handler.OnCollisionExit(collision);
                                            break;
                                        }
                                    });
}

void PhysicsSystem::DispatchControllerHit(CharacterController& controller, const ControllerColliderHit& hit)
{
    // Runs straight from the caller instead of through the event list, so it does not set
    // dispatching and has no enter, stay or exit.
    ForEachHandler<IControllerHitHandler>(
        controller.GetGameObject(), "OnControllerColliderHit",
        [&](IControllerHitHandler& handler) { handler.OnControllerColliderHit(hit); },
        &controller.hitHandlers);
}

} // namespace Engine
