#include <gtest/gtest.h>

#include "loomwork/core/igniters/IgniterVisible.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/loomwork/core/IgniterTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Drawn frames of a real offscreen renderer: the visibility igniters fire from what the cameras
// draw, with their own object as invoker.
class VisibilityIgnitersTest : public Engine::Testing::RenderFixture, public TriggerRecorder
{
protected:
    // A cube before a camera at the origin looking along +z, inactive until its igniters are set.
    Engine::MeshRenderer& Cube()
    {
        MakeCamera(Engine::Vector3::Zero(), Engine::Vector3(0, 0, 1));
        Engine::MeshRenderer& cube = MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3(0, 0, 5),
                                               Engine::Vector3::One(), white.get());
        cube.GetGameObject().SetActive(false);
        return cube;
    }

    std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
};

// Each fires once for its change of what the camera draws; a renderer coming into view does not
// fire the invisible igniter.
TEST_F(VisibilityIgnitersTest, VisibleAndInvisibleFireAsTheCameraStartsAndStopsDrawingTheObject)
{
    Engine::MeshRenderer& seen = Cube();
    Ignite<IgniterVisible>(&seen.GetGameObject());
    seen.GetGameObject().SetActive(true);
    Engine::MeshRenderer& leaving = Cube();
    leaving.GetTransform().SetPosition({1, 0, 5});
    Ignite<IgniterInvisible>(&leaving.GetGameObject());
    leaving.GetGameObject().SetActive(true);
    Frame();
    Frame();
    EXPECT_EQ(Fired(&seen.GetGameObject()), 1);
    EXPECT_EQ(Fired(&leaving.GetGameObject()), 0);

    leaving.GetTransform().SetPosition({0, 0, -5}); // behind the camera
    Frame();
    Frame();
    EXPECT_EQ(Fired(&leaving.GetGameObject()), 1);
    seen.GetTransform().SetPosition({0, 0, -5});
    Frame();
    seen.GetTransform().SetPosition({0, 0, 5});
    Frame();
    EXPECT_EQ(Fired(&seen.GetGameObject()), 2);
    EXPECT_EQ(fired.size(), 3u);
}

// The trigger enables the running platform's igniter; one stored disabled for another platform
// hears no frame.
TEST_F(VisibilityIgnitersTest, AVisibleIgniterOfAnotherPlatformNeverFires)
{
    Engine::MeshRenderer& cube = Cube();
    Engine::GameObject& object = cube.GetGameObject();
    Ignite<IgniterVisible>(&object, Key(Trigger::Platforms::Desktop), false);
    Ignite<IgniterInvisible>(&object, Key(Trigger::Platforms::Mobile), false);
    object.SetActive(true);
    Frame();
    EXPECT_TRUE(fired.empty());
    cube.GetTransform().SetPosition({0, 0, -5});
    Frame();
    EXPECT_EQ(fired.size(), 1u) << "only the Mobile igniter, for leaving the view";
}

} // namespace
} // namespace Loomwork::Core::Testing
