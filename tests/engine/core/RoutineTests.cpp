/*
 * Checks coroutines run by the world's routine scheduler: when they start and resume, what they
 * can wait for, and how they end. StartRoutine runs a body up to its first wait, later steps of
 * the clock resume it, and a RoutineHandle tells whether it is running, finished or stopped and
 * what it yielded last. Bodies write to a trace, often with the frame number, so tests can check
 * order and timing. Frame 0 is the time before the first Step. Many coroutines hold references to
 * locals of their test, so those locals must outlive them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "engine/scene/SceneManager.h"
#include "engine/time/Time.h"
#include "tests/engine/core/Trace.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Lines = std::vector<std::string>;

// Has no behaviour of its own; it is there to own routines.
class Host : public Component
{
    ENGINE_COMPONENT(Host, Component)
};

class RoutineTest : public WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        // The exception test expects this object name as the context of its log entry.
        host = Create("Host")->AddComponent<Host>();
    }
    Host* host = nullptr;
    Trace trace;
};

// Yields once for each count, so a routine with count 2 is done in the second step after its
// start. With count 0 it reaches the end without waiting.
Routine Steps(Trace& trace, int count)
{
    for (int i = 0; i < count; ++i)
    {
        trace.Add("step" + std::to_string(i));
        co_yield nullptr;
    }
    trace.Add("done");
}

TEST_F(RoutineTest, StartingRunsSynchronouslyToTheFirstYield)
{
    RoutineHandle handle = host->StartRoutine(Steps(trace, 2));
    EXPECT_EQ(trace.lines, (Lines{"step0"}));
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_EQ(trace.lines, (Lines{"step0", "step1"}));
    Step();
    EXPECT_EQ(trace.lines, (Lines{"step0", "step1", "done"}));
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle.IsFinished());
}

TEST_F(RoutineTest, ARoutineWithoutYieldsFinishesInsideStart)
{
    RoutineHandle handle = host->StartRoutine(Steps(trace, 0));
    EXPECT_EQ(trace.lines, (Lines{"done"}));
    EXPECT_FALSE(handle.IsRunning());
    // Nothing was yielded, which differs from a yielded nullptr: that leaves an empty value for
    // which HasValue is true.
    EXPECT_FALSE(handle.LastValue().HasValue());
}

TEST_F(RoutineTest, OneFrameWaitsStartedDuringAFrameResumeNextFrame)
{
    class Starter : public Component
    {
        ENGINE_COMPONENT(Starter, Component)

    public:
        Trace* trace = nullptr;
        bool started = false;
        void OnFrame() override
        {
            if (started)
                return;
            // Set before the start, since the body runs at once inside StartRoutine; later frames
            // then leave the routine alone.
            started = true;
            StartRoutine(
                [](Trace& out) -> Routine
                {
                    out.Add("begin@" + std::to_string(Time::FrameCount()));
                    co_yield WaitFrame{};
                    out.Add("resumed@" + std::to_string(Time::FrameCount()));
                }(*trace));
        }
    };
    Create("Starter")->AddComponent<Starter>()->trace = &trace;
    Step(3);
    // The start falls inside the update of frame 1, and the wait must not be used up by the rest
    // of that same frame.
    EXPECT_EQ(trace.lines, (Lines{"begin@1", "resumed@2"}));
}

TEST_F(RoutineTest, IntegerYieldsAreOneFrameWaitsAndTheLastValue)
{
    RoutineHandle handle = host->StartRoutine(
        []() -> Routine
        {
            // The number is a value and not a count of frames: one step is enough to get past it.
            co_yield 5;
            // Written as a subtraction because 2147483648 does not fit a 32-bit int, so its
            // negation would not be an int literal.
            co_yield -2147483647 - 1;
        }());
    EXPECT_TRUE(handle.LastValue().IsInt());
    EXPECT_EQ(handle.LastValue().intValue, 5);
    Step();
    EXPECT_EQ(handle.LastValue().intValue, -2147483647 - 1);
    // The second value has been yielded but the body has not returned yet; that takes one more
    // step.
    EXPECT_TRUE(handle.IsRunning());
    Step();
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(handle.LastValue().intValue, -2147483647 - 1) << "the last value outlives the routine";

    RoutineHandle nullHandle = host->StartRoutine([]() -> Routine { co_yield nullptr; }());
    EXPECT_TRUE(nullHandle.LastValue().IsEmpty());
    EXPECT_TRUE(nullHandle.LastValue().HasValue());
    RoutineHandle otherHandle = host->StartRoutine([]() -> Routine { co_yield WaitSeconds{1.0f}; }());
    EXPECT_EQ(otherHandle.LastValue().kind, RoutineValue::Kind::Other);
}

TEST_F(RoutineTest, GameAndRealTimeWaits)
{
    auto timed = [](Trace& out, std::string name, bool real) -> Routine
    {
        if (real)
        {
            co_yield WaitRealSeconds{0.5f};
        }
        else
        {
            co_yield WaitSeconds{0.5f};
        }
        out.Add(name);
    };
    host->StartRoutine(timed(trace, "game", false));
    host->StartRoutine(timed(trace, "real", true));
    // 29 frames make about 0.483 s, just short of the half second.
    Step(29);
    EXPECT_TRUE(trace.lines.empty());
    Step(1); // 30 frames of 1/60 s: half a second
    EXPECT_EQ(trace.Count("game"), 1u);
    // Step moves the real clock by the same amount as game time at normal scale, so the test does
    // not have to sleep.
    EXPECT_EQ(trace.Count("real"), 1u);
}

TEST_F(RoutineTest, TimeScaleZeroFreezesGameTimeWaitsButNotRealTimeWaits)
{
    auto timed = [](Trace& out, std::string name, bool real) -> Routine
    {
        if (real)
        {
            co_yield WaitRealSeconds{0.25f};
        }
        else
        {
            co_yield WaitSeconds{0.25f};
        }
        out.Add(name);
    };
    host->StartRoutine(timed(trace, "game", false));
    host->StartRoutine(timed(trace, "real", true));
    Time::SetTimeScale(0.0f);
    Advance(2.0);
    // Two seconds pass in real time, far beyond the 0.25 s wait, while game time stays at zero.
    EXPECT_EQ(trace.lines, (Lines{"real"}));
    EXPECT_EQ(Time::GameTime(), 0.0);
    Time::SetTimeScale(1.0f);
    // With the scale back at 1 the game wait needs its full 0.25 s, as nothing was counted during
    // the freeze.
    Advance(0.25);
    EXPECT_EQ(trace.lines, (Lines{"real", "game"}));
}

TEST_F(RoutineTest, APredicateStoppingItsOwnRoutineIsSafe)
{
    // The predicate owns heap memory and ends its routine while it runs (through its host's
    // object), so the frame holding it must outlive the call.
    const std::string text(64, 'p');
    std::string seen;
    RoutineHandle handle = host->StartRoutine(
        [](Host* self, std::string kept, std::string& out) -> Routine
        {
            auto until = WaitUntil{[self, kept, &out]
                                   {
                                       // Stops the routine whose wait is being polled. The next
                                       // line still reads the captured text, which would be freed
                                       // memory if stopping released the coroutine frame at this
                                       // point.
                                       self->GetGameObject().SetActive(false);
                                       out = kept;
                                       // True would normally resume the body, but the routine is
                                       // already stopped, so the output keeps the captured text
                                       // and never becomes "resumed".
                                       return true;
                                   }};
            co_yield std::move(until);
            out = "resumed";
        }(host, text, seen));
    Step(2);
    EXPECT_EQ(seen, text);
    EXPECT_TRUE(handle.WasStopped());
}

TEST_F(RoutineTest, PredicatesArePolledOncePerFrameFromTheNextFrame)
{
    int polls = 0;
    bool open = false;
    host->StartRoutine(
        [](Trace& out, int& count, bool& flag) -> Routine
        {
            auto until = WaitUntil{[&]
                                   {
                                       ++count;
                                       return flag;
                                   }};
            co_yield std::move(until);
            out.Add("until");
            auto whileOpen = WaitWhile{[&] { return flag; }};
            co_yield std::move(whileOpen);
            out.Add("while");
        }(trace, polls, open));
    // The start only registers the wait; the first poll comes with the first step.
    EXPECT_EQ(polls, 0);
    Step(3);
    EXPECT_EQ(polls, 3);
    open = true;
    Step();
    // The fourth poll finds the flag true and ends the first wait. The body then goes into the
    // second, which holds while the flag stays true and ends once it is false.
    EXPECT_EQ(trace.lines, (Lines{"until"}));
    Step();
    open = false;
    Step();
    EXPECT_EQ(trace.lines, (Lines{"until", "while"}));
}

// With two frames it waits at the start and in step 1, leaves the loop in step 2 and yields 7
// there, then returns in step 3.
Routine Inner(Trace& trace, int frames)
{
    for (int i = 0; i < frames; ++i)
        co_yield nullptr;
    trace.Add("inner done@" + std::to_string(Time::FrameCount()));
    co_yield 7; // produced, then the routine ends in the next frame
}

TEST_F(RoutineTest, TheWaiterResumesInTheFrameTheNestedRoutineEnds)
{
    RoutineHandle outer = host->StartRoutine(
        [](Trace& out) -> Routine
        {
            out.Add("outer start");
            // The nested routine takes over the waiting; the outer one goes on only when Inner has
            // returned, not when it yields a value.
            co_yield Inner(out, 2);
            out.Add("outer resumed@" + std::to_string(Time::FrameCount()));
        }(trace));
    Step(2);
    EXPECT_EQ(trace.lines, (Lines{"outer start", "inner done@2"}));
    Step();
    EXPECT_EQ(trace.lines, (Lines{"outer start", "inner done@2", "outer resumed@3"}));
    EXPECT_FALSE(outer.IsRunning());
}

TEST_F(RoutineTest, ANestedRoutineThatNeverWaitsLetsTheOuterGoOnAtOnce)
{
    host->StartRoutine(
        [](Trace& out) -> Routine
        {
            co_yield [](Trace& inner) -> Routine
            {
                inner.Add("inner");
                // Makes the lambda a coroutine although it never yields.
                co_return;
            }(out);
            out.Add("outer");
        }(trace));
    // No step was taken: inner and outer both ran to their end inside StartRoutine.
    EXPECT_EQ(trace.lines, (Lines{"inner", "outer"}));
}

TEST_F(RoutineTest, WaitingOnAHandleResumesWhenThatRoutineEnds)
{
    RoutineHandle worker = host->StartRoutine(Steps(trace, 3));
    RoutineHandle waiter = host->StartRoutine(
        [](Trace& out, RoutineHandle target) -> Routine
        {
            co_yield target;
            out.Add("waiter@" + std::to_string(Time::FrameCount()));
            // Adds no frame, so "again" follows in the same step as the line before it.
            co_yield target; // already over: goes straight on
            out.Add("again");
        }(trace, worker));
    Step(3);
    // The worker yields three times and ends in step 3, and the waiter is resumed in that same
    // frame.
    EXPECT_EQ(trace.lines, (Lines{"step0", "step1", "step2", "done", "waiter@3", "again"}));
    EXPECT_FALSE(waiter.IsRunning());
}

TEST_F(RoutineTest, WaitingOnAnAsynchronousOperation)
{
    SceneManager& scenes = GetWorld().GetSceneManager();
    scenes.RegisterScene("Level", [](Scene&) { return true; });
    AsyncOperationPtr seen;
    host->StartRoutine(
        [](Trace& out, SceneManager& manager, AsyncOperationPtr& keep) -> Routine
        {
            keep = manager.LoadSceneAsync("Level", LoadSceneMode::Additive);
            co_yield keep;
            out.Add("loaded@" + std::to_string(Time::FrameCount()) + (keep->Succeeded() ? " ok" : " failed"));
            // A load that fails also completes its operation, so the waiter goes on in frame 2
            // instead of hanging.
            co_yield manager.LoadSceneAsync("Nowhere", LoadSceneMode::Additive);
            out.Add("unknown@" + std::to_string(Time::FrameCount()));
        }(trace, scenes, seen));
    Step(3);
    EXPECT_EQ(trace.lines, (Lines{"loaded@1 ok", "unknown@2"}));
    EXPECT_NE(scenes.GetSceneByName("Level"), nullptr);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "Scene 'Nowhere' could not be loaded"));
}

// Counts its own destruction, to see when a coroutine frame is freed.
struct FrameProbe
{
    int* destroyed;
    // Expects the counter to be still alive, so a coroutine holding a probe must be freed before
    // the test's locals go.
    ~FrameProbe() { ++*destroyed; }
};

// Never returns, so it ends only by being stopped. The first increment happens during the start,
// before any step.
Routine Forever(int& destroyed, int& resumes)
{
    // Lives in the coroutine frame and is built in place, so it counts exactly once, when that
    // frame is destroyed.
    FrameProbe probe{&destroyed};
    for (;;)
    {
        ++resumes;
        co_yield nullptr;
    }
}

TEST_F(RoutineTest, StoppingFreesTheFrameAtOnce)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle handle = host->StartRoutine(Forever(destroyed, resumes));
    Step();
    handle.Stop();
    EXPECT_EQ(destroyed, 1);
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_TRUE(handle.WasStopped());
    Step(2);
    // One run at the start and one in the first step; the two steps after the stop add nothing.
    EXPECT_EQ(resumes, 2);
    handle.Stop(); // harmless twice
}

TEST_F(RoutineTest, ARoutineCanStopAnotherAndItself)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle victim = host->StartRoutine(Forever(destroyed, resumes));
    // The body needs its own handle, which exists only once StartRoutine has returned, so both
    // sides share a slot that is filled afterwards.
    auto self = std::make_shared<RoutineHandle>();
    *self = host->StartRoutine(
        [](Trace& out, RoutineHandle target, std::shared_ptr<RoutineHandle> me, int& freed) -> Routine
        {
            // Gives the assignment to the shared slot time to happen; without this wait the body
            // would use an empty handle.
            co_yield nullptr;
            target.Stop();
            // The probe has already counted, so stopping another routine frees its frame within
            // the call.
            out.Add(freed == 1 ? "victim freed" : "victim alive");
            // A routine that stops itself cannot be freed while its code runs, so it goes on to
            // the next yield and ends there.
            me->Stop();
            out.Add("runs on to the next yield");
            co_yield nullptr;
            out.Add("never");
        }(trace, victim, self, destroyed));
    Step(3);
    EXPECT_EQ(trace.lines, (Lines{"victim freed", "runs on to the next yield"}));
    EXPECT_FALSE(self->IsRunning());
    EXPECT_EQ(GetWorld().GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, HostRoutinesStopWithItsObjectButNotWithTheComponent)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle handle = host->StartRoutine(Forever(destroyed, resumes));
    host->SetEnabled(false);
    Step();
    EXPECT_TRUE(handle.IsRunning()) << "disabling the component alone keeps its routines";
    host->GetGameObject().SetActive(false);
    // Deactivating the object ends the routine within the call, with no step in between.
    EXPECT_FALSE(handle.IsRunning());
    EXPECT_EQ(destroyed, 1);

    host->GetGameObject().SetActive(true);
    // Activating the object again does not bring the old routine back, so a new one is started.
    RoutineHandle second = host->StartRoutine(Forever(destroyed, resumes));
    GameObject* parent = Create("Parent");
    host->GetTransform().SetParent(&parent->GetTransform());
    parent->SetActive(false); // deactivated through the hierarchy
    EXPECT_FALSE(second.IsRunning());

    parent->SetActive(true);
    RoutineHandle third = host->StartRoutine(Forever(destroyed, resumes));
    Object::Destroy(parent);
    // Destroy is deferred, so the routine of the child object runs until the frame ends.
    EXPECT_TRUE(third.IsRunning());
    Step();
    EXPECT_FALSE(third.IsRunning());
    // One coroutine frame for each of the three ways: own object inactive, parent inactive, parent
    // destroyed.
    EXPECT_EQ(destroyed, 3);
}

TEST_F(RoutineTest, ARoutineDeactivatingItsOwnHostEndsAtItsNextYield)
{
    int destroyed = 0;
    RoutineHandle handle = host->StartRoutine(
        [](Trace& out, GameObject* own, int& freed) -> Routine
        {
            FrameProbe probe{&freed};
            co_yield nullptr;
            own->SetActive(false); // stops this very routine
            out.Add("still running until the yield");
            co_yield nullptr;
            out.Add("never");
        }(trace, &host->GetGameObject(), destroyed));
    Step(3);
    EXPECT_EQ(trace.lines, (Lines{"still running until the yield"}));
    EXPECT_FALSE(handle.IsRunning());
    // The probe counts once: the stop from inside and the yield after it do not both free the
    // frame.
    EXPECT_EQ(destroyed, 1);
}

TEST_F(RoutineTest, AnInactiveHostCannotStartRoutines)
{
    host->GetGameObject().SetActive(false);
    // Calling Steps only builds the coroutine; its body waits for the start, which is refused
    // here, so the trace stays empty.
    RoutineHandle handle = host->StartRoutine(Steps(trace, 1));
    EXPECT_FALSE(handle);
    EXPECT_TRUE(trace.lines.empty());
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "Routine could not be started"));
}

TEST_F(RoutineTest, StopAllAndStoppingTheOuterStopsItsNestedRoutine)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle outer = host->StartRoutine([](int& freed, int& count) -> Routine
                                             { co_yield Forever(freed, count); }(destroyed, resumes));
    host->StartRoutine(Forever(destroyed, resumes));
    // The outer routine, the one nested in it and the separate one each count.
    EXPECT_EQ(GetWorld().GetRoutines().RunningCount(), 3u);
    outer.Stop();
    EXPECT_EQ(destroyed, 1) << "the nested routine went with its waiter";
    EXPECT_EQ(GetWorld().GetRoutines().RunningCount(), 1u);
    host->StopAllRoutines();
    EXPECT_EQ(destroyed, 2);
    EXPECT_EQ(GetWorld().GetRoutines().RunningCount(), 0u);
}

TEST_F(RoutineTest, AStoppedRoutineReleasesItsWaiters)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle worker = host->StartRoutine(Forever(destroyed, resumes));
    RoutineHandle waiter = host->StartRoutine(
        [](Trace& out, RoutineHandle target) -> Routine
        {
            co_yield target;
            // The handle still tells how the worker ended after its coroutine frame is gone.
            out.Add(target.WasStopped() ? "worker stopped" : "worker ended");
        }(trace, worker));
    Step();
    worker.Stop();
    EXPECT_TRUE(trace.lines.empty()) << "released at the next routine step, not inside Stop";
    Step();
    EXPECT_EQ(trace.lines, (Lines{"worker stopped"}));
}

TEST_F(RoutineTest, AnExceptionEndsTheRoutineAndIsLogged)
{
    RoutineHandle failing = host->StartRoutine(
        []() -> Routine
        {
            // Waits first, so the exception comes out of a step and not out of StartRoutine.
            co_yield nullptr;
            throw std::runtime_error("routine broke");
        }());
    RoutineHandle waiter = host->StartRoutine(
        [](Trace& out, RoutineHandle target) -> Routine
        {
            co_yield target;
            out.Add("went on");
        }(trace, failing));
    Step();
    EXPECT_FALSE(failing.IsRunning());
    // A failed routine releases its waiter in the same step, just like one that returned.
    EXPECT_EQ(trace.lines, (Lines{"went on"}));
    const LogEntry* entry = CapturedLog().Find("routine broke");
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->level, LogLevel::Error);
    EXPECT_EQ(entry->contextName, "Host");
}

TEST_F(RoutineTest, ADriverCanRelayAnotherRoutinesWaits)
{
    // What an action list does with a timed action: every wait of the inner routine becomes the
    // driver's own, and the driver keeps the inner routine's last value.
    RoutineHandle driver = host->StartRoutine(
        [](Trace& out) -> Routine
        {
            Routine inner = [](Trace& log) -> Routine
            {
                co_yield WaitSeconds{0.1f};
                log.Add("inner waited");
                co_yield 3;
            }(out);
            // The inner routine is never started on a host: the driver advances it by hand and
            // yields each of its waits as its own. The wait may be moved out because MoveNext puts
            // the next one in place before Current is read again.
            while (inner.MoveNext())
                co_yield std::move(inner.Current());
            out.Add("relay done");
        }(trace));
    EXPECT_EQ(driver.LastValue().kind, RoutineValue::Kind::Other);
    Advance(0.1);
    EXPECT_EQ(trace.lines, (Lines{"inner waited"}));
    // When the 0.1 s are over, the inner body runs on to its yield of 3, which the driver passes
    // on in the same step.
    EXPECT_EQ(driver.LastValue().intValue, 3);
    // The 3 costs one frame like any other integer; after that MoveNext returns false and the loop
    // ends.
    Step();
    EXPECT_EQ(trace.lines, (Lines{"inner waited", "relay done"}));
}

TEST_F(RoutineTest, WorldRoutinesOutliveObjects)
{
    int destroyed = 0;
    int resumes = 0;
    RoutineHandle handle = GetWorld().StartRoutine(Forever(destroyed, resumes));
    Object::Destroy(&host->GetGameObject());
    Step(2);
    EXPECT_TRUE(handle.IsRunning());
    // One run at the start and one in each of the two steps, although the host's object went at
    // the end of the first.
    EXPECT_EQ(resumes, 3);
    handle.Stop(); // its frame refers to locals of this test
}

} // namespace
} // namespace Engine::Testing
