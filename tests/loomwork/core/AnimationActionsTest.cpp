/*
 * Drives the animation actions through action lists and reads the result back from a real animator
 * and a timeline player. The fixture builds a controller in code and puts it on a guard object;
 * the tests then make actions, start them with Run and let frames pass with Step. An action writes
 * its value during Run, but the state machine takes a transition only in a following frame, so
 * parameter values are checked before Step and state names after it. Controller, guard and
 * animator are set up anew for each test.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>

#include "engine/animation/AnimationTypes.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ControllerInstance.h"
#include "engine/timeline/TimelineAsset.h"
#include "engine/timeline/TimelineDirector.h"
#include "loomwork/core/actions/ActionAnimation.h"
#include "tests/loomwork/core/BuiltinActionsSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Engine::AnimatorParameterType;

// A guard whose controller declares one parameter of each kind and has two layers. From Idle, the
// base layer goes to a state of its own when each parameter reaches its value: Fire (trigger) to
// Shooting, Armed (bool) to Aiming, Count (int) = 7 to Counting, Speed (float) > 2 to Running.
class AnimationActionsTest : public BuiltinActionsFixture
{
protected:
    void SetUp() override
    {
        BuiltinActionsFixture::SetUp();
        // BuiltinActionsFixture registers the physics, render and UI kinds itself; the animation
        // kinds are added here, before the first Animator is made.
        Engine::RegisterAnimationTypes();
        controller.SetName("Guard");
        // The names are matched as plain text by the conditions below and by the tests. No
        // starting values are given, and the tests count on 0 and false at rest.
        for (const auto& [name, type] :
             {std::pair{"Speed", AnimatorParameterType::Float},
              std::pair{"Count", AnimatorParameterType::Int}, std::pair{"Armed", AnimatorParameterType::Bool},
              std::pair{"Fire", AnimatorParameterType::Trigger}})
        {
            Engine::AnimatorParameter parameter;
            parameter.name = name;
            parameter.type = type;
            controller.parameters.push_back(parameter);
        }
        Engine::AnimatorControllerLayer base;
        base.name = "Base";
        // Idle has to be the first state: the loop below hangs each transition on states.front(),
        // and the check at the end of SetUp expects the guard to start here.
        base.states.push_back(State("Idle"));
        // At rest none of the four conditions holds, so the guard stays in Idle until something is
        // written. The tests write 7, which meets Equals 7, and 2.5, which meets Greater 2.
        for (const auto& [destination, condition] :
             {std::pair{"Shooting", Engine::AnimatorCondition{"Fire", Engine::ConditionMode::If, 0.0F}},
              std::pair{"Aiming", Engine::AnimatorCondition{"Armed", Engine::ConditionMode::If, 0.0F}},
              std::pair{"Counting", Engine::AnimatorCondition{"Count", Engine::ConditionMode::Equals, 7.0F}},
              std::pair{"Running", Engine::AnimatorCondition{"Speed", Engine::ConditionMode::Greater, 2.0F}}})
        {
            base.states.push_back(State(destination));
            Engine::AnimatorTransition transition;
            transition.destination = destination;
            // With no blend time the destination is already the current state after the single
            // Step the tests take.
            transition.duration = 0.0F;
            transition.conditions.push_back(condition);
            // front() is asked for on each pass, because a reference kept from before the loop
            // could dangle once push_back moves the states.
            base.states.front().transitions.push_back(transition);
        }
        Engine::AnimatorControllerLayer upper;
        upper.name = "Upper";
        // Starting from 0 makes the weight written by the layer test stand out from both the start
        // value and the base layer's 1.
        upper.weight = 0.0F;
        upper.states.push_back(State("Idle"));
        // The layers are copied here, so later changes to base or upper would not reach the
        // controller. The order fixes the indices: Base is 0, Upper is 1.
        controller.layers = {base, upper};
        guard = Create("Guard");
        animator = guard->AddComponent<Engine::Animator>();
        // The animator gets a pointer to the fixture's own controller, which is why parameters and
        // layers are filled in first.
        animator->SetController(&controller);
        Step();
        // A fatal failure in SetUp keeps the test body from running, so no test starts from a
        // state other than Idle.
        ASSERT_EQ(CurrentState(), "Idle");
    }

    static Engine::AnimatorState State(const std::string& name)
    {
        Engine::AnimatorState state;
        state.name = name;
        return state;
    }

    // Reads layer 0, the base layer, where the transitions are. The controller instance is used
    // without a null check, so a controller must have been set before.
    std::string CurrentState() { return animator->GetControllerInstance()->GetCurrentStateName(0); }

    // Aims the action at the guard and names the parameter, but leaves the value fields at their
    // defaults; the test fills in the ones it needs. The target is an object, not an Animator, so
    // tests can swap in null or an object that has none.
    ActionAnimate* Animate(const char* name, AnimatorParameterType type)
    {
        auto* animate = Make<ActionAnimate>();
        animate->animator.gameObject = guard;
        animate->parameterName = name;
        animate->parameterType = type;
        return animate;
    }

    Engine::AnimatorController controller;
    Engine::GameObject* guard = nullptr;
    Engine::Animator* animator = nullptr;
};

// Each kind of parameter is written as its own kind and moves the guard's state machine.
TEST_F(AnimationActionsTest, AnimateSetsTheParameterOfItsTypeAndTheControllerFollows)
{
    struct Case
    {
        const char* parameter;
        AnimatorParameterType type;
        const char* reached;
    };
    for (const Case& c : {Case{"Fire", AnimatorParameterType::Trigger, "Shooting"},
                          Case{"Armed", AnimatorParameterType::Bool, "Aiming"},
                          Case{"Count", AnimatorParameterType::Int, "Counting"},
                          Case{"Speed", AnimatorParameterType::Float, "Running"}})
    {
        SCOPED_TRACE(c.parameter);
        // Back to Idle with every parameter at rest.
        animator->SetController(&controller);
        // The states reached have no transitions of their own. Without the controller set again,
        // the second case would still sit in Shooting.
        Step();
        ASSERT_EQ(CurrentState(), "Idle");

        ActionAnimate* animate = Animate(c.parameter, c.type);
        // All three values are filled in whatever the kind, so a write through the wrong field
        // would show in the second check of each branch below.
        animate->parameterInteger = 7;
        animate->parameterFloat = 2.5F;
        animate->parameterBool = true;
        Run({animate});
        // No frame has passed since Run, so the action ends within the call that starts it.
        EXPECT_TRUE(finished);
        switch (c.type)
        {
        case AnimatorParameterType::Float:
            EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 2.5F);
            EXPECT_EQ(animator->GetInteger("Count"), 0) << "the other values stay where they were";
            break;
        case AnimatorParameterType::Int:
            EXPECT_EQ(animator->GetInteger("Count"), 7);
            EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0F);
            break;
        case AnimatorParameterType::Bool:
            EXPECT_TRUE(animator->GetBool("Armed"));
            EXPECT_EQ(animator->GetInteger("Count"), 0);
            break;
        case AnimatorParameterType::Trigger:
            // GetBool also reads a trigger: true while it is pending, false once a transition has
            // taken it.
            EXPECT_TRUE(animator->GetBool("Fire")) << "the trigger waits for a transition to use it";
            EXPECT_FALSE(animator->GetBool("Armed"));
            break;
        }
        Step();
        EXPECT_EQ(CurrentState(), c.reached);
        if (c.type == AnimatorParameterType::Trigger)
            EXPECT_FALSE(animator->GetBool("Fire")) << "the transition used the trigger up";
    }
}

TEST_F(AnimationActionsTest, AnimateWithTheBoolOffClearsIt)
{
    // No Step comes between this write and the action, so the guard is still in Idle. If the flag
    // stayed set, the Step at the end would take it to Aiming.
    animator->SetBool("Armed", true);
    ActionAnimate* disarm = Animate("Armed", AnimatorParameterType::Bool);
    disarm->parameterBool = false;
    Run({disarm});
    EXPECT_FALSE(animator->GetBool("Armed"));
    Step();
    EXPECT_EQ(CurrentState(), "Idle");
}

// No object, an object without an animator, or a name the controller lacks: nothing changes and
// the list goes on.
TEST_F(AnimationActionsTest, AnimateWithNothingToDriveDoesNothingAndTheListGoesOn)
{
    // All four actions share one list, so it finishes only if each of them hands on to the next.
    ActionAnimate* noObject = Animate("Fire", AnimatorParameterType::Trigger);
    noObject->animator.gameObject = nullptr;
    ActionAnimate* noAnimator = Animate("Fire", AnimatorParameterType::Trigger);
    noAnimator->animator.gameObject = Create("Crate");
    ActionAnimate* unknown = Animate("Nope", AnimatorParameterType::Float);
    ActionAnimate* wrongKind = Animate("Speed", AnimatorParameterType::Int);
    // Speed is declared as a float. Had the 9 been written there, it would pass the threshold of 2
    // and the last Step would end in Running.
    wrongKind->parameterInteger = 9;
    Run({noObject, noAnimator, unknown, wrongKind});
    EXPECT_TRUE(finished);
    EXPECT_FALSE(animator->GetBool("Fire"));
    // Reading a name the controller lacks gives 0, which also shows that the action did not add
    // the parameter.
    EXPECT_FLOAT_EQ(animator->GetFloat("Nope"), 0.0F);
    EXPECT_FLOAT_EQ(animator->GetFloat("Speed"), 0.0F) << "an integer is not written into a float";
    Step();
    EXPECT_EQ(CurrentState(), "Idle");
}

// The first run leaves layerIndex at its default, and the weight lands on layer 1, Upper. The same
// action is then changed and run again, since it takes its fields afresh each time.
TEST_F(AnimationActionsTest, AnimatorLayerSetsTheWeightOfALayerItHasAndLeavesOthersAlone)
{
    auto* layer = Make<ActionAnimatorLayer>();
    layer->animator.gameObject = guard;
    layer->weight = Variables::NumberProperty(0.75F);
    Run({layer});
    EXPECT_TRUE(finished);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75F);
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0F);
    Step();
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75F) << "the weight holds over frames";

    // The controller has layers 0 and 1, so 5 lies past the end and -1 before the start. The new
    // weight 0.25 differs from the 1 and 0.75 in place, so a stray write to either layer would
    // show.
    for (std::int32_t missing : {5, -1})
    {
        layer->layerIndex = missing;
        layer->weight = Variables::NumberProperty(0.25F);
        Run({layer});
        EXPECT_TRUE(finished) << "layer " << missing;
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(0), 1.0F) << "layer " << missing;
        EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75F) << "layer " << missing;
    }

    // The index is valid again, which leaves the missing animator as the only reason for nothing
    // to change.
    layer->layerIndex = 1;
    layer->animator.gameObject = Create("Crate");
    Run({layer});
    EXPECT_TRUE(finished) << "an object without an animator";
    EXPECT_FLOAT_EQ(animator->GetLayerWeight(1), 0.75F);
}

// A cutscene of one ten-second clip: playing moves its playhead frame by frame, pausing holds it,
// playing again resumes from there and stopping goes back to the start.
TEST_F(AnimationActionsTest, TimelinePlaysPausesAndStopsThePlayer)
{
    Engine::TimelineAsset cutscene;
    Engine::TimelineTrack& track = cutscene.AddTrack<Engine::TimelineTrack>();
    // Far longer than the twelve frames played in all, so the playhead never reaches the end of
    // the clip.
    track.CreateClip(0.0).duration = 10.0;
    auto* director = Create("Cutscene")->AddComponent<Engine::TimelineDirector>();
    // Only the action may start the playhead, or the first expected time would be off.
    director->playOnAwake = false;
    director->SetTimeline(&cutscene);
    auto* control = Make<ActionTimeline>();
    control->director = director;
    struct Case
    {
        ActionTimeline::Operation operation;
        Engine::PlayState state;
        double timeAfterFrames; // the playhead after 6 more frames
    };
    const double sixFrames = 6.0 * static_cast<double>(FRAME_DELTA);
    // The cases run in this order on one player and build on each other. At 1/60 s a frame, six
    // frames are 0.1 s, so the playhead reads 0.1 after Play, still 0.1 after Pause, 0.2 after the
    // second Play and 0 after Stop.
    for (const Case& c : {Case{ActionTimeline::Operation::Play, Engine::PlayState::Playing, sixFrames},
                          Case{ActionTimeline::Operation::Pause, Engine::PlayState::Paused, sixFrames},
                          Case{ActionTimeline::Operation::Play, Engine::PlayState::Playing, 2.0 * sixFrames},
                          Case{ActionTimeline::Operation::Stop, Engine::PlayState::Stopped, 0.0}})
    {
        control->operation = c.operation;
        Run({control});
        EXPECT_TRUE(finished);
        // The state changes during Run itself; the frames that follow only show whether the
        // playhead moves.
        EXPECT_EQ(director->GetState(), c.state) << static_cast<int>(c.operation);
        Step(6);
        EXPECT_NEAR(director->GetTime(), c.timeAfterFrames, 1e-4) << static_cast<int>(c.operation);
    }

    control->director = nullptr;
    Run({control});
    EXPECT_TRUE(finished) << "no player: nothing to do";
}

} // namespace
} // namespace Loomwork::Core::Testing
