/*
 * Checks what the built-in conditions answer when asked directly, with no clause or trigger around
 * them. A test makes conditions on objects of their own, sets their public fields, changes the
 * world and compares the answers from Ask. Most answers follow a change at once, while the scene
 * unload and the input tests go through Step, because they depend on frames having run. Key and
 * mouse events come from the scripted source of the input system that the fixture adds to its
 * world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/SceneManager.h"
#include "loomwork/core/conditions/ConditionActiveObject.h"
#include "loomwork/core/conditions/ConditionEnabledComponent.h"
#include "loomwork/core/conditions/ConditionExistsObject.h"
#include "loomwork/core/conditions/ConditionInputKey.h"
#include "loomwork/core/conditions/ConditionInputMouse.h"
#include "loomwork/core/conditions/ConditionPattern.h"
#include "loomwork/core/conditions/ConditionRigidbody.h"
#include "loomwork/core/conditions/ConditionSceneLoaded.h"
#include "loomwork/core/conditions/ConditionSimple.h"
#include "loomwork/core/conditions/ConditionTag.h"
#include "tests/loomwork/core/CoreTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using ::testing::ElementsAre;
using ::testing::ElementsAreArray;

class BuiltinConditionsTest : public CoreFixture
{
protected:
    // Keeps the address of the system so that Script can reach it later; until this has run, input
    // is null and Script must not be called.
    void AddSystems(Engine::World& world) override { input = &world.AddSystem<Engine::InputSystem>(); }

    // Puts each condition on a new object, so several conditions of one type can be compared in a
    // test without sharing a GameObject.
    template <class T> T* Make() { return Create("Condition")->AddComponent<T>(); }
    // Asked the way clauses ask: with an invoker and no parameters.
    static bool Ask(ICondition& condition, Engine::GameObject* invoker = nullptr)
    {
        return condition.Check(ICondition::Target(invoker), Parameters::None());
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    Engine::InputSystem* input = nullptr;
};

TEST_F(BuiltinConditionsTest, PatternRepeatsItsSequenceAndAnEmptyOneFails)
{
    using Value = ConditionPattern::Value;
    auto* pattern = Make<ConditionPattern>();
    pattern->pattern = {Value::True, Value::False, Value::False};
    std::vector<bool> answers;
    for (int i = 0; i < 5; ++i)
        answers.push_back(Ask(*pattern));
    // Five asks over three values go once through the sequence and two steps into it again, which
    // leaves the index at 5 - 3 = 2.
    EXPECT_THAT(answers, ElementsAre(true, false, false, true, false));
    EXPECT_EQ(pattern->patternIndex, 2);

    auto* alternating = Make<ConditionPattern>();
    EXPECT_TRUE(Ask(*alternating));
    EXPECT_FALSE(Ask(*alternating));
    EXPECT_TRUE(Ask(*alternating));

    // A position left past the end of a shortened sequence starts it over instead of reading past it.
    alternating->patternIndex = 7;
    // True here means a restart from the first value. Wrapping the index instead, 7 modulo 2 for a
    // True, False sequence, would land on the False.
    EXPECT_TRUE(Ask(*alternating));

    alternating->pattern.clear();
    EXPECT_FALSE(Ask(*alternating));
    EXPECT_FALSE(Ask(*alternating));
}

// What each object condition answers for a target that resolves to nothing, and for an object
// that exists but lacks what is asked about.
TEST_F(BuiltinConditionsTest, MissingTargetsAndMissingPartsAnswerPerCondition)
{
    Engine::GameObject* crate = Create("Crate");
    auto* body = Make<ConditionRigidbody>();
    auto* active = Make<ConditionActiveObject>();
    auto* exists = Make<ConditionExistsObject>();
    auto* tag = Make<ConditionTag>();
    // The wanted tag is deliberately the same word as the object's name. The crate has no such tag
    // yet, so a condition that compared names would wrongly pass the second round below.
    tag->conditionTag = "Crate";
    auto* simple = Make<ConditionSimple>();

    struct Case
    {
        const char* name;
        ICondition* condition;
        bool withoutTarget;
        bool withPlainObject;
    };
    // The two flags are the expected answers before and after the targets are set. The rigid body
    // condition passes with no target but fails for an object without a body, so a missing target
    // and a missing part are separate cases.
    const std::vector<Case> cases{
        {"rigid body", body, true, false}, {"active object", active, false, true},
        {"exists", exists, false, true},   {"tag", tag, false, false},
        {"simple", simple, true, true},
    };
    for (const Case& entry : cases)
        EXPECT_EQ(Ask(*entry.condition), entry.withoutTarget) << entry.name;

    body->target.gameObject = crate;
    active->target.gameObject = crate;
    exists->target.gameObject = crate;
    tag->targetGameObject.gameObject = crate;
    for (const Case& entry : cases)
        EXPECT_EQ(Ask(*entry.condition), entry.withPlainObject) << entry.name;

    crate->SetTag("Crate");
    EXPECT_TRUE(Ask(*tag));
    auto* rigidbody = crate->AddComponent<Engine::Rigidbody>();
    // A body that is present but not kinematic still fails; the answer turns true once it is made
    // kinematic.
    EXPECT_FALSE(Ask(*body));
    rigidbody->SetKinematic(true);
    EXPECT_TRUE(Ask(*body));

    simple->satisfied = false;
    EXPECT_FALSE(Ask(*simple));
}

TEST_F(BuiltinConditionsTest, ActiveObjectFollowsTheHierarchyAndTheWantedState)
{
    Engine::GameObject* parent = Create("Parent");
    Engine::GameObject* child = Create("Child", &parent->GetTransform());
    auto* active = Make<ConditionActiveObject>();
    active->target.target = TargetGameObject::Target::Invoker;

    EXPECT_TRUE(Ask(*active, child));
    // Switching off the parent leaves the child's own flag alone, so the changed answer shows that
    // the condition looks at the child's state in the hierarchy.
    parent->SetActive(false);
    EXPECT_FALSE(Ask(*active, child));
    active->isActive.value = false;
    EXPECT_TRUE(Ask(*active, child));
}

TEST_F(BuiltinConditionsTest, EnabledComponentNeedsBothTheComponentAndItsObject)
{
    Engine::GameObject* lamp = Create("Lamp");
    auto* watched = lamp->AddComponent<Engine::Rigidbody>();
    auto* enabled = Make<ConditionEnabledComponent>();
    auto* disabled = Make<ConditionEnabledComponent>();
    disabled->state = ConditionEnabledComponent::CheckStatus::IsDisabled;

    // With no component set, both wanted states fail, so IsDisabled is not simply the opposite of
    // IsEnabled.
    EXPECT_FALSE(Ask(*enabled));
    EXPECT_FALSE(Ask(*disabled));

    enabled->component = watched;
    disabled->component = watched;
    EXPECT_TRUE(Ask(*enabled));
    EXPECT_FALSE(Ask(*disabled));
    watched->SetEnabled(false);
    EXPECT_FALSE(Ask(*enabled));
    EXPECT_TRUE(Ask(*disabled));
    watched->SetEnabled(true);
    // The component itself was just enabled again; its inactive object alone is enough to make it
    // count as disabled.
    lamp->SetActive(false);
    EXPECT_FALSE(Ask(*enabled));
    EXPECT_TRUE(Ask(*disabled));

    // After this, lamp and watched point to destroyed objects and must not be used. Both
    // conditions answer as they did when no component was set.
    GetWorld().DestroyImmediate(lamp);
    EXPECT_FALSE(Ask(*enabled));
    EXPECT_FALSE(Ask(*disabled));
}

TEST_F(BuiltinConditionsTest, SceneLoadedSeesOnlyScenesThatAreLoadedAndStaying)
{
    Engine::SceneManager& scenes = GetWorld().GetSceneManager();
    scenes.RegisterScene("Shop", [](Engine::Scene&) { return true; });
    auto* loaded = Make<ConditionSceneLoaded>();
    loaded->sceneName = "Shop";
    EXPECT_FALSE(Ask(*loaded));

    // Loads additively so that the scene holding the condition under test stays. The next check
    // runs without a Step, so the scene must count as loaded when this call returns.
    scenes.LoadScene("Shop", Engine::LoadSceneMode::Additive);
    EXPECT_TRUE(Ask(*loaded));

    Engine::AsyncOperationPtr unload = scenes.UnloadSceneAsync(scenes.GetSceneByName("Shop"));
    // The unload is asynchronous, so it gets two frames before the answer is read.
    Step(2);
    EXPECT_FALSE(Ask(*loaded));

    loaded->sceneName.clear();
    EXPECT_FALSE(Ask(*loaded));
}

// Read after each frame: the key's edges hold for the frame they happened in.
TEST_F(BuiltinConditionsTest, InputKeyByDefaultPassesOnlyInTheFrameTheSpaceBarIsReleased)
{
    auto* released = Make<ConditionInputKey>();
    auto* pressed = Make<ConditionInputKey>();
    pressed->state = ConditionInputKey::STATE::JustPressed;
    auto* held = Make<ConditionInputKey>();
    held->state = ConditionInputKey::STATE::BeingPressed;

    std::vector<std::string> frames;
    const auto record = [&]
    {
        frames.push_back(std::string(Ask(*pressed) ? "down " : "") + (Ask(*held) ? "held " : "") +
                         (Ask(*released) ? "up" : ""));
    };
    // An idle frame gives the empty first entry. Script events are queued before a Step and read
    // after it, so each later entry describes the frame that has just run.
    Step();
    record();
    Script().PressKey(Engine::KeyCode::Space);
    Step();
    record();
    Step();
    record();
    Script().ReleaseKey(Engine::KeyCode::Space);
    Step();
    record();
    Step();
    record();
    // All three conditions kept their default key, so a full press and release of E must leave the
    // last entry empty.
    Script().TapKey(Engine::KeyCode::E);
    Step(3);
    record();
    EXPECT_THAT(frames, ElementsAreArray({"", "down held ", "held ", "up", "", ""}));
}

TEST_F(BuiltinConditionsTest, InputMouseAsksTheChosenButton)
{
    auto* right = Make<ConditionInputMouse>();
    right->button = ConditionInputMouse::MOUSE_BUTTON::RightButton;
    auto* rightUp = Make<ConditionInputMouse>();
    rightUp->button = ConditionInputMouse::MOUSE_BUTTON::RightButton;
    rightUp->state = ConditionInputMouse::STATE::JustReleased;
    // Left with its default button and state, it has to stay false while button 1, the right one,
    // goes down.
    auto* left = Make<ConditionInputMouse>();

    Script().PressMouseButton(1);
    Step();
    EXPECT_TRUE(Ask(*right));
    EXPECT_FALSE(Ask(*left));
    EXPECT_FALSE(Ask(*rightUp));
    Script().ReleaseMouseButton(1);
    Step();
    // In the frame of the release the condition with the default state is already false, and the
    // one for JustReleased takes over.
    EXPECT_FALSE(Ask(*right));
    EXPECT_TRUE(Ask(*rightUp));
}

} // namespace
} // namespace Loomwork::Core::Testing
