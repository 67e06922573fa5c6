/*
 * Loads a scene from JSON files on disk and checks that its colliders, bodies, triggers, character
 * controller and navigation agent get their values and work in the simulation. The fixture
 * registers the component types, points the content root at a temporary directory and installs the
 * scene provider; a test then writes its files and loads the scene by name. Values are checked on
 * the components and through their effects, such as where a ball rests or a ray hits.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/content/SceneContent.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/TwistSwingJoint.h"
#include "engine/scene/ComponentRegistry.h"
#include "engine/scene/Scene.h"
#include "tests/engine/physics/PhysicsTestSupport.h"

namespace Engine::Testing
{
namespace
{

// Physics components written in a scene file, read by the content loader.
class PhysicsContentTest : public PhysicsFixture
{
protected:
    // The types are registered and the provider is installed before a test loads anything, since
    // the loader has to turn the type names in the file into components.
    void SetUp() override
    {
        PhysicsFixture::SetUp();
        RegisterPhysicsTypes();
        RegisterNavigationTypes();
        // The process id keeps test processes running side by side out of each other's files.
        // Removing the directory first clears what an earlier process with the same id may have
        // left.
        directory =
            std::filesystem::temp_directory_path() / ("quill-physics-content-" + std::to_string(::getpid()));
        std::filesystem::remove_all(directory);
        std::filesystem::create_directories(directory / "scenes");
        Resources::SetContentRoot(ContentRoot(directory, "content"));
        SceneContent::InstallSceneProvider(GetWorld());
    }
    // The world goes first, while its content root and files still exist; then the root is reset
    // and the directory deleted.
    void TearDown() override
    {
        PhysicsFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
        std::filesystem::remove_all(directory);
    }
    // The argument is the complete JSON array, brackets included, pasted in unchecked. Both
    // streams are temporaries that close at the end of their statement, so the files are complete
    // when LoadScene reads them.
    void WriteScene(const std::string& objects)
    {
        std::ofstream(directory / "scenes.json") << R"({"scenes": ["Arena"]})";
        std::ofstream(directory / "scenes" / "Arena.scene.json") << R"({"objects": )" + objects + "}";
    }

    std::filesystem::path directory;
};

TEST_F(PhysicsContentTest, ComponentsAreKnownByTheirFullNames)
{
    for (const char* name :
         {"Engine.BoxCollider", "Engine.SphereCollider", "Engine.CapsuleCollider", "Engine.MeshCollider",
          "Engine.CharacterController", "Engine.Rigidbody", "Engine.TwistSwingJoint", "Engine.NavMeshAgent"})
    {
        EXPECT_NE(ComponentRegistry::Find(name), nullptr) << name;
    }
}

TEST_F(PhysicsContentTest, ASceneOfCollidersBodiesTriggersAndControllersWorksFromItsFile)
{
    // Box sizes are full extents, so the ground of height 1 at y = -0.5 has its top at 0. The ball
    // starts at y = 8 above a trigger sphere spanning 1.5 to 4.5 and must cross it on the way
    // down.
    WriteScene(R"([
      {"id": "ground", "name": "Ground", "transform": {"position": [0, -0.5, 0]},
       "components": [{"type": "Engine.BoxCollider", "size": [40, 1, 40]}]},
      {"id": "volume", "name": "Volume", "transform": {"position": [0, 3, 0]},
       "components": [{"type": "Engine.SphereCollider", "radius": 1.5, "isTrigger": true}]},
      {"id": "ball", "name": "Ball", "transform": {"position": [0, 8, 0]},
       "components": [{"type": "Engine.SphereCollider", "radius": 0.5, "material": {"friction": 0.3}},
                      {"type": "Engine.Rigidbody", "mass": 3}]},
      {"id": "hero", "name": "Hero", "layer": 8, "transform": {"position": [5, 0.08, 0]},
       "components": [{"type": "Engine.CharacterController", "radius": 0.3, "height": 1.6, "center": [0, 0.8, 0],
                       "stepOffset": 0.25},
                      {"type": "Engine.NavMeshAgent", "speed": 5, "stoppingDistance": 0.5, "updatePosition": false,
                       "obstacleAvoidanceType": 2}]}
    ])");
    Scene* scene = GetWorld().GetSceneManager().LoadScene("Arena");
    ASSERT_NE(scene, nullptr);
    GameObject* volume = GetWorld().FindGameObject("Volume");
    GameObject* ball = GetWorld().FindGameObject("Ball");
    GameObject* hero = GetWorld().FindGameObject("Hero");
    ASSERT_TRUE(volume && ball && hero);
    // Added before time advances, so that it is there for both the enter and the exit event.
    auto* onVolume = volume->AddComponent<PhysicsRecorder>();

    // The ball falls 7.5 before it touches; at 9.8 m/s² that takes about 1.24 s, which leaves time
    // to come to rest at its radius of 0.5.
    Advance(2.0);
    EXPECT_NEAR(ball->GetTransform().GetPosition().y, 0.5F, 0.02F);
    EXPECT_EQ(ball->GetComponent<Rigidbody>()->mass, 3.0F);
    const auto* ballCollider = ball->GetComponent<SphereCollider>();
    EXPECT_EQ(ballCollider->material, (PhysicsMaterial{0.3F, 0.0F})) << "restitution keeps its default";
    // Reads the friction from the physics world's shape too, as a value could reach the component
    // without reaching the simulation.
    EXPECT_EQ(System().GetPhysicsWorld().FindShape(ballCollider->GetPhysicsShape())->Material().friction,
              0.3F);
    EXPECT_EQ(onVolume->Count("trigger-enter Ball"), 1);
    EXPECT_EQ(onVolume->Count("trigger-exit Ball"), 1);

    auto* controller = hero->GetComponent<CharacterController>();
    ASSERT_NE(controller, nullptr);
    EXPECT_EQ(controller->radius, 0.3F);
    // The capsule's lowest point starts at 0.08 + 0.8 - 0.8 = 0.08 above the ground, so a move of
    // 0.1 down is enough to meet it.
    controller->Move({0, -0.1F, 0});
    EXPECT_TRUE(controller->IsGrounded());
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({5, 1.0F, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.collider, controller);
    EXPECT_NEAR(hit.distance, 5.0F - 0.3F, 1e-3F) << "the file's radius";
    // The capsule's top is at most 0.08 + 1.6 = 1.68, so a ray at 1.9 passes over it.
    EXPECT_FALSE(Physics::Raycast({5, 1.9F, -5}, {0, 0, 1}, hit)) << "the file's height";

    auto* agent = hero->GetComponent<NavMeshAgent>();
    ASSERT_NE(agent, nullptr);
    EXPECT_EQ(agent->speed, 5.0F);
    EXPECT_FALSE(agent->updatePosition);
    // The file gives this enum as the number 2, so the check also ties that number to its
    // enumerator.
    EXPECT_EQ(agent->obstacleAvoidanceType, ObstacleAvoidanceType::MedQualityObstacleAvoidance);
}

} // namespace
} // namespace Engine::Testing
