#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/render/IVisibilityHandler.h"
#include "tests/engine/graphics/RenderFixture.h"

namespace Engine::Testing
{

// Writes down what its object's renderer hears.
class VisibilityJournal : public Component, public IVisibilityHandler
{
    ENGINE_COMPONENT(VisibilityJournal, Component)

public:
    std::vector<std::string>* journal = nullptr;
    void OnBecameVisible() override { journal->push_back("visible"); }
    void OnBecameInvisible() override { journal->push_back("invisible"); }
};

namespace
{

class VisibilityTest : public RenderFixture
{
protected:
    // A cube in front of a camera at the origin looking along +z, heard by a journal.
    MeshRenderer& WatchedCube()
    {
        MakeCamera(Vector3::Zero(), Vector3(0, 0, 1));
        MeshRenderer& cube =
            MakeShape(MeshRenderer::Shape::Cube, Vector3(0, 0, 5), Vector3::One(), white.get());
        cube.GetGameObject().AddComponent<VisibilityJournal>()->journal = &journal;
        return cube;
    }
    void MoveTo(MeshRenderer& renderer, Vector3 position) { renderer.GetTransform().SetPosition(position); }

    std::unique_ptr<Material> white = Unlit(Color::White());
    std::vector<std::string> journal;
};

using Journal = std::vector<std::string>;

// Each change is heard once, in the frame it is drawn (or no longer drawn): leaving the view,
// coming back, a camera's culling mask leaving out the layer, the renderer being disabled.
TEST_F(VisibilityTest, RenderersAreHeardOnceWhenCamerasStartOrStopDrawingThem)
{
    MeshRenderer& cube = WatchedCube();
    EXPECT_FALSE(cube.IsVisible());
    Frame();
    Frame();
    EXPECT_EQ(journal, Journal({"visible"}));
    EXPECT_TRUE(cube.IsVisible());

    MoveTo(cube, Vector3(0, 0, -5)); // behind the camera
    Frame();
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible"}));
    EXPECT_FALSE(cube.IsVisible());
    MoveTo(cube, Vector3(0.5f, 0, 5));
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible", "visible"}));

    cube.GetGameObject().SetLayer(9);
    for (Camera* camera : render->Scene().cameras)
        camera->cullingMask = ~(1u << 9);
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible", "visible", "invisible"}));
    cube.GetGameObject().SetLayer(0);
    Frame();
    cube.SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible", "visible", "invisible", "visible", "invisible"}));
    cube.SetEnabled(true); // disabled and enabled again between two frames: still seen, nothing heard
    Frame();
    cube.SetEnabled(false);
    cube.SetEnabled(true);
    Frame();
    EXPECT_EQ(journal,
              Journal({"visible", "invisible", "visible", "invisible", "visible", "invisible", "visible"}));
}

// A second camera that also sees the renderer changes nothing; only when neither draws it is it
// invisible. A disabled handler hears nothing.
TEST_F(VisibilityTest, AnyCameraKeepsARendererVisibleAndDisabledHandlersHearNothing)
{
    MeshRenderer& cube = WatchedCube();
    Camera& behind = MakeCamera(Vector3(0, 0, 10), Vector3(0, 0, 0));
    Frame();
    MoveTo(cube, Vector3(0, 0, -5)); // behind the first camera, still before the second
    Frame();
    EXPECT_EQ(journal, Journal({"visible"}));
    behind.SetEnabled(false);
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible"}));

    cube.GetGameObject().GetComponent<VisibilityJournal>()->SetEnabled(false);
    behind.SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, Journal({"visible", "invisible"}));
}

} // namespace
} // namespace Engine::Testing
