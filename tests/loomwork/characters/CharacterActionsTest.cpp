/*
 * Plays character actions from a list and checks what they do to the character and whether the
 * list goes on. Run wraps an action in a new list and records its end in `finished`; Peak builds
 * on Run to measure a jump. The jump test compares heights with and without an override, and the
 * scene test checks the placement kept in PlayerCharacter::ON_LOAD_SCENE_DATA after a refused load
 * and after a real one.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "engine/scene/SceneManager.h"
#include "loomwork/characters/ActionCharacterJump.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/characters/PlayerCharacter.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Loomwork::Characters
{
namespace
{

// A floor and a character standing on it at the origin.
class CharacterActionsTest : public Engine::Testing::PhysicsFixture
{
protected:
    // The types are registered before their components are added, and the object stays inactive
    // until the capsule's centre is set.
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        Core::RegisterCoreTypes();
        RegisterCharactersTypes();
        Ground();
        Engine::GameObject* object = Create("Jumper");
        object->SetActive(false);
        auto* controller = object->AddComponent<Engine::CharacterController>();
        controller->center = {0.0F, 1.0F, 0.0F};
        jumper = object->AddComponent<Character>();
        object->SetActive(true);
        controller->Refresh();
        // Settled on the floor, and past the least time between jumps.
        Advance(1.0);
    }

    // Returns once the list has been started; actions that take time need frames afterwards.
    // Without an invoker, a target set to Invoker finds no character.
    void Run(Core::IAction* action, Engine::GameObject* invoker = nullptr)
    {
        // Cleared before Execute, because an action that is done at once calls back during that
        // call.
        finished = false;
        // Kept through single scene loads, as a manager's list would be.
        Engine::GameObject* holder = Create("List");
        GetWorld().GetSceneManager().MarkSurviveSceneLoads(holder);
        auto* list = holder->AddComponent<Core::IActionsList>();
        list->actions = {Engine::Ref<Core::IAction>(action)};
        list->Execute(
            Core::IAction::Target(invoker), [this] { finished = true; }, Core::Parameters::None());
    }

    // The highest the jumper gets within two seconds of starting `jump`.
    float Peak(ActionCharacterJump* jump)
    {
        Run(jump, &jumper->GetGameObject());
        float peak = 0.0F;
        // At 60 frames a second. The whole window is run even after the top is reached, which
        // gives the jumper time to land before the next jump.
        for (int frame = 0; frame < 120; ++frame)
        {
            Step();
            peak = std::max(peak, jumper->GetGameObject().GetTransform().GetPosition().y);
        }
        return peak;
    }

    Character* jumper = nullptr;
    // Set by the callback of the list started last, and cleared by Run.
    bool finished = false;
};

// Measures one jump with the character's own force, one with double that force, and then runs the
// action with no character to act on.
TEST_F(CharacterActionsTest, JumpUsesTheCharactersForceOrTheOverride)
{
    auto* jump = Create("Jump")->AddComponent<ActionCharacterJump>();
    jump->target.target = Core::TargetCharacter::Target::Invoker;
    const float own = Peak(jump);
    EXPECT_TRUE(finished);
    EXPECT_GT(own, 0.5F);

    jump->overrideJumpForce = true;
    jump->jumpForce = 2.0F * jumper->characterLocomotion.jumpForce;
    const float doubled = Peak(jump);
    // Height grows with the square of the starting speed: a jump of 1 becomes about 4. Asking for
    // more than 3 leaves room for the top falling between two frames.
    EXPECT_GT(doubled, 3.0F * own) << "twice the speed, about four times the height";

    Run(jump);
    EXPECT_TRUE(finished) << "no character: the list goes on at once";
}

// The placement is only left for the next scene's player when the scene really loads.
TEST_F(CharacterActionsTest, LoadScenePlayerLeavesThePlacementOnlyForAKnownScene)
{
    GetWorld().GetSceneManager().RegisterScene("Harbour", [](Engine::Scene&) { return true; });
    auto* travel = Create("Travel")->AddComponent<ActionLoadScenePlayer>();
    // The action's object must live through the load that the action itself starts.
    GetWorld().GetSceneManager().MarkSurviveSceneLoads(&travel->GetGameObject());
    // No scene is registered under this name, so the load is refused. The list must still end.
    travel->sceneName = Variables::StringProperty(std::string("../Harbour"));
    travel->playerPosition = {3.0F, 0.0F, -2.0F};
    Run(travel);
    EXPECT_TRUE(finished);
    EXPECT_FALSE(static_cast<CharacterOnLoadSceneData>(PlayerCharacter::ON_LOAD_SCENE_DATA).active);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Error, "no scene named \"../Harbour\""));

    travel->sceneName = Variables::StringProperty(std::string("Harbour"));
    Run(travel);
    // Two frames, so that the requested scene can become the active one.
    Step(2);
    EXPECT_TRUE(finished);
    EXPECT_EQ(GetWorld().GetSceneManager().GetActiveScene()->GetName(), "Harbour");
    // The scene's builder adds no player that could take the placement up, so it is still waiting
    // here with the position from the action.
    const CharacterOnLoadSceneData pending = PlayerCharacter::ON_LOAD_SCENE_DATA;
    EXPECT_TRUE(pending.active);
    EXPECT_EQ(pending.position, Engine::Vector3(3.0F, 0.0F, -2.0F));
}

} // namespace
} // namespace Loomwork::Characters
