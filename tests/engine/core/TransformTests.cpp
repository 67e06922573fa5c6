/*
 * Checks the transform hierarchy: world poses derived from a chain of parents, conversion between
 * spaces, reparenting, sibling order, movement calls and change tracking. Expected values are
 * mostly vectors worked out by hand; for writes mixed with reads they come from a second chain
 * built from the same local poses. The numbers rest on left-handed axes, where a yaw of 90 degrees
 * takes (x, z) to (z, -x), so forward becomes right. The last two tests follow the pose version
 * and the changed flag, which show that a transform or something above it has moved.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

// Allows 1e-4 per comparison because composed rotations and scales leave rounding errors. A
// mismatch is recorded and the test goes on, so one run can show several wrong values.
void ExpectNear(const Vector3& actual, const Vector3& expected)
{
    EXPECT_TRUE(Vector3::Approximately(actual, expected, 1e-4f))
        << "(" << actual.x << ", " << actual.y << ", " << actual.z << ") vs (" << expected.x << ", "
        << expected.y << ", " << expected.z << ")";
}

class TransformTest : public WorldFixture
{
protected:
    // parent at (10, 0, 0), turned 90 degrees to the right, scale 2; child one unit forward of it.
    void SetUp() override
    {
        WorldFixture::SetUp();
        parent = &Create("Parent")->GetTransform();
        parent->SetPosition({10, 0, 0});
        parent->SetRotation(Quaternion::Euler(0, 90, 0));
        parent->SetLocalScale({2, 2, 2});
        child = &Create("Child", parent)->GetTransform();
        // The offset is scaled, turned, then moved: (0, 0, 1) becomes (0, 0, 2), then (2, 0, 0),
        // and the child ends at (12, 0, 0) in the world.
        child->SetLocalPosition({0, 0, 1});
    }
    // Plain pointers to transforms that belong to game objects of the world; nothing here frees
    // them.
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPoseFollowsTheParent)
{
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), Vector3::Right());
    ExpectNear(child->Right(), Vector3::Back());
    ExpectNear(child->Up(), Vector3::Up());
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    parent->SetPosition({0, 5, 0}); // the child's cached pose must follow
    // The pose was already read above, so a stale cached value would show here as (12, 0, 0). The
    // offset from the parent is still (2, 0, 0).
    ExpectNear(child->GetPosition(), {2, 5, 0});
}

TEST_F(TransformTest, PointAndDirectionConversionsRoundTrip)
{
    const Vector3 point{1, 2, 3};
    // On the way out (1, 2, 3) is scaled to (2, 4, 6), turned to (6, 4, -2) and moved to (16, 4,
    // -2); the inverse has to undo these steps in the opposite order.
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint(point)), point);
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->TransformDirection(Vector3::Forward()), Vector3::Right()); // no scale
    ExpectNear(parent->TransformVector(Vector3::Forward()), {2, 0, 0});           // with scale
    ExpectNear(parent->InverseTransformDirection(Vector3::Right()), Vector3::Forward());
    // Turning back gives (0, 0, 2), and dividing by the scale gives (0, 0, 1).
    ExpectNear(parent->InverseTransformVector({2, 0, 0}), Vector3::Forward());
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose)
{
    Transform* other = &Create("Other")->GetTransform();
    other->SetPosition({0, 0, 100});

    // Keeping the world pose means new local values: under an unturned parent at (0, 0, 100) the
    // local position becomes (12, 0, -100), and the old parent's turn and scale pass into the
    // child's own.
    child->SetParent(other, true);
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), Vector3::Right());
    ExpectNear(child->GetLossyScale(), {2, 2, 2});

    child->SetParent(parent, false); // keeps the local pose instead
    // These are the local values computed by the first move, carried over as they are. The world
    // position jumps instead, to (-190, 0, -24).
    ExpectNear(child->GetLocalPosition(), {12, 0, -100});
    // A null parent makes the child a root, and it stays in the scene it was in.
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetGameObject().GetScene(), parent->GetGameObject().GetScene());
}

TEST_F(TransformTest, CyclesAreRefused)
{
    // The child is a descendant of the parent, so accepting it would close a loop that a walk up
    // the tree could not leave. A refusal returns false, logs an error and leaves the old parent
    // in place.
    EXPECT_FALSE(parent->SetParent(child));
    EXPECT_FALSE(parent->SetParent(parent));
    EXPECT_EQ(parent->GetParent(), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "cannot become a child of itself"));
}

TEST_F(TransformTest, SiblingOrderFindAndChildren)
{
    Transform* second = &Create("Second", parent)->GetTransform();
    Transform* third = &Create("Third", parent)->GetTransform();
    Create("Leaf", third);
    EXPECT_EQ(child->GetSiblingIndex(), 0u);
    // Moving one sibling shifts the others but keeps their relative order: third, child, second
    // after this call, then second, third, child after the next move.
    third->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(parent->GetChild(1), child);
    second->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), second);
    EXPECT_EQ(parent->Find("Third/Leaf")->GetGameObject().GetName(), "Leaf");
    EXPECT_EQ(parent->Find("Missing"), nullptr);
    EXPECT_TRUE(parent->Find("Third/Leaf")->IsChildOf(*parent));
    // The root is the topmost transform of the chain, not the direct parent.
    EXPECT_EQ(&parent->Find("Third/Leaf")->GetRoot(), parent);

    // Roots keep their order in the scene too.
    Transform* root = &Create("LateRoot")->GetTransform();
    root->SetAsFirstSibling();
    EXPECT_EQ(root->GetSiblingIndex(), 0u);
    EXPECT_EQ(parent->GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, MovementHelpers)
{
    Transform* mover = &Create("Mover")->GetTransform();
    mover->SetRotation(Quaternion::Euler(0, 90, 0));
    mover->Translate({0, 0, 1}); // along its own forward, which is world right
    ExpectNear(mover->GetPosition(), {1, 0, 0});
    // World space ignores the mover's turn, so (0, 0, 1) is added as it stands.
    mover->Translate({0, 0, 1}, Space::World);
    ExpectNear(mover->GetPosition(), {1, 0, 1});
    mover->LookAt(Vector3{1, 0, 5});
    ExpectNear(mover->Forward(), Vector3::Forward());
    // Both the position and the facing turn about the origin: (1, 0, 1) becomes (1, 0, -1), and
    // forward becomes right.
    mover->RotateAround(Vector3::Zero(), Vector3::Up(), 90);
    ExpectNear(mover->GetPosition(), {1, 0, -1});
    ExpectNear(mover->Forward(), Vector3::Right());
    mover->SetForward(Vector3::Zero()); // nothing to look along: unchanged
    ExpectNear(mover->Forward(), Vector3::Right());
    // Clears what the earlier moves left behind, so the flag checked below can only come from the
    // rotation.
    mover->SetHasChanged(false);
    mover->Rotate({0, 90, 0});
    EXPECT_TRUE(mover->HasChanged());
    ExpectNear(mover->Forward(), Vector3::Back());
}

TEST_F(TransformTest, AZeroScaleParentDoesNotBreakReparenting)
{
    // No local pose under a zero scale can reproduce the world position (1, 2, 3), so the test
    // asks only that the move succeeds and that the checked values are finite rather than the
    // result of a division by zero.
    parent->SetLocalScale({0, 0, 0});
    Transform* loose = &Create("Loose")->GetTransform();
    loose->SetPosition({1, 2, 3});
    EXPECT_TRUE(loose->SetParent(parent, true));
    EXPECT_TRUE(std::isfinite(loose->GetLocalScale().x));
    EXPECT_TRUE(std::isfinite(loose->GetLocalPosition().x));
}

TEST_F(TransformTest, MovingUnderAParentOfAnotherSceneMovesTheSubtree)
{
    Scene* other = GetWorld().GetSceneManager().CreateScene("Other");
    GameObject* anchor = GetWorld().CreateGameObjectInScene("Anchor", other);
    parent->SetParent(&anchor->GetTransform());
    // Only the parent was moved, yet the child's scene changes with it.
    EXPECT_EQ(child->GetGameObject().GetScene(), other);
    GameObject* templ = GetWorld().CreateTemplate("Template");
    EXPECT_FALSE(parent->SetParent(&templ->GetTransform())) << "scene objects never go under a template";
}

// World values read below a chain after changes anywhere in it, in any order and with or without
// reads in between, are those of the same chain built afresh; the pose version of the lowest
// transform moves with every change at or above it since it was read and stays while it is only
// read; and a
// cleared changed flag is set again by the next change above, even one that comes before any read.
TEST_F(TransformTest, ChangesAboveReachEveryTransformBelowHoweverTheyInterleaveWithReads)
{
    Transform* root = &Create("Root")->GetTransform();
    Transform* mid = &Create("Mid", root)->GetTransform();
    Transform* leaf = &Create("Leaf", mid)->GetTransform();
    Transform* side = &Create("Side")->GetTransform();
    side->SetPosition({-3, 1, 2});

    // The leaf's world values as a chain made now with the same local poses computes them.
    auto expectAsFresh = [&]
    {
        std::vector<const Transform*> chain;
        // Walks up from the leaf and inserts at the front, so the list runs from the top down and
        // each copy can be created under the one before it.
        for (const Transform* t = leaf; t != nullptr; t = t->GetParent())
            chain.insert(chain.begin(), t);
        Transform* copy = nullptr;
        GameObject* top = nullptr;
        for (const Transform* t : chain)
        {
            GameObject* made = Create("Copy", copy);
            // Keeps the first copy, the top of the new chain, so that destroying it at the end
            // removes the whole chain and repeated calls leave nothing behind.
            top = top != nullptr ? top : made;
            copy = &made->GetTransform();
            // Only local values are copied. The new chain has to compute its own world values and
            // cannot take over a stale one from the original.
            copy->SetLocalPose(t->GetLocalPosition(), t->GetLocalRotation(), t->GetLocalScale());
        }
        ExpectNear(leaf->GetPosition(), copy->GetPosition());
        ExpectNear(leaf->Forward(), copy->Forward());
        ExpectNear(leaf->Up(), copy->Up());
        ExpectNear(leaf->GetLossyScale(), copy->GetLossyScale());
        ExpectNear(leaf->InverseTransformPoint({1, 2, 3}), copy->InverseTransformPoint({1, 2, 3}));
        GetWorld().DestroyImmediate(top);
    };

    struct Change
    {
        const char* what;
        std::function<void()> make;
        bool moves; // the leaf's world pose or scale may change
    };
    // The steps run in order and build on each other: the leaf hangs under side for the two steps
    // after its move there, until it returns to the middle.
    const std::vector<Change> changes = {
        {"the root moved",
         [&] {
             root->SetPosition({1, 2, 3});
         },
         true},
        {"only read", [&] { (void)leaf->GetPosition(); }, false},
        {"the middle turned", [&] { mid->SetLocalRotation(Quaternion::Euler(0, 30, 0)); }, true},
        {"the root moved twice, the leaf moved, the middle scaled, with no read in between",
         [&]
         {
             root->SetPosition({4, 0, 0});
             root->SetPosition({5, 0, 1});
             leaf->SetLocalPosition({0, 0, 2});
             mid->SetLocalScale({1, 2, 1});
         },
         true},
        {"the middle read, then the root turned",
         [&]
         {
             (void)mid->GetPosition();
             root->SetRotation(Quaternion::Euler(10, 0, 0));
         },
         true},
        {"the leaf read, then the root scaled",
         [&]
         {
             (void)leaf->GetRotation();
             root->SetLocalScale({2, 2, 2});
         },
         true},
        {"the leaf moved under another parent, keeping its world pose", [&] { leaf->SetParent(side, true); },
         true},
        {"the new parent moved",
         [&] {
             side->SetPosition({0, -1, 0});
         },
         true},
        {"the old parent moved",
         [&] {
             // The leaf is under side at this point, so its former parent's move must leave its
             // version alone.
             mid->SetLocalPosition({9, 9, 9});
         },
         false},
        {"back under the middle, keeping its local pose", [&] { leaf->SetParent(mid, false); }, true},
    };
    // Reads the leaf before the first step, so the first version is taken from an up-to-date pose.
    expectAsFresh();
    for (const Change& change : changes)
    {
        SCOPED_TRACE(change.what);
        const std::uint64_t version = leaf->PoseVersion();
        change.make();
        if (change.moves)
        {
            EXPECT_NE(leaf->PoseVersion(), version);
        }
        else
        {
            EXPECT_EQ(leaf->PoseVersion(), version);
        }
        expectAsFresh();
        // Taken after a full comparison, which has read the leaf; a second comparison must not
        // move it.
        const std::uint64_t read = leaf->PoseVersion();
        expectAsFresh();
        EXPECT_EQ(leaf->PoseVersion(), read) << "reading changes nothing";
    }

    // Changed flags cleared after a change above and before any read are set again by the next.
    root->SetPosition({0, 0, 0});
    // The leaf has not been read since the root moved, so its cached pose may still be out of
    // date. Marking that skipped transforms already out of date would miss the next move and leave
    // these flags clear.
    leaf->SetHasChanged(false);
    mid->SetHasChanged(false);
    root->SetPosition({1, 0, 0});
    EXPECT_TRUE(mid->HasChanged());
    EXPECT_TRUE(leaf->HasChanged());
    leaf->SetHasChanged(false);
    mid->SetLocalPosition({0, 1, 0});
    EXPECT_TRUE(leaf->HasChanged());
    expectAsFresh();
}

// Writing the local values a transform already has (to the last bit) changes nothing: no pose
// version moves below it and its changed flag stays clear. Any other bits are a change, even 0
// written over -0.
TEST_F(TransformTest, WritingTheValuesATransformAlreadyHasIsNoChange)
{
    // This transform is never written to, so a new version or a raised flag on it comes from the
    // child above.
    Transform* below = &Create("Below", child)->GetTransform();
    // Gives the child the exact values that the first five steps write again.
    child->SetLocalPose({0, 0, 1}, Quaternion::Identity(), {1, 1, 1});
    struct Write
    {
        const char* what;
        std::function<void()> write;
        bool changes;
    };
    const std::vector<Write> writes = {
        {"position",
         [&] {
             child->SetLocalPosition({0, 0, 1});
         },
         false},
        {"rotation", [&] { child->SetLocalRotation(Quaternion::Identity()); }, false},
        {"scale",
         [&] {
             child->SetLocalScale({1, 1, 1});
         },
         false},
        {"position and rotation",
         [&] {
             child->SetLocalPositionAndRotation({0, 0, 1}, Quaternion::Identity());
         },
         false},
        {"whole pose",
         [&] {
             child->SetLocalPose({0, 0, 1}, Quaternion::Identity(), {1, 1, 1});
         },
         false},
        {"a new position",
         [&] {
             child->SetLocalPosition({0, 0, 2});
         },
         true},
        {"-0 over 0",
         [&] {
             // 0 and -0 are equal under ==, so only a comparison of bits tells them apart. The z
             // of 2 repeats the step before, leaving the sign of x as the sole difference.
             child->SetLocalPosition({-0.0F, 0, 2});
         },
         true},
        {"a new scale",
         [&] {
             child->SetLocalScale({1, 2, 1});
         },
         true},
    };
    for (const Write& write : writes)
    {
        SCOPED_TRACE(write.what);
        (void)below->GetPosition();
        // The read before this settles the previous step, and the flags are cleared before the
        // write, so what is checked afterwards belongs to this step alone.
        const std::uint64_t version = below->PoseVersion();
        child->SetHasChanged(false);
        below->SetHasChanged(false);
        write.write();
        EXPECT_EQ(below->PoseVersion() != version, write.changes);
        EXPECT_EQ(child->HasChanged(), write.changes);
        EXPECT_EQ(below->HasChanged(), write.changes);
    }
    ExpectNear(below->GetPosition(), child->TransformPoint(below->GetLocalPosition()));
}

} // namespace
} // namespace Engine::Testing
