/*
 * Checks how components are found on a small object tree: by C++ type, by base type or interface,
 * through children and parents, and by registered name. The fixture builds the tree before each
 * test and switches one branch off, so a search shows whether it honours inactivity. The later
 * tests leave searching aside and cover refused operations, which return null or false, and the
 * notifications a world system receives. Those go through a recording system into the fixture's
 * trace, which is then compared as one ordered list.
 */
#include <gtest/gtest.h>

#include "engine/scene/ComponentRegistry.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class Weapon : public Component
{
    ENGINE_COMPONENT(Weapon, Component)
};
// The macro takes the class and its direct base, here Weapon, so that a lookup for Weapon can also
// accept a Sword.
class Sword : public Weapon
{
    ENGINE_COMPONENT(Sword, Weapon)
};
class Shield : public Component
{
    ENGINE_COMPONENT(Shield, Component)
};
// The pure virtual method means this type can be registered under a name but never instantiated,
// which the test by name relies on.
class AbstractPart : public Component
{
    ENGINE_COMPONENT(AbstractPart, Component)

public:
    virtual void Use() = 0;
};
// An interface a component implements, found by dynamic_cast.
struct IUsable
{
    virtual ~IUsable() = default;
    virtual int Uses() const = 0;
};
// IUsable is not a Component, so a lookup for it has to cross from the component side of the
// object to the interface side.
class Lever : public Component, public IUsable
{
    ENGINE_COMPONENT(Lever, Component)

public:
    int Uses() const override { return 3; }
};
// No macro: shares its base's type and is still found exactly.
class PlainSword : public Sword
{
};

class ComponentLookupTest : public WorldFixture
{
protected:
    // root
    //   a (inactive)
    //     a1 (Sword)
    //   b (Shield, Sword)
    //     b1 (Lever)
    void SetUp() override
    {
        WorldFixture::SetUp();
        root = Create("root");
        a = Create("a", &root->GetTransform());
        a1 = Create("a1", &a->GetTransform());
        a1->AddComponent<Sword>();
        // Switched off after a1 has its Sword, so a1 keeps its own active flag and is inactive
        // merely through its parent.
        a->SetActive(false);
        b = Create("b", &root->GetTransform());
        b->AddComponent<Shield>();
        b->AddComponent<Sword>();
        b1 = Create("b1", &b->GetTransform());
        b1->AddComponent<Lever>();
    }
    GameObject* root = nullptr;
    GameObject* a = nullptr;
    GameObject* a1 = nullptr;
    GameObject* b = nullptr;
    GameObject* b1 = nullptr;
    Trace trace; // outlives the world, which still reports to systems while it is torn down
};

TEST_F(ComponentLookupTest, ByTypeOnTheObject)
{
    EXPECT_NE(b->GetComponent<Sword>(), nullptr);
    // Both lookups must return the same pointer: b holds one Sword, and Shield, which was added
    // earlier, is no Weapon.
    EXPECT_EQ(b->GetComponent<Weapon>(), b->GetComponent<Sword>()) << "a base type finds the derived one";
    EXPECT_EQ(b->GetComponent<Lever>(), nullptr);
    EXPECT_EQ(b->GetComponents<Component>().size(), 3u); // transform, shield, sword
    EXPECT_EQ(b1->GetComponent<IUsable>()->Uses(), 3);
    EXPECT_EQ(b->GetComponent<Transform>(), &b->GetTransform());

    PlainSword* plain = root->AddComponent<PlainSword>();
    EXPECT_EQ(root->GetComponent<PlainSword>(), plain);
    EXPECT_EQ(root->GetComponent<Sword>(), plain);
    // b has a Sword but no PlainSword. As PlainSword shares Sword's registered type, comparing
    // those types alone would wrongly match here.
    EXPECT_EQ(b->GetComponent<PlainSword>(), nullptr);
}

TEST_F(ComponentLookupTest, InChildrenAndParentsFollowTheHierarchy)
{
    // Depth first, in child order; the inactive branch only when asked for.
    EXPECT_EQ(&root->GetComponentInChildren<Sword>()->GetGameObject(), b);
    // Branch a was created before b, so once inactive objects count, the walk reaches a1 before it
    // gets to b.
    EXPECT_EQ(&root->GetComponentInChildren<Sword>(true)->GetGameObject(), a1);
    EXPECT_EQ(root->GetComponentsInChildren<Weapon>().size(), 1u);
    auto all = root->GetComponentsInChildren<Weapon>(true);
    ASSERT_EQ(all.size(), 2u);
    EXPECT_EQ(&all[0]->GetGameObject(), a1);
    EXPECT_EQ(&all[1]->GetGameObject(), b);

    EXPECT_EQ(&b1->GetComponentInParent<Sword>()->GetGameObject(), b);
    EXPECT_EQ(b1->GetComponentInParent<Lever>(), b1->GetComponent<Lever>()) << "the object itself first";
    // a1 holds a Sword itself, yet the search passes over it because its parent a is inactive. The
    // inactive flag applies to the starting object too.
    EXPECT_EQ(a1->GetComponentInParent<Sword>(), nullptr) << "inactive objects are skipped";
    EXPECT_NE(a1->GetComponentInParent<Sword>(true), nullptr);
    EXPECT_EQ(b1->GetComponentsInParent<Component>().size(), 6u); // b1: 2, b: 3, root: its transform
}

