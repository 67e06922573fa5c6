/*
 * Pins down what happens when engine or game code goes wrong: a failed precondition, a forbidden
 * destroy, a failed assert or an exception is turned into a log entry, and the caller carries on.
 * The one exception is a failed assert in a debug build, which ends the process. The tests provoke
 * the failure on a named object, then read the captured log for level, message and context. The
 * last test combines this with world systems to show that one throwing listener does not silence
 * the next.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "engine/log/Assert.h"
#include "engine/log/ExceptionBoundary.h"
#include "engine/scene/Transform.h"
#include "engine/world/WorldSystem.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using ErrorPolicyTest = WorldFixture;

TEST_F(ErrorPolicyTest, RequireLogsAFailedPreconditionWithItsContext)
{
    GameObject* door = Create("Door");
    // A condition that holds returns true and logs nothing, which is why exactly one entry is
    // expected after both calls.
    EXPECT_TRUE(Require(true, "never shown", door));
    EXPECT_FALSE(Require(false, "A key is needed to open it", door));
    ASSERT_EQ(CapturedLog().Entries().size(), 1u);
    const LogEntry& entry = CapturedLog().Entries()[0];
    EXPECT_EQ(entry.level, LogLevel::Error);
    EXPECT_EQ(entry.message, "A key is needed to open it");
    EXPECT_EQ(entry.contextId, door->GetInstanceId());
}

TEST_F(ErrorPolicyTest, DestroyingATransformAloneIsRefusedAndLogged)
{
    GameObject* crate = Create("Crate");
    GetWorld().Destroy(&crate->GetTransform());
    GetWorld().DestroyImmediate(&crate->GetTransform());
    // Runs a frame so that the deferred destroy has had its turn as well; the count of two covers
    // one refusal for each way of destroying.
    Step();
    EXPECT_EQ(crate->GetComponentCount(), 1u) << "the transform stays";
    EXPECT_EQ(CapturedLog().CountContaining("A Transform cannot be destroyed on its own"), 2u);
}

#ifdef NDEBUG
TEST_F(ErrorPolicyTest, AFailedAssertLogsItsConditionAndGoesOnInReleaseBuilds)
{
    // Zero makes the asserted condition false. The increment after the assert then proves that
    // execution went on past it.
    int reached = 0;
    ENGINE_ASSERT(reached == 1, "Nothing has been reached yet");
    ++reached;
    EXPECT_EQ(reached, 1);
    const LogEntry* entry = CapturedLog().Find("Nothing has been reached yet");
    ASSERT_NE(entry, nullptr);
    EXPECT_NE(entry->message.find("failed: reached == 1"), std::string::npos) << entry->message;
    EXPECT_NE(entry->message.find("ErrorPolicyTests.cpp"), std::string::npos) << entry->message;
}
#else
TEST_F(ErrorPolicyTest, AFailedAssertStopsDebugBuilds)
{
    // The death test runs the statement in a child process, so the failing assert does not take
    // the test runner down with it.
    EXPECT_DEATH(ENGINE_ASSERT(1 + 1 == 3, "Arithmetic broke"), "");
}
#endif

TEST_F(ErrorPolicyTest, AnExceptionBoundaryLogsWhatWasThrownAndWhere)
{
    GameObject* lamp = Create("Lamp");
    struct Case
    {
        const char* name;
        // A plain function pointer is enough because the lambdas in the table capture nothing; the
        // object is handed in as an argument.
        void (*call)(GameObject&);
        const char* line;
    };
    const std::vector<Case> cases = {
        {"standard exception", [](GameObject&) { throw std::runtime_error("bulb"); },
         "Exception in switching on: bulb"},
        {"anything else", [](GameObject&) { throw 7; }, "Exception in switching on: unknown exception"},
        {"renamed, then thrown",
         [](GameObject& object)
         {
             object.SetName("Broken Lamp");
             throw std::runtime_error("fuse");
         },
         "Exception in switching on: fuse"},
    };
    for (const Case& test : cases)
    {
        SCOPED_TRACE(test.name);
        // Without this, the search below could be satisfied by an entry left over from the
        // previous case.
        CapturedLog().Clear();
        EXPECT_FALSE(ContainExceptions("switching on", lamp, [&] { test.call(*lamp); }));
        const LogEntry* entry = CapturedLog().Find(test.line);
        ASSERT_NE(entry, nullptr);
        // In the third case the callback renames the lamp before throwing, so the entry must say
        // "Broken Lamp", not "Lamp".
        EXPECT_EQ(entry->contextName, lamp->GetName()) << "the object is named as it is after the call";
    }
    EXPECT_TRUE(ContainExceptions("switching off", lamp, [] {}));
}

// Records the components it is told about; the first of two throws each time.
class Listening : public WorldSystem
{
public:
    explicit Listening(bool throws) : throws(throws) {}
    void OnComponentEnabled(Component& component) override
    {
        // Recorded before the throw, so the throwing listener's list can still be compared with
        // the quiet one's.
        enabled.push_back(component.GetName());
        if (throws)
            throw std::runtime_error("listener broke");
    }
    void OnComponentDestroyed(Component& component) override
    {
        destroyed.push_back(component.GetName());
        if (throws)
            throw std::runtime_error("listener broke");
    }
    bool throws;
    std::vector<std::string> enabled;
    std::vector<std::string> destroyed;
};

class Marker : public Component
{
    ENGINE_COMPONENT(Marker, Component)
};

TEST_F(ErrorPolicyTest, ASystemThatThrowsDoesNotKeepTheOthersFromBeingTold)
{
    // The thrower is added ahead of the quiet system, so an exception that ended the round of
    // notifications could leave the second one untold.
    auto& first = GetWorld().AddSystem<Listening>(true);
    auto& second = GetWorld().AddSystem<Listening>(false);
    GameObject* object = Create("Beacon");
    Marker* marker = object->AddComponent<Marker>();
    GetWorld().DestroyImmediate(marker);
    EXPECT_EQ(first.enabled, second.enabled);
    EXPECT_EQ(second.enabled.size(), 2u) << "the transform and the marker";
    // Destroying the marker leaves the object and its transform alone, so a single entry appears,
    // under the object's name.
    EXPECT_EQ(second.destroyed, (std::vector<std::string>{"Beacon"}));
    // The throwing system was told of two enables and one destroy, and each of those exceptions is
    // logged separately: two entries here, one below.
    EXPECT_EQ(CapturedLog().CountContaining("Exception in a system's enable notification: listener broke"),
              2u);
    EXPECT_EQ(CapturedLog().CountContaining("Exception in a system's destroy notification: listener broke"),
              1u);
}

} // namespace
} // namespace Engine::Testing
