/*
 * Loads the shipped CharacterYard scene into a headless world and plays it, so that content and
 * character code are checked together. The fixture registers the component types, points the
 * resources at the content folder and loads the scene before each test, then clears that shared
 * state. One test sends three creatures to markers and a pet after the hero, watching the
 * creatures in every frame; the other checks where the camera stands and looks. Both end by
 * requiring a log without warnings, so a complaint fails the test even when the movement is right.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "engine/animation/AnimationTypes.h"
#include "engine/assets/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/input/InputSystem.h"
#include "engine/log/LogCapture.h"
#include "engine/math/Quaternion.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/world/World.h"
#include "loomwork/camera/CameraTypes.h"
#include "loomwork/characters/Character.h"
#include "loomwork/characters/CharactersTypes.h"
#include "loomwork/characters/LocomotionSystemFollow.h"
#include "loomwork/characters/NavigationMarker.h"
#include "loomwork/characters/TargetCharacter.h"
#include "loomwork/core/CoreTypes.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Characters
{
namespace
{

using Engine::Vector3;

std::filesystem::path ShippedContent()
{
    // The environment variable lets the tests run from any working directory; when it is unset,
    // the content folder is looked for under the current one.
    const char* source = std::getenv("QUILLMARK_SOURCE_DIR");
    return std::filesystem::path(source != nullptr ? source : ".") / "content";
}

float Flat(const Vector3& a, const Vector3& b)
{
    // Leaves out height: a standing character's origin rests about 0.08 above the ground, which
    // should not count towards the distance to a marker.
    return Vector3::Scale(a - b, {1.0F, 0.0F, 1.0F}).Magnitude();
}

// The shipped character yard, played headless: a hero and four creatures on the navigation mesh
// baked from its ground, its wall across the middle (x from -8 to 8, z from 1.5 to 2.5) and two
// rocks, with three navigation markers.
class CharacterYardTest : public Engine::Testing::WorldFixture
{
protected:
    void AddSystems(Engine::World& world) override
    {
        world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
        world.AddSystem<Engine::NavigationSystem>().cacheDirectory.clear();
    }
    // The order matters: types are registered and the content root and scene provider installed
    // before LoadScene, which depends on them to build the scene. A failed load is fatal, and
    // GoogleTest then skips the test body.
    void SetUp() override
    {
        WorldFixture::SetUp();
        Engine::RegisterAnimationTypes();
        Engine::RegisterPhysicsTypes();
        Engine::RegisterNavigationTypes();
        Engine::RegisterRenderTypes();
        Engine::RegisterGraphicsTypes();
        Core::RegisterCoreTypes();
        RegisterCharactersTypes();
        Camera::RegisterCameraTypes();
        Engine::Resources::SetContentRoot(Engine::ContentRoot(ShippedContent(), "content"));
        Engine::SceneContent::InstallSceneProvider(GetWorld());
        scene = GetWorld().GetSceneManager().LoadScene("CharacterYard");
        ASSERT_NE(scene, nullptr);
    }
    // The world goes first, so its objects are gone before the resources and assets they may use
    // are cleared. The content root is static state, so it is reset for later tests.
    void TearDown() override
    {
        WorldFixture::TearDown();
        Engine::Resources::Clear();
        Engine::Assets::Clear();
        Engine::Resources::SetContentRoot(Engine::ContentRoot());
    }

    Engine::GameObject& Named(const std::string& name)
    {
        Engine::GameObject* object = GetWorld().FindGameObject(name);
        // EXPECT rather than ASSERT, because ASSERT returns without a value and cannot be used in
        // a function that returns a reference.
        EXPECT_NE(object, nullptr) << name;
        return *object;
    }
    Character& CharacterNamed(const std::string& name)
    {
        auto* character = Named(name).GetComponent<Character>();
        EXPECT_NE(character, nullptr) << name;
        return *character;
    }
    NavigationMarker& Marker(const std::string& name)
    {
        auto* marker = Named("Marker " + name).GetComponent<NavigationMarker>();
        EXPECT_NE(marker, nullptr) << name;
        return *marker;
    }
    static Vector3 Position(const Character& c) { return c.GetGameObject().GetTransform().GetPosition(); }

    Engine::Scene* scene = nullptr;
};

TEST_F(CharacterYardTest, CreaturesWalkRoundTheWallToTheirMarkersAndAPetKeepsUpWithTheHero)
{
    Step(5); // settled on the ground; the mesh is baked on first use
    Character* hero = Core::TargetCharacter(Core::TargetCharacter::Target::Player).GetCharacter(nullptr);
    ASSERT_NE(hero, nullptr) << "the hero carries the player hook";
    EXPECT_EQ(hero->GetGameObject().GetName(), "Hero");
    EXPECT_TRUE(hero->characterLocomotion.canUseNavigationMesh);

    // Who goes where: each creature walks from one side of the wall to the other.
    struct Errand
    {
        const char* creature;
        const char* marker;
        int reports = 0;
        bool wentRound = true; // never crossed the wall's line where the wall stands
        float lastZ = 0.0F;
    };
    std::vector<Errand> errands{{"Slime 1", "North"}, {"Beetle 1", "Den"}, {"Beetle 2", "South"}};
    const std::map<std::string, int> avoidance{{"Slime 1", 3}, {"Beetle 1", 4}, {"Beetle 2", 0}};
    for (Errand& errand : errands)
    {
        Character& creature = CharacterNamed(errand.creature);
        ASSERT_TRUE(creature.characterLocomotion.canUseNavigationMesh) << errand.creature;
        ASSERT_NE(creature.characterLocomotion.GetNavmeshAgent(), nullptr) << errand.creature;
        const NavigationMarker& marker = Marker(errand.marker);
        errand.lastZ = Position(creature).z;
        // The callback holds a reference to its errand, so the vector must not grow once the
        // targets are set.
        creature.characterLocomotion.SetTarget(marker.GetPosition(), TargetRotation(true, marker.GetFacing()),
                                               marker.stopThreshold, [&errand] { ++errand.reports; });
    }
    Character& pet = CharacterNamed("Slime 2");
    // 2 and 4 are the inner and outer radius: the pet walks up to the inner one and may then rest
    // anywhere within the outer.
    pet.characterLocomotion.FollowTarget(&hero->GetGameObject(), 2.0F, 4.0F);
    // The cast shows that FollowTarget switched the strategy. The pointer is read again after the
    // run, which relies on the pet keeping this strategy object.
    const auto* follow =
        dynamic_cast<LocomotionSystemFollow*>(pet.characterLocomotion.GetCurrentLocomotionSystem());
    ASSERT_NE(follow, nullptr);

    // The hero strolls east for two seconds and stands.
    hero->characterLocomotion.SetDirectionalDirection({1.0F, 0.0F, 0.0F});
    bool avoidanceCopied = true;
    for (int frame = 0; frame < 60 * 25; ++frame)
    {
        if (frame == 120)
            hero->characterLocomotion.SetDirectionalDirection(Vector3::Zero());
        Step();
        for (Errand& errand : errands)
        {
            Character& creature = CharacterNamed(errand.creature);
            const Vector3 at = Position(creature);
            // The product is negative when the wall's centre line, z = 2, lies between the last
            // two positions: going from 1.95 to 2.03 gives -0.05 × 0.03. Such a crossing with x
            // within 8.2 of the middle went through the wall, not round its end.
            const bool crossed = (errand.lastZ - 2.0F) * (at.z - 2.0F) < 0.0F;
            if (crossed && std::fabs(at.x) < 8.0F + 0.2F)
                errand.wentRound = false;
            errand.lastZ = at.z;
            // The setting is compared only while the agent strategy is in charge; once the
            // creature stands at its marker the agent is disabled.
            if (creature.characterLocomotion.GetCurrentLocomotionType() ==
                CharacterLocomotion::LOCOMOTION_SYSTEM::NavigationMeshAgent)
            {
                avoidanceCopied =
                    avoidanceCopied &&
                    static_cast<int>(creature.characterLocomotion.GetNavmeshAgent()->obstacleAvoidanceType) ==
                        avoidance.at(errand.creature);
            }
        }
    }
    EXPECT_TRUE(avoidanceCopied) << "each creature's agent avoids with the quality its content gives";

    for (const Errand& errand : errands)
    {
        const Character& creature = CharacterNamed(errand.creature);
        const NavigationMarker& marker = Marker(errand.marker);
        // Exactly one report: the creature goes on standing at its marker for the rest of the 25 s
        // without announcing its arrival again.
        EXPECT_EQ(errand.reports, 1) << errand.creature;
        EXPECT_TRUE(errand.wentRound) << errand.creature;
        EXPECT_LE(Flat(Position(creature), marker.GetPosition()), marker.stopThreshold + 0.05F)
            << errand.creature;
        EXPECT_LT(Vector3::Angle(creature.GetGameObject().GetTransform().Forward(), marker.GetFacing()), 0.5F)
            << errand.creature << " faces the way its marker points";
        EXPECT_TRUE(creature.IsGrounded()) << errand.creature;
        EXPECT_NEAR(Position(creature).y, 0.08F, 0.02F)
            << errand.creature << " stands on the ground, its skin apart";
        EXPECT_FALSE(creature.characterLocomotion.GetNavmeshAgent()->IsEnabled())
            << errand.creature << ": standing, the capsule holds it again";
    }

    // The pet came round the wall after the hero and stands within its radii.
    EXPECT_GT(Position(*hero).x, 8.0F);
    // The lower bound below is 1.5 and not the inner radius of 2, which leaves the pet room to
    // come to rest slightly inside it.
    const float gap = Flat(Position(pet), Position(*hero));
    EXPECT_LE(gap, 4.0F);
    EXPECT_GT(gap, 1.5F) << "it stops at the inner radius rather than walking into the hero";
    EXPECT_FALSE(follow->isFollowing);
    EXPECT_LT(Position(pet).z, 1.5F) << "on the hero's side of the wall";

    for (const Engine::LogEntry& entry : CapturedLog().Entries())
        EXPECT_LT(entry.level, Engine::LogLevel::Warning) << entry.line;
}

TEST_F(CharacterYardTest, TheMainCameraKeepsTheHeroInViewThroughItsAdventureMotor)
{
    Engine::Transform& camera = Named("Main Camera").GetTransform();
    Character& hero = CharacterNamed("Hero");
    const auto expectLookingAtHero = [&](const char* when)
    {
        // The camera aims at a point 1.5 above the hero's feet. The vector is built from the
        // current positions on each call, so the same check serves before and after the teleport.
        const Vector3 view = Position(hero) + Vector3(0.0F, 1.5F, 0.0F) - camera.GetPosition();
        EXPECT_NEAR(view.Magnitude(), 8.0F, 0.1F) << when << ": at its zoom, nothing in between";
        EXPECT_LT(Vector3::Angle(camera.Forward(), view), 2.0F) << when;
    };
    Step(10);
    expectLookingAtHero("placed on the first frame");

    hero.characterLocomotion.Teleport(Vector3(-6.0F, 0.0F, -8.0F));
    // Two seconds let the camera catch up with the jump in position before it is measured again.
    Step(120);
    expectLookingAtHero("after the hero moved");

    for (const Engine::LogEntry& entry : CapturedLog().Entries())
        EXPECT_LT(entry.level, Engine::LogLevel::Warning) << entry.line;
}

} // namespace
} // namespace Loomwork::Characters
