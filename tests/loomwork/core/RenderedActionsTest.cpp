/*
 * Runs actions on a material colour, a light and a blend shape inside a real action list, then
 * judges them by pixels read from offscreen frames. Each test sets up a small scene on a black
 * background, reads a frame, runs the action and reads another frame. Colour and light changes are
 * read straight after Run, while the blend shape is driven over time and needs the clock advanced
 * first. SetUp registers the core types before a test adds its components.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionBlendShape.h"
#include "loomwork/core/actions/ActionRenderers.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/support/GltfBuilder.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Actions whose effect is checked in a real frame drawn offscreen.
class RenderedActionsTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterCoreTypes();
    }

    // Wraps the action in a new one-entry list and executes it with an empty target, so the action
    // has to name its own object. The finish callback does nothing: callers learn the effect from
    // the next frame.
    void Run(IAction* action)
    {
        auto* list = Create("List")->AddComponent<IActionsList>();
        list->actions = {Engine::Ref<IAction>(action)};
        list->Execute(
            IAction::Target(), [] {}, Parameters::None());
    }
};

// The renderer's colour multiplies the material's: a white unlit cube turns red on screen.
TEST_F(RenderedActionsTest, ChangeColorShowsInTheFrame)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero(), Engine::Color::Black());
    const std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
    Engine::MeshRenderer& cube = MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3::Zero(),
                                           Engine::Vector3::One(), white.get());
    // The baseline is needed for the multiplication to show: white (1, 1, 1) times red (1, 0, 0)
    // gives (1, 0, 0), so 255, 255, 255 becomes 255, 0, 0.
    EXPECT_TRUE(Near(At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));

    auto* paint = Create("Paint")->AddComponent<ActionChangeColor>();
    paint->target.gameObject = &cube.GetGameObject();
    paint->color = Variables::ColorProperty(Engine::Color::Red());
    Run(paint);
    const Pixel centre = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    EXPECT_TRUE(Near(centre, 255, 0, 0)) << centre.r << " " << centre.g << " " << centre.b;
}

// A lit cube goes dark when the action turns its only light's intensity to 0.
TEST_F(RenderedActionsTest, LightIntensityShowsInTheFrame)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero(), Engine::Color::Black());
    auto lit = std::make_unique<Engine::Material>();
    lit->baseColor = Engine::Color::White();
    MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3::Zero(), Engine::Vector3::One(), lit.get());
    Engine::GameObject* sun = Create("Sun");
    // Aimed along +z, the way the camera looks, so the light falls on the face that the centre
    // pixel shows.
    sun->GetTransform().LookAt(Engine::Vector3(0, 0, 1));
    sun->AddComponent<Engine::Light>()->castShadows = false;
    const Pixel before = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);

    auto* dim = Create("Dim")->AddComponent<ActionLight>();
    dim->lightTarget.gameObject = sun;
    dim->changeIntensity = true;
    dim->intensity = Variables::NumberProperty(0.0f);
    Run(dim);
    const Pixel after = At(Frame(), WIDTH / 2.0f, HEIGHT / 2.0f);
    // Shading decides the exact values, so only the drop is checked: a first reading of 200 needs
    // a second one below 140.
    EXPECT_GT(before.r, after.r + 60) << before.r << " then " << after.r;
}

// A skinned red cube whose "Stretch" shape lifts its top by 1.5 m: once the action has driven the
// shape to 1, the frame shows red where the base cube left the background.
TEST_F(RenderedActionsTest, BlendShapeShowsInTheFrame)
{
    Engine::Testing::TempDirectory folder;
    // The model name given to the renderer further down is looked up under this root. Clearing the
    // assets keeps anything loaded earlier from being used in its place.
    Engine::Resources::SetContentRoot(Engine::ContentRoot(folder.Path(), "content"));
    Engine::Assets::Clear();
    Engine::Testing::GltfBuilder builder;
    Engine::Testing::GltfBuilder::Mesh mesh =
        Engine::Testing::GltfBuilder::Cube(builder.AddMaterial({1, 0, 0, 1}, {}, true));
    // Every vertex follows joint 0 with full weight, so the skin itself bends nothing and a change
    // in the picture comes from the shape.
    mesh.joints.assign(mesh.positions.size(), {0, 0, 0, 0});
    mesh.weights.assign(mesh.positions.size(), {1, 0, 0, 0});
    mesh.targets = {Engine::Testing::GltfBuilder::LiftTop(mesh, "Stretch", {0, 1.5f, 0})};
    const int shape = builder.AddMesh(mesh);
    // Added first, the bone is node 0, which is the joint that AddSkin lists. The sixteen numbers
    // there are the identity matrix.
    builder.AddNode("Bone");
    builder.AddNode("Box", shape, {0, 0, 0}, {}, 0);
    builder.AddSkin({0}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
    builder.Write(folder / "Models/Stretchy.gltf");

    Engine::Camera& camera =
        MakeCamera(Engine::Vector3(0, 1, -6), Engine::Vector3(0, 1, 0), Engine::Color::Black());
    Engine::GameObject* box = Create("Box");
    Create("Bone", &box->GetTransform());
    box->AddComponent<Engine::SkinnedMeshRenderer>()->model = "Models/Stretchy";
    const Engine::ImageData before = Frame(); // the first frame gives the camera the screen's size
    // The camera stays still, so the same two screen points serve both frames. Height 1.6 has to
    // lie above the cube at rest and below its lifted top.
    const Engine::Vector3 above = camera.WorldToScreenPoint(Engine::Vector3(0, 1.6f, 0));
    const Engine::Vector3 centre = camera.WorldToScreenPoint(Engine::Vector3::Zero());
    EXPECT_TRUE(Near(At(before, centre.x, centre.y), 255, 0, 0));
    EXPECT_TRUE(Near(At(before, above.x, above.y), 0, 0, 0));

    auto* stretch = Create("Stretch")->AddComponent<ActionBlendShape>();
    stretch->skinnedMeshRenderer.gameObject = box;
    stretch->blendShape = "Stretch";
    // A quarter of a second to reach the weight, against the half second advanced below, leaves
    // the shape fully driven when the frame is drawn.
    stretch->duration = Variables::NumberProperty(0.25f);
    stretch->weight = Variables::NumberProperty(1.0f);
    Run(stretch);
    Advance(0.5);
    const Engine::ImageData after = Frame();
    EXPECT_TRUE(Near(At(after, above.x, above.y), 255, 0, 0));
    // The centre is still red, so the cube was stretched and not moved upwards as a whole.
    EXPECT_TRUE(Near(At(after, centre.x, centre.y), 255, 0, 0));
    // The root and the loaded assets are static and would carry over into later tests. The EXPECT
    // checks above do not leave the test early, so this also runs after a failed one; an ASSERT
    // after the root is set would skip it.
    Engine::Resources::SetContentRoot(Engine::ContentRoot());
    Engine::Assets::Clear();
}

} // namespace
} // namespace Loomwork::Core::Testing
