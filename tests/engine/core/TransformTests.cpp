/*
 * Checks how transforms combine position, rotation and scale along the hierarchy, and how parents,
 * siblings and scenes change. The fixture's parent and child are placed so that results can be
 * worked out by hand: the parent's forward is world right, and lengths double. Tests move or
 * reparent these two, or objects of their own, and compare poses within a small tolerance, since
 * rotations leave rounding errors.
 */
#include <gtest/gtest.h>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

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
        child->SetLocalPosition({0, 0, 1});
    }
    Transform* parent = nullptr;
    Transform* child = nullptr;
};

TEST_F(TransformTest, WorldPoseFollowsTheParent)
{
    // (0, 0, 1) scaled by 2 is (0, 0, 2), turned right it is (2, 0, 0), and the parent's position
    // makes it (12, 0, 0).
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), Vector3::Right());
    ExpectNear(child->Right(), Vector3::Back());
    ExpectNear(child->Up(), Vector3::Up());
    ExpectNear(child->GetLossyScale(), {2, 2, 2});
    parent->SetPosition({0, 5, 0}); // the child's cached pose must follow
    ExpectNear(child->GetPosition(), {2, 5, 0});
}

TEST_F(TransformTest, PointAndDirectionConversionsRoundTrip)
{
    const Vector3 point{1, 2, 3};
    ExpectNear(parent->InverseTransformPoint(parent->TransformPoint(point)), point);
    ExpectNear(parent->TransformPoint({0, 0, 1}), {12, 0, 0});
    ExpectNear(parent->TransformDirection(Vector3::Forward()), Vector3::Right()); // no scale
    ExpectNear(parent->TransformVector(Vector3::Forward()), {2, 0, 0});           // with scale
    ExpectNear(parent->InverseTransformDirection(Vector3::Right()), Vector3::Forward());
    ExpectNear(parent->InverseTransformVector({2, 0, 0}), Vector3::Forward());
}

TEST_F(TransformTest, ReparentingKeepsOrDropsTheWorldPose)
{
    Transform* other = &Create("Other")->GetTransform();
    other->SetPosition({0, 0, 100});

    // The world pose stays, so the local position becomes (12, 0, 0) - (0, 0, 100) = (12, 0,
    // -100), which the next reparenting carries over unchanged.
    child->SetParent(other, true);
    ExpectNear(child->GetPosition(), {12, 0, 0});
    ExpectNear(child->Forward(), Vector3::Right());
    ExpectNear(child->GetLossyScale(), {2, 2, 2});

    child->SetParent(parent, false); // keeps the local pose instead
    ExpectNear(child->GetLocalPosition(), {12, 0, -100});
    child->SetParent(nullptr, true);
    EXPECT_EQ(child->GetParent(), nullptr);
    EXPECT_EQ(child->GetGameObject().GetScene(), parent->GetGameObject().GetScene());
}

TEST_F(TransformTest, CyclesAreRefused)
{
    // The parent is already above the child, so accepting this would close a loop; a refusal
    // returns false, logs an error and leaves the parent link alone.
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
    // The children go from Child, Second, Third to Third, Child, Second; moving Second to index 0
    // then gives Second, Third, Child.
    third->SetAsFirstSibling();
    EXPECT_EQ(parent->GetChild(0), third);
    EXPECT_EQ(parent->GetChild(1), child);
    second->SetSiblingIndex(0);
    EXPECT_EQ(parent->GetChild(0), second);
    // Find takes a path of names separated by slashes, relative to the transform it is called on.
    EXPECT_EQ(parent->Find("Third/Leaf")->GetGameObject().GetName(), "Leaf");
    EXPECT_EQ(parent->Find("Missing"), nullptr);
    EXPECT_TRUE(parent->Find("Third/Leaf")->IsChildOf(*parent));
    EXPECT_EQ(&parent->Find("Third/Leaf")->GetRoot(), parent);

    // Roots keep their order in the scene too.
    Transform* root = &Create("LateRoot")->GetTransform();
    root->SetAsFirstSibling();
    EXPECT_EQ(root->GetSiblingIndex(), 0u);
    // LateRoot took index 0 and pushed Parent from 0 to 1.
    EXPECT_EQ(parent->GetSiblingIndex(), 1u);
}

TEST_F(TransformTest, MovementHelpers)
{
    Transform* mover = &Create("Mover")->GetTransform();
    mover->SetRotation(Quaternion::Euler(0, 90, 0));
    mover->Translate({0, 0, 1}); // along its own forward, which is world right
    ExpectNear(mover->GetPosition(), {1, 0, 0});
    mover->Translate({0, 0, 1}, Space::World);
    ExpectNear(mover->GetPosition(), {1, 0, 1});
    // From (1, 0, 1) to (1, 0, 5) is straight along world forward.
    mover->LookAt(Vector3{1, 0, 5});
    ExpectNear(mover->Forward(), Vector3::Forward());
    // A quarter turn about the up axis through the origin takes (1, 0, 1) to (1, 0, -1) and turns
    // the facing with it.
    mover->RotateAround(Vector3::Zero(), Vector3::Up(), 90);
    ExpectNear(mover->GetPosition(), {1, 0, -1});
    ExpectNear(mover->Forward(), Vector3::Right());
    mover->SetForward(Vector3::Zero()); // nothing to look along: unchanged
    ExpectNear(mover->Forward(), Vector3::Right());
    // Cleared first, because the moves above may have set the flag and would hide whether Rotate
    // sets it.
    mover->SetHasChanged(false);
    mover->Rotate({0, 90, 0});
    EXPECT_TRUE(mover->HasChanged());
    ExpectNear(mover->Forward(), Vector3::Back());
}

TEST_F(TransformTest, AZeroScaleParentDoesNotBreakReparenting)
{
    parent->SetLocalScale({0, 0, 0});
    Transform* loose = &Create("Loose")->GetTransform();
    loose->SetPosition({1, 2, 3});
    // Keeping the world pose means dividing by the parent's scale, here 0; the reparenting must
    // still succeed and leave finite numbers.
    EXPECT_TRUE(loose->SetParent(parent, true));
    EXPECT_TRUE(std::isfinite(loose->GetLocalScale().x));
    EXPECT_TRUE(std::isfinite(loose->GetLocalPosition().x));
}

TEST_F(TransformTest, MovingUnderAParentOfAnotherSceneMovesTheSubtree)
{
    Scene* other = GetWorld().GetSceneManager().CreateScene("Other");
    GameObject* anchor = GetWorld().CreateGameObjectInScene("Anchor", other);
    // Only the parent is reparented; the child follows into the other scene as part of its
    // subtree.
    parent->SetParent(&anchor->GetTransform());
    EXPECT_EQ(child->GetGameObject().GetScene(), other);
    GameObject* templ = GetWorld().CreateTemplate("Template");
    EXPECT_FALSE(parent->SetParent(&templ->GetTransform())) << "scene objects never go under a template";
}

} // namespace
} // namespace Engine::Testing