TEST_F(ComponentLookupTest, ByRegisteredName)
{
    ASSERT_TRUE(ComponentRegistry::Register<Sword>("Quillmark.Tests.Sword"));
    ASSERT_TRUE(ComponentRegistry::Register<Weapon>("Quillmark.Tests.Weapon"));
    ASSERT_TRUE(ComponentRegistry::Register<AbstractPart>("Quillmark.Tests.AbstractPart"));
    EXPECT_TRUE(ComponentRegistry::Register<Sword>("Quillmark.Tests.Sword")) << "the same again is harmless";
    // The name already belongs to Sword. The refusal leaves that entry in place, so adding by this
    // name further down still makes a Sword.
    EXPECT_FALSE(ComponentRegistry::Register<Shield>("Quillmark.Tests.Sword"));
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "already registered for another type"));

    GameObject* holder = Create("holder");
    Component* made = holder->AddComponent("Quillmark.Tests.Sword");
    ASSERT_NE(made, nullptr);
    EXPECT_NE(dynamic_cast<Sword*>(made), nullptr);
    // A registered base name finds the derived component, just as the typed lookup does.
    EXPECT_EQ(holder->GetComponent("Quillmark.Tests.Weapon"), made);
    EXPECT_EQ(holder->GetComponent("Sword"), made) << "the short class name works too";
    EXPECT_EQ(Sword::StaticType().FullName(), "Quillmark.Tests.Sword");

    EXPECT_EQ(holder->AddComponent("Quillmark.Tests.Missing"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "Unknown component type 'Quillmark.Tests.Missing'"));
    // Registering the abstract type succeeded above; the failure comes when an instance is asked
    // for, as null plus an error in the log.
    EXPECT_EQ(holder->AddComponent("Quillmark.Tests.AbstractPart"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "is abstract"));
}

TEST_F(ComponentLookupTest, OneTransformPerObjectAndLayersInRange)
{
    // The object already has its transform from creation, so a second one is refused instead of
    // replacing it.
    EXPECT_EQ(root->AddComponent<Transform>(), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "exactly one Transform"));
    EXPECT_TRUE(root->SetLayer(31));
    EXPECT_FALSE(root->SetLayer(32));
    EXPECT_FALSE(root->SetLayer(-1));
    // Layers run from 0 to 31. The two refused calls must leave the last accepted value untouched.
    EXPECT_EQ(root->GetLayer(), 31);
}

// Writes one line per notification. Component lines carry the name of the owning object, so a
// transform and a shield on the same object look alike in the trace.
class Recorder : public WorldSystem
{
public:
    explicit Recorder(Trace& trace) : trace(trace) {}
    void OnComponentEnabled(Component& component) override { trace.Add("on " + component.GetName()); }
    void OnComponentDisabled(Component& component) override { trace.Add("off " + component.GetName()); }
    void OnComponentDestroyed(Component& component) override { trace.Add("gone " + component.GetName()); }
    void OnActiveChanged(GameObject& object) override
    {
        trace.Add(object.GetName() + (object.IsActiveInHierarchy() ? " active" : " inactive"));
    }

private:
    Trace& trace;
};

TEST_F(ComponentLookupTest, SystemsAreToldAboutComponentsAndActivity)
{
    Recorder& recorder = GetWorld().AddSystem<Recorder>(trace);
    EXPECT_EQ(GetWorld().GetSystem<Recorder>(), &recorder);
    GameObject* guard = Create("guard");
    Shield* shield = guard->AddComponent<Shield>();
    shield->SetEnabled(false);
    shield->SetEnabled(true);
    guard->SetActive(false);
    Object::DestroyImmediate(guard);
    // Creation gives "guard active" and the transform's "on"; adding the shield gives the second
    // "on". The two SetEnabled calls add one "off" and one "on". Deactivating reports the object
    // first, then an "off" for both components. Destruction adds just the two "gone" lines, since
    // both components were already off.
    EXPECT_EQ(trace.lines, (std::vector<std::string>{"guard active", "on guard", "on guard", "off guard",
                                                     "on guard", "guard inactive", "off guard", "off guard",
                                                     "gone guard", "gone guard"}));
}

} // namespace
} // namespace Engine::Testing
