/*
 * Checks that syncing keeps the physics world equal to the collider components, also when a sync
 * passes over colliders that did not change. One test walks through a table of changes: it syncs,
 * copies what the world holds into comparable values, then rebuilds the colliders by disabling and
 * enabling them and expects the same values. The world's revision number shows whether a sync
 * wrote anything. The other test disables, destroys and creates colliders between steps and looks
 * for them with a collider count and rays from above.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "engine/physics/PhysicsWorld.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// What the physics world holds for one collider.
struct Mirrored
{
    // These are copies, not pointers into the world, so values read before a change can still be
    // compared after the shape has been rebuilt.
    Vector3 position;
    Quaternion rotation;
    ColliderShape geometry;
    PhysicsMaterial material;
    int layer = 0;
    bool trigger = false;
    bool enabled = false;
    // Compared so that a collider filed under another group or motion fails even when its pose and
    // shape match.
    std::int64_t group = 0;
    PhysicsMotion motion = PhysicsMotion::Static;

    bool operator==(const Mirrored& o) const
    {
        // Radius and height are compared without a tolerance, since a sync and a rebuild from the
        // same component are expected to give the same numbers. The geometry fields count whatever
        // the shape's type, so a stale radius on a box would show too.
        return position == o.position && rotation == o.rotation && geometry.type == o.geometry.type &&
               geometry.center == o.geometry.center && geometry.halfExtents == o.geometry.halfExtents &&
               geometry.radius == o.geometry.radius && geometry.height == o.geometry.height &&
               geometry.direction == o.geometry.direction && material == o.material && layer == o.layer &&
               trigger == o.trigger && enabled == o.enabled && group == o.group && motion == o.motion;
    }
};

// GoogleTest prints both sides of a failed comparison through this, and finds it because it stands
// in the namespace of Mirrored. Friction stands in for the whole material.
std::ostream& operator<<(std::ostream& out, const Mirrored& m)
{
    return out << "at (" << m.position.x << ", " << m.position.y << ", " << m.position.z << ") turned ("
               << m.rotation.x << ", " << m.rotation.y << ", " << m.rotation.z << ", " << m.rotation.w
               << ") centre (" << m.geometry.center.x << ", " << m.geometry.center.y << ", "
               << m.geometry.center.z << ") extents (" << m.geometry.halfExtents.x << ", "
               << m.geometry.halfExtents.y << ", " << m.geometry.halfExtents.z << ") radius "
               << m.geometry.radius << " height " << m.geometry.height << " friction " << m.material.friction
               << " layer " << m.layer << " trigger " << m.trigger << " enabled " << m.enabled << " group "
               << m.group << " motion " << static_cast<int>(m.motion);
}

class ColliderSyncTest : public PhysicsFixture
{
protected:
    Mirrored Read(const Collider& collider)
    {
        // The shape is looked up by the collider's present id on each call, as disabling and
        // enabling may leave the collider with another one.
        const PhysicsShape* shape = System().GetPhysicsWorld().FindShape(collider.GetPhysicsShape());
        // EXPECT and not ASSERT, which would need a function returning void. A collider without a
        // shape fails here under its object's name and yields default values, so the remaining
        // colliders are still read.
        EXPECT_NE(shape, nullptr) << collider.GetGameObject().GetName();
        if (shape == nullptr)
            return {};
        const PhysicsObject& body = shape->Body();
        return {body.Position(),  body.Rotation(),  shape->Geometry(), shape->Material(), body.Layer(),
                body.IsTrigger(), body.IsEnabled(), body.Group(),      body.Motion()};
    }
};

// Colliders whose transform, fields and layer did not change since their last sync are passed
// over by the next ones. Whatever changed (the object or anything above it moving, turning or
// scaling, a field, the trigger flag, the material, the layer, the parent, a body appearing or
// leaving above it, a controller's detection), a sync leaves the physics world exactly as
// building every collider afresh from its component does, and a sync with nothing changed
// writes nothing at all.
TEST_F(ColliderSyncTest, ASyncMirrorsEveryChangeAsAFreshBuildDoesAndWritesNothingWhenNothingChanged)
{
    Ground();
    // Base carries Arm, and Arm carries Crate and Ball: a change to Base or Arm must reach both
    // colliders, though nothing on their own objects was written.
    GameObject* base = Create("Base");
    base->GetTransform().SetPosition({2, 0, 0});
    GameObject* arm = Create("Arm", &base->GetTransform());
    arm->GetTransform().SetLocalPosition({0, 1, 0});
    GameObject* crateObject = Create("Crate", &arm->GetTransform());
    crateObject->GetTransform().SetLocalPosition({1, 0, 0});
    auto* crate = crateObject->AddComponent<BoxCollider>();
    crate->size = {1, 2, 1};
    GameObject* ballObject = Create("Ball", &arm->GetTransform());
    auto* ball = ballObject->AddComponent<SphereCollider>();
    ball->center = {0, 0.5F, 0};
    // The pole has no parent, so the rows about the hierarchy leave it alone.
    GameObject* poleObject = Create("Pole");
    poleObject->GetTransform().SetPosition({-4, 0, 0});
    auto* pole = poleObject->AddComponent<CapsuleCollider>();
    pole->height = 3;
    GameObject* cart = Create("Cart");
    cart->GetTransform().SetPosition({0, 0, 6});
    cart->AddComponent<Rigidbody>()->SetKinematic(true);
    // The zone hangs below a body on Cart, so moving Cart has to reach a trigger that was not
    // touched itself.
    GameObject* zoneObject = Create("Zone", &cart->GetTransform());
    auto* zone = zoneObject->AddComponent<BoxCollider>();
    zone->SetTrigger(true);
    CharacterController* walker = ControllerAt("Walker", {0, 0, -5});
    // A later parent for the crate, with its own place and a turn of 45 degrees, so that the crate
    // ends up somewhere else once it hangs there.
    GameObject* elsewhere = Create("Elsewhere");
    elsewhere->GetTransform().SetPosition({0, 3, -8});
    elsewhere->GetTransform().SetRotation(Quaternion::Euler(0, 45, 0));

    // The order ties the lists together: index i means the same collider here and in the values
    // read before the change, after the sync and after the rebuild.
    const std::vector<Collider*> colliders = {crate, ball, pole, zone, walker};
    auto readAll = [&]
    {
        std::vector<Mirrored> out;
        for (Collider* collider : colliders)
            out.push_back(Read(*collider));
        return out;
    };
    // Brings the world up to date with the setup above; otherwise the first row, which changes
    // nothing, would find the setup's writes still to do.
    System().SyncTransforms();

    struct Change
    {
        const char* what;
        std::function<void()> make;
        // An empty list asks for more: all mirrors must then stay as they were. With a non-empty
        // list, colliders left out are held just to the fresh build, not to their former state.
        std::vector<Collider*> changed; // those whose mirror must differ afterwards
    };
    // The rows build on each other, as nothing is undone between them. A body added to Elsewhere
    // concerns the crate just because an earlier row hung the crate there, and the row destroying
    // that body needs the one that added it. Moving or dropping a row can therefore break later
    // ones.
    const std::vector<Change> changes = {
        {"nothing", [] {}, {}},
        {"the object moved",
         [&] {
             // Ball shares the parent but not this transform, so the crate alone is listed.
             crateObject->GetTransform().SetLocalPosition({1.5F, 0, 0});
         },
         {crate}},
        {"a parent moved",
         [&] {
             arm->GetTransform().SetLocalPosition({0, 2, 0});
         },
         {crate, ball}},
        {"a grandparent turned",
         [&] { base->GetTransform().SetRotation(Quaternion::Euler(0, 30, 0)); },
         {crate, ball}},
        {"the object's scale changed",
         [&] {
             crateObject->GetTransform().SetLocalScale({2, 1, 1});
         },
         {crate}},
        {"a parent's scale changed",
         [&] {
             arm->GetTransform().SetLocalScale({1, 3, 1});
         },
         {crate, ball}},
        {"a box's size",
         [&] {
             // Assigned directly, with no call that could announce it, so the sync has to find the
             // new size by itself.
             crate->size = {1, 1, 1};
         },
         {crate}},
        {"a sphere's radius", [&] { ball->radius = 0.25F; }, {ball}},
        {"a capsule's direction", [&] { pole->direction = 0; }, {pole}},
        {"a controller's centre",
         [&] {
             walker->center = {0, 1.5F, 0};
         },
         {walker}},
        {"a controller's radius", [&] { walker->radius = 0.3F; }, {walker}},
        {"a material", [&] { ball->material.friction = 0.1F; }, {ball}},
        {"the trigger flag, written directly", [&] { crate->isTrigger = true; }, {crate}},
        {"the trigger flag back", [&] { crate->isTrigger = false; }, {crate}},
        {"the layer", [&] { poleObject->SetLayer(5); }, {pole}},
        {"the parent",
         [&] { crateObject->GetTransform().SetParent(&elsewhere->GetTransform(), false); },
         {crate}},
        {"a body above the trigger moved",
         [&] {
             cart->GetTransform().SetPosition({1, 0, 6});
         },
         {zone}},
        {"a body added above", [&] { elsewhere->AddComponent<Rigidbody>()->SetKinematic(true); }, {crate}},
        {"that body destroyed",
         [&] { GetWorld().DestroyImmediate(elsewhere->GetComponent<Rigidbody>()); },
         {crate}},
        {"an unrelated component added", [&] { Create("Unrelated")->AddComponent<Rigidbody>(); }, {}},
        {"detection turned off", [&] { walker->detectCollisions = false; }, {walker}},
        {"detection turned on", [&] { walker->detectCollisions = true; }, {walker}},
        {"the controller moved",
         [&] {
             // The next row turns the walker instead and lists nothing, because a controller's
             // capsule does not follow the turn.
             walker->GetTransform().SetPosition({0, 0, -4});
         },
         {walker}},
        {"the controller turned",
         [&] { walker->GetTransform().SetRotation(Quaternion::Euler(0, 90, 0)); },
         {}},
    };
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        const std::vector<Mirrored> before = readAll();
        change.make();
        // Taken after the change and before the sync, so whatever the change wrote to the world by
        // itself is not counted against the sync.
        const std::uint64_t revision = System().GetPhysicsWorld().Revision();
        System().SyncTransforms();
        const std::vector<Mirrored> synced = readAll();
        // Three rows list nothing, yet the revision is checked for the first alone: adding a body
        // elsewhere or turning the controller may give the sync something to write, as long as the
        // mirrors stay equal.
        if (change.changed.empty())
        {
            EXPECT_EQ(synced, before);
            if (std::string(change.what) == "nothing")
            {
                EXPECT_EQ(System().GetPhysicsWorld().Revision(), revision) << "a sync with nothing to do";
            }
        }
        // A second sync finds nothing more to do.
        const std::uint64_t afterSync = System().GetPhysicsWorld().Revision();
        System().SyncTransforms();
        EXPECT_EQ(System().GetPhysicsWorld().Revision(), afterSync);

        for (Collider* collider : colliders)
        {
            // Disabling and enabling makes the collider build its shape anew from the component.
            // This comes after the synced values were read, and no sync follows before the next
            // read, so the fresh values come from the rebuild alone.
            collider->SetEnabled(false);
            collider->SetEnabled(true);
        }
        const std::vector<Mirrored> fresh = readAll();
        for (std::size_t i = 0; i < colliders.size(); ++i)
        {
            const std::string name = colliders[i]->GetGameObject().GetName();
            EXPECT_EQ(synced[i], fresh[i]) << name;
            const bool changed =
                std::find(change.changed.begin(), change.changed.end(), colliders[i]) != change.changed.end();
            if (changed)
            {
                // Without this a row could pass although neither the sync nor the rebuild took up
                // the change, since two equally stale values are equal.
                EXPECT_FALSE(fresh[i] == before[i]) << name << " should have changed";
            }
        }
    }
}

// A collider passed over by syncs is left out once disabled, and picked up as it is now when
// enabled again; destroyed and new colliders between syncs are gone and found.
TEST_F(ColliderSyncTest, DisabledDestroyedAndNewCollidersBetweenSyncs)
{
    Ground();
    GameObject* a = BoxAt("A", {0, 1, 0}, {1, 1, 1});
    GameObject* b = BoxAt("B", {3, 1, 0}, {1, 1, 1});
    auto* boxA = a->GetComponent<BoxCollider>();
    // The collider met straight down from high above x, and where.
    auto topAt = [&](float x, float& y) -> Collider*
    {
        RaycastHit hit;
        // The ray runs from y 10 down to -10, which takes in the ground. On a miss y keeps its
        // former value, so the height means something just after a hit.
        if (!System().GetPhysicsWorld().Raycast({x, 10, 0}, Vector3::Down(), hit, 20.0F))
            return nullptr;
        y = hit.point.y;
        return hit.collider;
    };
    float y = 0.0F;
    Step(2);
    // The later counts are relative to this one, so the test need not know how many colliders the
    // ground adds.
    const std::size_t count = System().ColliderCount();

    boxA->SetEnabled(false);
    // Moved while disabled, from y 1 to 4: the new top is 4.5, where a shape kept from before
    // would be met at 1.5.
    a->GetTransform().SetPosition({0, 4, 0});
    Step(1);
    EXPECT_EQ(System().ColliderCount(), count - 1);
    EXPECT_NE(topAt(0, y), boxA);
    boxA->SetEnabled(true);
    Step(1);
    EXPECT_EQ(topAt(0, y), boxA);
    EXPECT_NEAR(y, 4.5F, 1e-4F);

    GetWorld().DestroyImmediate(b);
    Step(1);
    // A is back and B is gone, which makes one less than at the start.
    EXPECT_EQ(System().ColliderCount(), count - 1);
    EXPECT_NE(topAt(3, y), nullptr);
    EXPECT_NEAR(y, 0.0F, 1e-4F) << "only the ground is left there";

    // It takes B's column but stands one higher, so a top of 2.5 tells it from a leftover of B at
    // 1.5.
    GameObject* c = BoxAt("C", {3, 2, 0}, {1, 1, 1});
    Step(1);
    EXPECT_EQ(System().ColliderCount(), count);
    EXPECT_EQ(topAt(3, y), c->GetComponent<Collider>());
    EXPECT_NEAR(y, 2.5F, 1e-4F);
}

} // namespace
} // namespace Engine::Testing
