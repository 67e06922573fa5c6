/*
 * Does harm from inside engine callbacks, such as destroying, deactivating or creating objects,
 * and checks that lifecycles stay whole. Tests put a lambda into a HookComponent, trigger the
 * callback through a step, a scene load or a destruction, and then compare the lines in the shared
 * trace with the expected order or count. The trace belongs to the fixture and not to the world,
 * so it can still be written to and read when objects or the whole world are gone.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Lines = std::vector<std::string>;

// Runs what a test hands it from a callback, so a component can do harm at any point of its life.
class HookComponent : public Component
{
    ENGINE_COMPONENT(HookComponent, Component)

public:
    using Hook = std::function<void(HookComponent&)>;
    // An unset hook is skipped, while the trace line is written either way.
    Hook onCreated, onEnabled, onDisabled, onFirst, onFrame, onDestroyed;
    Trace* trace = nullptr;
    std::string label;

    void OnCreated() override { Run("created", onCreated); }
    void OnEnabled() override { Run("enabled", onEnabled); }
    void OnDisabled() override { Run("disabled", onDisabled); }
    void OnFirstFrame() override { Run("first", onFirst); }
    void OnFrame() override { Run("frame", onFrame); }
    void OnDestroyed() override { Run("destroyed", onDestroyed); }

private:
    void Run(const char* what, const Hook& hook)
    {
        // The line goes in before the hook runs, so whatever the hook sets off appears after it in
        // the trace.
        if (trace != nullptr)
            trace->Add(label + "." + what);
        if (hook)
        {
            Hook call = hook; // the hook may clear or replace itself
            call(*this);
        }
    }
};

class ReentrancyTest : public WorldFixture
{
protected:
    // On an active object the created and enabled callbacks run inside AddComponent, before the
    // trace and label are set, so they leave no line. A test that needs those lines adds the
    // component while its object is inactive, or in a scene loader, where the callbacks come
    // later.
    HookComponent* Hooked(GameObject* object, std::string label)
    {
        auto* component = object->AddComponent<HookComponent>();
        component->trace = &trace;
        component->label = std::move(label);
        return component;
    }
    Trace trace;
};

// Code that destroys its own object or component at once goes on running after the call: the
// object must read as destroyed, yet its memory must last until that code has returned.
TEST_F(ReentrancyTest, DestroyingAtOnceFromOwnCallbackKeepsTheCallerUsable)
{
    GameObject* object = Create("a");
    Ref<GameObject> objectRef(object);
    bool objectReadEmpty = false;
    Hooked(object, "a")->onFrame = [&](HookComponent& self)
    {
        Object::DestroyImmediate(&self.GetGameObject());
        self.label = "a-gone"; // still its own memory
        // Both an older ref and one made just now from the dying object must read empty.
        objectReadEmpty = !objectRef && !Ref<GameObject>(&self.GetGameObject());
    };
    GameObject* other = Create("b");
    bool componentReadEmpty = false;
    Hooked(other, "b")->onFrame = [&](HookComponent& self)
    {
        Object::DestroyImmediate(&self);
        self.label = "b-gone";
        componentReadEmpty = !Ref<Component>(&self);
    };
    const std::size_t before = GetWorld().GetObjectCount();
    Step();
    EXPECT_TRUE(objectReadEmpty);
    EXPECT_TRUE(componentReadEmpty);
    // Only object a leaves the world; b loses its component and keeps its transform, hence the
    // count of one below.
    EXPECT_EQ(GetWorld().GetObjectCount(), before - 1);
    EXPECT_EQ(other->GetComponentCount(), 1u);
    EXPECT_EQ(trace.Count("a.destroyed"), 1u);
    EXPECT_EQ(trace.Count("b.destroyed"), 1u);
    // One more frame runs after the destructions, to show that updating goes on without the two
    // components.
    Step();
}

// A child destroying its parent at once from its own destruction callbacks: each component is
// disabled and destroyed once, and nothing is freed twice.
TEST_F(ReentrancyTest, DestroyingTheParentAtOnceFromAChildsDestruction)
{
    struct Case
    {
        const char* name;
        // A pointer to member picks which hook gets the lambda, so both cases share one body.
        HookComponent::Hook HookComponent::*callback;
    };
    for (const Case& each : {Case{"from OnDisabled", &HookComponent::onDisabled},
                             Case{"from OnDestroyed", &HookComponent::onDestroyed}})
    {
        SCOPED_TRACE(each.name);
        // Both passes use the same labels, so lines left from the first would double the counts of
        // the second.
        trace.Clear();
        GameObject* parent = Create("p");
        Hooked(parent, "p");
        GameObject* child = Create("c", &parent->GetTransform());
        // The sibling is never destroyed by name; it can only go through the parent, which shows
        // that the nested call takes the whole subtree.
        Hooked(Create("s", &parent->GetTransform()), "s");
        auto* hook = Hooked(child, "c");
        Ref<GameObject> parentRef(parent);
        hook->*each.callback = [parentRef](HookComponent&)
        {
            // The ref is captured by value and read again here, so the parent is destroyed only if
            // it is still there when the callback runs.
            if (parentRef)
                Object::DestroyImmediate(parentRef.Get());
        };
        const std::size_t before = GetWorld().GetObjectCount();
        Object::DestroyImmediate(child);
        EXPECT_FALSE(parentRef);
        // Parent, child and sibling make three.
        EXPECT_EQ(GetWorld().GetObjectCount(), before - 3);
        for (const char* label : {"p", "c", "s"})
        {
            EXPECT_EQ(trace.Count(std::string(label) + ".disabled"), 1u) << label;
            EXPECT_EQ(trace.Count(std::string(label) + ".destroyed"), 1u) << label;
        }
    }
    Step();
}

TEST_F(ReentrancyTest, AComponentDestroyingItsObjectAtOnceFromItsOwnDestruction)
{
    GameObject* object = Create("a");
    Hooked(object, "other");
    auto* doomed = Hooked(object, "doomed");
    // Runs in the middle of the component's own destruction and destroys the object around it. The
    // inner call finishes the other component completely, then the outer one resumes with the
    // destroyed callback of doomed, which is not disabled a second time.
    doomed->onDisabled = [](HookComponent& self) { Object::DestroyImmediate(&self.GetGameObject()); };
    Ref<GameObject> objectRef(object);
    Object::DestroyImmediate(doomed);
    EXPECT_FALSE(objectRef);
    EXPECT_EQ(trace.lines,
              (Lines{"doomed.disabled", "other.disabled", "other.destroyed", "doomed.destroyed"}));
    Step();
}

TEST_F(ReentrancyTest, ObjectsDestroyingThemselvesAtOnceWhileTheirSceneWakes)
{
    GetWorld().GetSceneManager().RegisterScene(
        "Trap",
        [this](Scene& scene)
        {
            for (int i = 0; i < 3; ++i)
            {
                // The hook is assigned after AddComponent, which works because objects made in a
                // loader get their created callback only when the scene wakes.
                GameObject* object = GetWorld().CreateGameObjectInScene("o", &scene);
                Hooked(object, "o")->onCreated = [](HookComponent& self)
                { Object::DestroyImmediate(&self.GetGameObject()); };
            }
            GetWorld().CreateGameObjectInScene("keeper", &scene);
            return true;
        });
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Trap");
    ASSERT_NE(scene, nullptr);
    // Only the keeper is left as a root; the three others went while the scene was going through
    // its objects.
    EXPECT_EQ(scene->GetRootCount(), 1u);
    EXPECT_EQ(trace.Count("o.destroyed"), 3u);
    // An object destroyed in its created callback must not be enabled afterwards.
    EXPECT_EQ(trace.Count("o.enabled"), 0u);
    Step();
}

TEST_F(ReentrancyTest, ARoutineDestroyingItsHostAtOnceEndsAtItsNextYield)
{
    GameObject* object = Create("a");
    auto* host = Hooked(object, "a");
    int steps = 0;
    // The lambda takes what it needs as parameters and captures nothing: the closure is a
    // temporary that is gone when the coroutine resumes, while parameters are kept in the
    // coroutine frame.
    RoutineHandle handle = host->StartRoutine(
        [](HookComponent* self, int& count) -> Routine
        {
            co_yield nullptr;
            Object::DestroyImmediate(&self->GetGameObject());
            self->label = "gone"; // the host's memory outlives this step
            ++count;
            co_yield nullptr;
            ++count;
        }(host, steps));
    Step(3);
    // The start runs to the first yield, the first step destroys the host and counts one, and the
    // second increment is never reached.
    EXPECT_EQ(steps, 1);
    EXPECT_TRUE(handle.WasStopped());
}

TEST_F(ReentrancyTest, ReactivatedInTheFrameItIsDestroyedStillGoesThroughEveryCallback)
{
    GameObject* object = Create("a");
    // Inactive before the component is added, so that created and enabled are held back and show
    // up in the trace.
    object->SetActive(false);
    Hooked(object, "a");
    Object::Destroy(object);
    // Destruction waits for the end of the frame, so the object wakes and gets one full frame
    // before it is disabled and destroyed.
    object->SetActive(true);
    Step();
    EXPECT_EQ(trace.lines,
              (Lines{"a.created", "a.enabled", "a.first", "a.frame", "a.disabled", "a.destroyed"}));
}

TEST_F(ReentrancyTest, DeactivatingTheParentFromAChildsEnableLeavesTheSubtreeDisabled)
{
    GameObject* parent = Create("p");
    parent->SetActive(false);
    GameObject* child = Create("c", &parent->GetTransform());
    Hooked(Create("g", &child->GetTransform()), "g");
    // Switches the parent off while its activation is still passing down to the child and the
    // grandchild.
    Hooked(child, "c")->onEnabled = [parent](HookComponent&) { parent->SetActive(false); };
    parent->SetActive(true);
    Step();
    EXPECT_FALSE(child->IsActiveInHierarchy());
    for (const char* label : {"c", "g"})
    {
        // Whether g was enabled at all is left open; what counts is that each enable is matched by
        // a disable.
        EXPECT_EQ(trace.Count(std::string(label) + ".enabled"), trace.Count(std::string(label) + ".disabled"))
            << label;
        EXPECT_EQ(trace.Count(std::string(label) + ".frame"), 0u) << label;
    }
}

// A destroy callback of a kept object that makes a new object while the world goes: the new one
// lands in a scene that was already emptied and must still go before the scenes are freed.
TEST_F(ReentrancyTest, ObjectsMadeDuringTeardownGoWithTheWorld)
{
    GameObject* kept = Create("kept");
    kept->MarkSurviveSceneLoads();
    Hooked(kept, "kept")->onDestroyed = [this](HookComponent&)
    { Hooked(GameObject::Create("late"), "late"); };
    Step();
    // Tears down the old world, which fires the hook on the kept object and so creates the late
    // one.
    RecreateWorld();
    EXPECT_EQ(trace.Count("late.destroyed"), 1u);
}

} // namespace
} // namespace Engine::Testing
