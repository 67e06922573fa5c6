/*
 * Fixes the order and number of lifecycle calls that game objects and components receive from
 * creation to teardown. Tracing components and a tracing system write into one shared trace, the
 * tests change activity, enable flags or existence, step the world, and compare the lines. Further
 * tests change or break the world from inside a callback to see that the walk over the other
 * components survives. A last group looks at which components enter the per-frame lists, at quit
 * and pause, and at templates, which stay asleep until moved into a scene.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Lines = std::vector<std::string>;

// Marks the points of a frame at which systems are called, so component and routine lines can be
// placed between them.
class TracingSystem : public WorldSystem
{
public:
    explicit TracingSystem(Trace& trace) : trace(trace) {}
    void BeginFrame() override { trace.Add("sys.begin"); }
    void FixedStep(float) override { trace.Add("sys.fixed"); }
    void UIEvents() override { trace.Add("sys.ui"); }
    void Animation() override { trace.Add("sys.animation"); }
    void Render() override { trace.Add("sys.render"); }
    void EndFrame() override { trace.Add("sys.end"); }

private:
    Trace& trace;
};

class LifecycleTest : public WorldFixture
{
protected:
    // On an active object the created and enabled lines are missing from the trace; on an inactive
    // one the component wakes later, and then they are recorded.
    TracingComponent* AddTracer(GameObject* object, std::string label = {})
    {
        auto* component = object->AddComponent<TracingComponent>();
        component->trace = &trace;
        component->label = label.empty() ? object->GetName() : label;
        // AddComponent already ran created/enabled before the trace was set; record from here.
        return component;
    }
    // Makes a single object with a tracer under an optional parent; a hierarchy comes from passing
    // one result's transform to the next call.
    GameObject* Tree(std::string_view name, Transform* parent = nullptr)
    {
        GameObject* object = Create(name, parent);
        AddTracer(object);
        return object;
    }

    Trace trace;
};

TEST_F(LifecycleTest, FrameRunsTheStepsInOrder)
{
    GetWorld().AddSystem<TracingSystem>(trace);
    // With the fixed step as long as the frame, one frame holds exactly one physics step, so the
    // expected list has one "c.physics" and one "sys.fixed".
    GetWorld().GetClock().SetFixedDeltaTime(FRAME_DELTA); // one fixed step per frame
    GetWorld().GetSceneManager().RegisterScene("Extra",
                                               [this](Scene&)
                                               {
                                                   trace.Add("scene.built");
                                                   return true;
                                               });
    GetWorld().GetSceneManager().sceneLoaded.Connect([this](Scene*, LoadSceneMode)
                                                     { trace.Add("scene.loaded"); });

    GameObject* object = Create("c");
    AddTracer(object);
    // The trace is passed as a parameter and not captured: the lambda is a temporary, and captures
    // would die with it while the routine is still suspended.
    GetWorld().StartRoutine(
        [](Trace& out) -> Routine
        {
            for (;;)
            {
                // Yields before writing, so the line marks the point in the frame where the
                // routine is resumed, not where it was started.
                co_yield nullptr;
                out.Add("routine.frame");
            }
        }(trace));
    GetWorld().StartRoutine(
        [](Trace& out) -> Routine
        {
            for (;;)
            {
                co_yield WaitEndOfFrame{};
                out.Add("routine.eof");
            }
        }(trace));
    // Loaded additively and asynchronously: the scene is built inside the next step, and c still
    // gets its calls in that same step.
    GetWorld().GetSceneManager().LoadSceneAsync("Extra", LoadSceneMode::Additive);
    // The destroy is deferred. The object lives through the whole frame and is torn down after the
    // end-of-frame routines, just before "sys.end".
    Object::Destroy(object);

    Step();
    EXPECT_EQ(trace.lines,
              (Lines{"sys.begin", "scene.built", "scene.loaded", "c.first", "c.physics", "sys.fixed",
                     "sys.ui", "c.frame", "routine.frame", "sys.animation", "c.after", "sys.render",
                     "routine.eof", "c.disabled", "c.destroyed", "sys.end"}));
}

TEST_F(LifecycleTest, ActivationFollowsTheHierarchy)
{
    GameObject* a = Create("A");
    a->SetActive(false);
    GameObject* b = Tree("B", &a->GetTransform());
    GameObject* c = Tree("C", &b->GetTransform());
    // The tracer on A is added last, after its descendants have theirs, yet A still comes first
    // when the branch wakes.
    TracingComponent* aTracer = AddTracer(a);
    EXPECT_TRUE(trace.lines.empty()) << "nothing wakes below an inactive object";
    EXPECT_FALSE(aTracer->IsCreated());

    a->SetActive(true);
    // Waking goes from parent to child, and an object is both created and enabled before its child
    // is touched.
    EXPECT_EQ(trace.lines,
              (Lines{"A.created", "A.enabled", "B.created", "B.enabled", "C.created", "C.enabled"}));
    EXPECT_TRUE(c->IsActiveInHierarchy());

    trace.Clear();
    b->SetActive(false);
    EXPECT_EQ(trace.lines, (Lines{"B.disabled", "C.disabled"}));
    EXPECT_FALSE(c->IsActiveInHierarchy());
    // Switching B off changes C's state in the hierarchy but not C's own flag, which is what lets
    // C return along with its ancestors.
    EXPECT_TRUE(c->IsActiveSelf());

    trace.Clear();
    a->SetActive(false);
    // B and C were already disabled through B, so they must not hear of it a second time.
    EXPECT_EQ(trace.lines, (Lines{"A.disabled"}));
    b->SetActive(true); // still below an inactive parent
    EXPECT_EQ(trace.lines, (Lines{"A.disabled"}));
    EXPECT_FALSE(b->IsActiveInHierarchy());

    trace.Clear();
    a->SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"A.enabled", "B.enabled", "C.enabled"})) << "creation runs only once";
}

TEST_F(LifecycleTest, ComponentEnableFlagAndFirstFrameOnce)
{
    GameObject* object = Create("X");
    object->SetActive(false);
    TracingComponent* tracer = AddTracer(object);
    tracer->SetEnabled(false);
    object->SetActive(true);
    EXPECT_EQ(trace.lines, (Lines{"X.created"})) << "a disabled component is created but not enabled";
    Step();
    // The frame ran while the component was disabled, so its first-frame call is still owed and
    // not lost.
    EXPECT_EQ(trace.Count("X.first"), 0u);

    tracer->SetEnabled(true);
    tracer->SetEnabled(false);
    tracer->SetEnabled(true);
    Step(2);
    tracer->SetEnabled(false);
    tracer->SetEnabled(true);
    Step();
    // After creation the component is enabled three times and disabled twice, with two frames and
    // then one frame in between. That gives three frame calls but a single first-frame call, since
    // enabling again does not repeat it.
    EXPECT_EQ(trace.Count("X.first"), 1u);
    EXPECT_EQ(trace.Count("X.frame"), 3u);
    EXPECT_EQ(trace.Count("X.enabled"), 3u);
    EXPECT_EQ(trace.Count("X.disabled"), 2u);
    // The first-frame call comes before the first frame call.
    auto first = std::find(trace.lines.begin(), trace.lines.end(), "X.first");
    auto frame = std::find(trace.lines.begin(), trace.lines.end(), "X.frame");
    EXPECT_LT(first, frame);
}

TEST_F(LifecycleTest, DestructionDisablesThenDestroysChildrenFirst)
{
    GameObject* a = Tree("A");
    GameObject* b = Tree("B", &a->GetTransform());
    Tree("C", &b->GetTransform());
    Tree("D", &a->GetTransform());
    trace.Clear();
    Object::Destroy(a);
    Step();
    // Drop the frame calls; only the teardown order matters here.
    Lines order;
    for (const auto& line : trace.lines)
    {
        if (line.ends_with(".disabled") || line.ends_with(".destroyed"))
            order.push_back(line);
    }
    // Disabling runs through the whole branch from the top down: A, B, C, D. Destroying then goes
    // children first, so C precedes B, B's branch precedes D, and A is last.
    EXPECT_EQ(order, (Lines{"A.disabled", "B.disabled", "C.disabled", "D.disabled", "C.destroyed",
                            "B.destroyed", "D.destroyed", "A.destroyed"}));
}

TEST_F(LifecycleTest, NeverCreatedComponentsGetNoDestroyCall)
{
    GameObject* object = Create("Sleeper");
    object->SetActive(false);
    // Added below the inactive flag, so the component is never created. It then gets neither a
    // disabled nor a destroyed line.
    AddTracer(object);
    Object::Destroy(object);
    Step();
    EXPECT_TRUE(trace.lines.empty());
}

class Thrower : public Component
{
    ENGINE_COMPONENT(Thrower, Component)

public:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

TEST_F(LifecycleTest, AnExceptionStopsOnlyThatCallback)
{
    Tree("Before");
    // Placed between two traced objects, so a walk cut short by the exception would show up as
    // missing calls on the later one.
    Create("Bad")->AddComponent<Thrower>();
    Tree("After");
    Step(2);
    EXPECT_EQ(trace.Count("Before.frame"), 2u);
    EXPECT_EQ(trace.Count("After.frame"), 2u);
    EXPECT_EQ(trace.Count("After.after"), 2u);
    // Two steps give two entries: the component is not switched off after its first exception.
    EXPECT_EQ(CapturedLog().CountContaining("Exception in OnFrame: boom"), 2u);
    const LogEntry* entry = CapturedLog().Find("Exception in OnFrame");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->contextName, "Bad");
}

// Changes the world from inside the frame call.
class Meddler : public Component
{
    ENGINE_COMPONENT(Meddler, Component)

public:
    Trace* trace = nullptr;
    Ref<GameObject> victim;
    bool spawned = false;

    void OnFrame() override
    {
        // The reference is empty once the victim is gone, so later frames skip this part.
        if (auto* target = victim.Get())
        {
            GetWorld().DestroyImmediate(target); // its frame call in this walk must not run
        }
        // Spawns once. Without the flag a new traced object would appear in each frame and spoil
        // the counts.
        if (!spawned)
        {
            spawned = true;
            GameObject* child = GetWorld().CreateGameObject("Spawned");
            auto* tracer = child->AddComponent<TracingComponent>();
            tracer->trace = trace;
            tracer->label = "Spawned";
        }
    }
};

TEST_F(LifecycleTest, AddingAndRemovingDuringDispatchIsSafe)
{
    auto* meddler = Create("Meddler")->AddComponent<Meddler>();
    meddler->trace = &trace;
    // Created after the meddler, whose frame call therefore runs first and destroys the victim
    // before its turn in the same walk.
    GameObject* victim = Tree("Victim");
    meddler->victim = victim;
    Step();
    EXPECT_EQ(trace.Count("Victim.frame"), 0u);
    EXPECT_EQ(trace.Count("Spawned.frame"), 0u) << "added during the walk: called from the next frame";
    Step();
    // The spawned object gets its first-frame call and its first frame call together in the step
    // after the one that created it.
    EXPECT_EQ(trace.Count("Spawned.first"), 1u);
    EXPECT_EQ(trace.Count("Spawned.frame"), 1u);
}

class Plain : public Component
{
    ENGINE_COMPONENT(Plain, Component)
};
class FrameOnly : public Component
{
    ENGINE_COMPONENT(FrameOnly, Component)

public:
    int frames = 0;
    void OnFrame() override { ++frames; }
};

TEST_F(LifecycleTest, DispatchListsHoldOnlyOverriders)
{
    for (int i = 0; i < 10; ++i)
        Create("plain")->AddComponent<Plain>();
    auto* counter = Create("counter")->AddComponent<FrameOnly>();
    Step();
    // Eleven objects exist besides what the fixture sets up, but only the counter overrides the
    // frame call, so the list holds one entry.
    EXPECT_EQ(GetWorld().FrameListCount(), 1u);
    EXPECT_EQ(GetWorld().AfterFrameListCount(), 0u);
    EXPECT_EQ(GetWorld().PhysicsListCount(), 0u);
    EXPECT_EQ(counter->frames, 1);
    counter->SetEnabled(false);
    // Checked without another step: disabling takes the component off the list at once.
    EXPECT_EQ(GetWorld().FrameListCount(), 0u);
}

// Overrides reached through a base, declared private or protected, in any combination.
class InheritedFrame : public FrameOnly
{
    ENGINE_COMPONENT(InheritedFrame, FrameOnly)
};
class PrivateAfterFrame : public Component
{
    ENGINE_COMPONENT(PrivateAfterFrame, Component)

public:
    int calls = 0;

private:
    // Private on purpose: the override must be detected and called although outside code cannot
    // name it.
    void OnAfterFrame() override { ++calls; }
};
class ProtectedPhysicsStep : public Component
{
    ENGINE_COMPONENT(ProtectedPhysicsStep, Component)

protected:
    // An empty body still counts. What matters is that the function is overridden, not what it
    // does.
    void OnPhysicsStep() override {}
    void OnFirstFrame() override {}
};
// Checked at compile time: a type without overrides has no flags, an inherited override counts for
// the derived type, and two overrides combine their flags.
static_assert(FrameCallbacksOf<Plain>() == 0);
static_assert(FrameCallbacksOf<InheritedFrame>() == ComponentType::CALLS_FRAME);
static_assert(FrameCallbacksOf<PrivateAfterFrame>() == ComponentType::CALLS_AFTER_FRAME);
static_assert(FrameCallbacksOf<ProtectedPhysicsStep>() ==
              (ComponentType::CALLS_PHYSICS_STEP | ComponentType::CALLS_FIRST_FRAME));

TEST_F(LifecycleTest, DispatchListsFollowOverridesInBasesAndBehindAnyAccess)
{
    auto* inherited = Create("inherited")->AddComponent<InheritedFrame>();
    auto* hidden = Create("hidden")->AddComponent<PrivateAfterFrame>();
    Create("stepper")->AddComponent<ProtectedPhysicsStep>();
    Create("plain")->AddComponent<Plain>();
    Step();
    EXPECT_EQ(GetWorld().FrameListCount(), 1u);
    EXPECT_EQ(GetWorld().AfterFrameListCount(), 1u);
    EXPECT_EQ(GetWorld().PhysicsListCount(), 1u);
    EXPECT_EQ(inherited->frames, 1);
    EXPECT_EQ(hidden->calls, 1);
    // The type reached through the live object must carry the same flags as the compile-time check
    // above.
    EXPECT_EQ(hidden->RuntimeType().FrameCallbacks(), ComponentType::CALLS_AFTER_FRAME);
}

TEST_F(LifecycleTest, QuitReachesEveryComponentBeforeAnythingIsDestroyed)
{
    Tree("A");
    GameObject* sleeping = Tree("B");
    // Inactive components still have to hear about quitting and pausing, so B is switched off and
    // the line this causes is cleared.
    sleeping->SetActive(false);
    trace.Clear();
    GetWorld().NotifyApplicationQuit();
    GetWorld().NotifyApplicationQuit(); // once only
    EXPECT_EQ(trace.lines, (Lines{"A.quit", "B.quit"}));
    EXPECT_TRUE(GetWorld().IsQuitRequested());
    // Once quitting has been requested, no frame is run, even though five are asked for.
    EXPECT_EQ(GetWorld().RunFrames(5), 0);

    trace.Clear();
    GetWorld().NotifyApplicationPause(true);
    // Repeating the current state is ignored, so there is one pause line per component, followed
    // by one resume line.
    GetWorld().NotifyApplicationPause(true);
    GetWorld().NotifyApplicationPause(false);
    EXPECT_EQ(trace.lines, (Lines{"A.pause", "B.pause", "A.resume", "B.resume"}));
}

TEST_F(LifecycleTest, TemplatesNeverWake)
{
    GameObject* templ = GetWorld().CreateTemplate("Template");
    AddTracer(templ);
    // Placed below the template to show that its descendants sleep too, although this object is
    // made the usual way.
    Tree("Child", &templ->GetTransform());
    Step();
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_TRUE(templ->IsTemplate());
    EXPECT_FALSE(templ->IsActiveInHierarchy());
    // Moving the template into a scene brings it to life.
    GetWorld().GetSceneManager().MoveGameObjectToScene(templ, GetWorld().GetSceneManager().GetActiveScene());
    // The tracers were attached while asleep, so creation is recorded now, parent before child as
    // in an ordinary activation.
    EXPECT_EQ(trace.lines, (Lines{"Template.created", "Template.enabled", "Child.created", "Child.enabled"}));
}

} // namespace
} // namespace Engine::Testing
