/*
 * Checks object identity and lifetime as seen through Ref, which reads empty once its target is
 * destroyed instead of dangling. Objects come from the fixture's world and go by one of three
 * routes: Destroy, which waits for the end of the frame, Destroy with a delay in game time, and
 * DestroyImmediate. Tests take their refs before destroying, step the clock where the route needs
 * it, and then read the refs, not the raw pointers.
 */
#include <gtest/gtest.h>

#include <unordered_set>

#include "engine/scene/Ref.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class Plain : public Component
{
    ENGINE_COMPONENT(Plain, Component)
};

using ObjectRefTest = WorldFixture;

TEST_F(ObjectRefTest, InstanceIdsAreUniqueAndNeverReused)
{
    GameObject* first = Create("first");
    const auto firstId = first->GetInstanceId();
    GetWorld().DestroyImmediate(first);
    GameObject* second = Create("second");
    EXPECT_NE(second->GetInstanceId(), firstId);
    EXPECT_NE(second->GetTransform().GetInstanceId(), second->GetInstanceId());
}

TEST_F(ObjectRefTest, RefsReadEmptyOnceTheObjectIsDestroyedAtTheEndOfTheFrame)
{
    GameObject* object = Create("target");
    Plain* component = object->AddComponent<Plain>();
    Ref<GameObject> objectRef(object);
    Ref<Plain> componentRef(component);
    Ref<Transform> transformRef(&object->GetTransform());
    Ref<Component> baseRef = componentRef; // conversion keeps identity

    Object::Destroy(object);
    // Deferred: still there until the frame ends.
    EXPECT_TRUE(objectRef);
    EXPECT_TRUE(object->IsDestroyRequested());
    Step();
    EXPECT_FALSE(objectRef);
    EXPECT_FALSE(componentRef);
    EXPECT_FALSE(transformRef);
    EXPECT_FALSE(baseRef);
    EXPECT_EQ(objectRef.Get(), nullptr);
    EXPECT_TRUE(objectRef == nullptr);
    EXPECT_TRUE(objectRef.IsDestroyed());
    // Two refs to the same dead component still compare equal after a conversion to the base type.
    EXPECT_TRUE(baseRef == Ref<Component>(componentRef));
}

TEST_F(ObjectRefTest, DestroyingAComponentLeavesItsObject)
{
    GameObject* object = Create("owner");
    Ref<Plain> component(object->AddComponent<Plain>());
    Object::Destroy(component.Get());
    Step();
    EXPECT_FALSE(component);
    EXPECT_EQ(object->GetComponent<Plain>(), nullptr);
    EXPECT_EQ(object->GetComponentCount(), 1u); // the transform
}

TEST_F(ObjectRefTest, TransformCannotBeDestroyedAlone)
{
    GameObject* object = Create("owner");
    Object::Destroy(&object->GetTransform());
    Step();
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "A Transform cannot be destroyed on its own"));
    EXPECT_EQ(object->GetComponentCount(), 1u);
}

TEST_F(ObjectRefTest, RefsCompareByIdentityAndHash)
{
    GameObject* a = Create("a");
    GameObject* b = Create("b");
    Ref<GameObject> a1(a), a2(a), b1(b);
    EXPECT_EQ(a1, a2);
    EXPECT_NE(a1, b1);
    std::unordered_set<Ref<GameObject>> set{a1, a2, b1};
    // Three refs go in, but a1 and a2 name the same object and take one place.
    EXPECT_EQ(set.size(), 2u);
    Ref<GameObject> empty;
    EXPECT_TRUE(empty == nullptr);
    EXPECT_FALSE(empty);
    // A cast to a type the object does not have gives an empty ref.
    EXPECT_EQ(RefCast<Plain>(Ref<Object>(a)).Get(), nullptr);
}

TEST_F(ObjectRefTest, DelayedDestroyWaitsGameTime)
{
    GameObject* object = Create("timed");
    Ref<GameObject> ref(object);
    Object::Destroy(object, 0.5f);
    // The checks fall at 0.45 s and 0.55 s, on both sides of the 0.5 s delay, so rounding to whole
    // frames does not matter.
    Advance(0.45);
    EXPECT_TRUE(ref);
    Advance(0.1);
    EXPECT_FALSE(ref);
}

TEST_F(ObjectRefTest, DestroyImmediateClearsRefsAtOnce)
{
    GameObject* parent = Create("parent");
    GameObject* child = Create("child", &parent->GetTransform());
    Ref<GameObject> childRef(child);
    Object::DestroyImmediate(parent);
    EXPECT_FALSE(childRef);
    // Only the parent was destroyed by name; the child went with it, which leaves the world
    // without objects.
    EXPECT_EQ(GetWorld().GetObjectCount(), 0u);
}

} // namespace
} // namespace Engine::Testing
