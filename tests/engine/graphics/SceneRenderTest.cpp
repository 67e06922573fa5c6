/*
 * Builds small scenes, draws them in real frames and checks chosen pixels together with the
 * renderer's counters. A test places cameras and objects, calls Frame, projects a world point with
 * WorldToScreenPoint and compares the pixel found there. Models are written as glTF files into a
 * temporary content folder first, and components then name them by a path without the extension.
 * The counters describe the latest frame, so they have to be read before Frame is called again.
 */
#include <gtest/gtest.h>

#include <fstream>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/graphics/ModelInstance.h"
#include "engine/render/Light.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/support/GltfBuilder.h"

namespace Engine::Testing
{
namespace
{

class SceneRenderTest : public RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
    }
    void TearDown() override
    {
        // The folder member is destroyed after TearDown, so the static content root is reset while
        // the directory it names still belongs to the test.
        RenderFixture::TearDown();
        Resources::SetContentRoot(ContentRoot());
    }

    TempDirectory folder;
    // Renderers receive raw pointers to these materials, so they are members that last through the
    // whole test, TearDown included.
    std::unique_ptr<Material> red = Unlit(Color::Red());
    std::unique_ptr<Material> green = Unlit(Color::Green());
};

TEST_F(SceneRenderTest, RedCubeInFrontOfGreenPlaneIsWhereTheProjectionSays)
{
    Camera& camera = MakeCamera(Vector3(0, 3, -6), Vector3(0, 0.5f, 0), Color::Blue());
    MakeShape(MeshRenderer::Shape::Plane, Vector3::Zero(), Vector3(20, 1, 20), green.get());
    MakeShape(MeshRenderer::Shape::Cube, Vector3(0, 0.5f, 0), Vector3::One(), red.get());
    const ImageData frame = Frame();

    // The cube spans y from 0 to 1 and x and z from -0.5 to 0.5. The second point therefore lies
    // on the front face 0.1 below the top edge, and the third lies on the floor 0.3 left of the
    // cube's side.
    const struct
    {
        Vector3 world;
        int r, g, b;
        const char* what;
    } expectations[] = {
        {{0, 0.5f, 0}, 255, 0, 0, "cube centre"},
        {{0, 0.9f, -0.5f}, 255, 0, 0, "cube front face near its top"},
        {{-0.8f, 0.0f, -0.6f}, 0, 255, 0, "plane just left of the cube"},
        {{3, 0, 3}, 0, 255, 0, "plane far off"},
    };
    for (const auto& expected : expectations)
    {
        const Vector3 screen = camera.WorldToScreenPoint(expected.world);
        // The projected point and the frame lookup both count y upwards from the bottom, so no
        // flip is needed; the sky check below uses HEIGHT - 2 for a row near the top.
        const Pixel pixel = At(frame, screen.x, screen.y);
        EXPECT_TRUE(Near(pixel, expected.r, expected.g, expected.b))
            << expected.what << " at " << screen.x << "," << screen.y << ": " << pixel.r << " " << pixel.g
            << " " << pixel.b;
    }
    // Above the horizon the camera's clear colour shows.
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f, HEIGHT - 2.0f), 0, 0, 255));
}

TEST_F(SceneRenderTest, CullingMaskAndCameraRectDecideWhatEachCameraShows)
{
    // Both cameras stand in the same place and look at the same cube, so a difference between the
    // two halves can come only from the mask and each camera's own clear colour.
    Camera& left = MakeCamera(Vector3(0, 0, -5), Vector3::Zero(), Color::Black());
    left.rect = Rect(0.0f, 0.0f, 0.5f, 1.0f);
    Camera& right = MakeCamera(Vector3(0, 0, -5), Vector3::Zero(), Color::Blue());
    right.rect = Rect(0.5f, 0.0f, 0.5f, 1.0f);
    // Clears bit 9 and leaves the other 31 set, so this camera skips layer 9 alone.
    right.cullingMask = ~(1u << 9);
    MeshRenderer& cube = MakeShape(MeshRenderer::Shape::Cube, Vector3::Zero(), Vector3::One(), red.get());
    cube.GetGameObject().SetLayer(9);
    const ImageData frame = Frame();
    // The cube sits at the middle of each camera's view, which is a quarter and three quarters of
    // the way across the whole frame.
    EXPECT_TRUE(Near(At(frame, WIDTH * 0.25f, HEIGHT * 0.5f), 255, 0, 0));
    EXPECT_TRUE(Near(At(frame, WIDTH * 0.75f, HEIGHT * 0.5f), 0, 0, 255));
    // The corner belongs to the left camera. Black here shows that the blue clear of the right
    // camera, which was made later, stays inside its own rect.
    EXPECT_TRUE(Near(At(frame, 2, 2), 0, 0, 0));
}

TEST_F(SceneRenderTest, DirectionalLightLightsTheFloorAndASlabShadowsIt)
{
    // Looking straight down (screen up is +z); the sun shines down and towards +z at 45 degrees, so
    // the shadow of a slab 2 units up falls 2 units further along z.
    GameObject* eye = Create("Camera");
    eye->GetTransform().SetPosition(Vector3(0, 10, 0));
    // A quarter turn about x swings the forward axis from +z to straight down at the floor.
    eye->GetTransform().SetEulerAngles(Vector3(90, 0, 0));
    Camera* camera = eye->AddComponent<Camera>();
    // A default Material responds to light, unlike the ones made by Unlit in the other tests.
    auto lit = std::make_unique<Material>();
    MakeShape(MeshRenderer::Shape::Plane, Vector3::Zero(), Vector3(20, 1, 20), lit.get());
    MakeShape(MeshRenderer::Shape::Cube, Vector3(0, 2, 0), Vector3(1.5f, 0.1f, 1.5f), lit.get());
    GameObject* sun = Create("Sun");
    sun->GetTransform().SetEulerAngles(Vector3(45, 0, 0));
    // The type is left at its default, which is directional, so the sun's turn matters and no
    // position is set.
    sun->AddComponent<Light>()->intensity = 0.5f;
    // The image of this first frame is dropped; the pixels and the counters below come from the
    // second.
    Frame();
    const ImageData frame = Frame();
    // The slab reaches 0.75 from the centre at height 2, so its shadow covers z from about 1.25 to
    // 2.75. Seen from height 10, the slab itself hides the floor out to about 0.75 * 10 / 8 =
    // 0.94. Both sample points at z 2 and -2 are thus in plain view, one in shadow and one in sun.
    const Vector3 shadowed = camera->WorldToScreenPoint(Vector3(0, 0, 2));
    const Vector3 sunny = camera->WorldToScreenPoint(Vector3(0, 0, -2));
    const Pixel inShadow = At(frame, shadowed.x, shadowed.y);
    const Pixel inSun = At(frame, sunny.x, sunny.y);
    EXPECT_GT(inSun.r, inShadow.r + 60) << inSun.r << " vs " << inShadow.r;
    // In the shadow only the ambient light is left.
    EXPECT_TRUE(Near(inShadow, 89, 97, 115, 25)) << inShadow.r << " " << inShadow.g << " " << inShadow.b;
    EXPECT_GT(render->Stats().shadowCasters, 0u);
}

TEST_F(SceneRenderTest, PointLightsLightWhatTheirRangeReaches)
{
    GameObject* eye = Create("Camera");
    eye->GetTransform().SetPosition(Vector3(0, 10, 0));
    eye->GetTransform().SetEulerAngles(Vector3(90, 0, 0));
    Camera* camera = eye->AddComponent<Camera>();
    auto lit = std::make_unique<Material>();
    MakeShape(MeshRenderer::Shape::Plane, Vector3(-3, 0, 0), Vector3(4, 1, 4), lit.get());
    MakeShape(MeshRenderer::Shape::Plane, Vector3(3, 0, 0), Vector3(4, 1, 4), lit.get());
    GameObject* lamp = Create("Lamp");
    lamp->GetTransform().SetPosition(Vector3(-3, 1, 0));
    Light* light = lamp->AddComponent<Light>();
    light->type = Light::Type::Point;
    light->color = Color::Red();
    // The near floor point is 1 unit below the lamp. The far one is 6 across and 1 down, about 6.1
    // units away, which is well past this range.
    light->range = 3.0f;
    Frame();
    const ImageData frame = Frame();
    const Vector3 under = camera->WorldToScreenPoint(Vector3(-3, 0, 0));
    const Vector3 beyond = camera->WorldToScreenPoint(Vector3(3, 0, 0));
    const Pixel lamped = At(frame, under.x, under.y);
    const Pixel dark = At(frame, beyond.x, beyond.y);
    // Worked out, 0.444 of 255 is 113, and added to the ambient red of 89 that gives 202. The lamp
    // has no green or blue, so those channels stay at the ambient 97 and 115. The margin of 100
    // lies just under the expected gain of 113.
    EXPECT_GT(lamped.r, dark.r + 100) << lamped.r << " vs " << dark.r;
    // Ambient plus red falling off as (1 - distance / range)^2: (1 - 1/3)^2 of full red at 1 unit.
    EXPECT_TRUE(Near(lamped, 202, 97, 115, 25)) << lamped.r << " " << lamped.g << " " << lamped.b;
    EXPECT_TRUE(Near(dark, 89, 97, 115, 25)) << "the right floor is out of range: ambient only";
}

TEST_F(SceneRenderTest, TransparentSurfacesBlendOverWhatIsBehindThem)
{
    Camera& camera = MakeCamera(Vector3(0, 0, -5), Vector3::Zero(), Color::Black());
    auto glass = Unlit(Color(0, 0, 1, 0.5f));
    glass->blend = Material::Blend::Transparent;
    MakeShape(MeshRenderer::Shape::Cube, Vector3(0, 0, 1), Vector3::One(), red.get());
    // The pane covers x from 0.1 to 1.1 and stands 2 units nearer to the camera than the red
    // cube's centre.
    MakeShape(MeshRenderer::Shape::Cube, Vector3(0.6f, 0, -1), Vector3(1, 1, 0.1f), glass.get());
    const ImageData frame = Frame();
    // Seen from z -5, the line through x 0.2 on the pane reaches the red front face at about x
    // 0.28, inside its half width of 0.5. The line through x 1.0 arrives there at about 1.38 and
    // misses the cube.
    const Vector3 both = camera.WorldToScreenPoint(Vector3(0.2f, 0, -1));
    const Vector3 glassOnly = camera.WorldToScreenPoint(Vector3(1.0f, 0, -1));
    // One layer at alpha 0.5 keeps half of the red and adds half of the blue, 128 each. Blending
    // the pane twice would give 64 and 191, outside the tolerance of 30.
    EXPECT_TRUE(Near(At(frame, both.x, both.y), 128, 0, 128, 30)) << "half blue over red";
    EXPECT_TRUE(Near(At(frame, glassOnly.x, glassOnly.y), 0, 0, 128, 30)) << "half blue over black";
}

TEST_F(SceneRenderTest, FiveHundredCopiesOfAPropCostAHandfulOfDrawCalls)
{
    MakeCamera(Vector3(0, 30, -30), Vector3::Zero());
    // Lays out 25 columns with x from -12 to 12 and 20 rows with z from -10 to 9. At one unit
    // apart, cubes of size 0.5 do not touch.
    for (int i = 0; i < 500; ++i)
        MakeShape(MeshRenderer::Shape::Cube,
                  Vector3(static_cast<float>(i % 25 - 12), 0, static_cast<float>(i / 25 - 10)),
                  Vector3(0.5f, 0.5f, 0.5f), red.get());
    Frame();
    // The full count shows that no copy was culled, so the low number of draw calls below is not
    // due to objects being left out.
    EXPECT_EQ(render->Stats().objectsDrawn, 500u);
    // The limit can hold only if copies with the same shape and material share draw calls.
    EXPECT_LE(render->Stats().drawCalls, 3u);
}

TEST_F(SceneRenderTest, SkinnedMeshBendsWithItsBone)
{
    // A thin upright bar from y = 0 to 2: its lower half follows the joint "Lower", its upper
    // half the joint "Upper" at y = 1.
    GltfBuilder builder;
    GltfBuilder::Mesh bar;
    bar.name = "Bar";
    const float w = 0.15f;
    // Makes three rings of four corners: vertices 0 to 3 at the bottom, 4 to 7 in the middle and 8
    // to 11 at the top. The corners run around the bar in order, which the index loop relies on.
    for (float y : {0.0f, 1.0f, 2.0f})
    {
        for (auto [x, z] : {std::pair{-w, -w}, {w, -w}, {w, w}, {-w, w}})
        {
            bar.positions.push_back({x, y, z});
            // Just the top ring follows joint 1. The middle ring stays with joint 0 at the height
            // of the upper joint, so the bar bends there.
            const std::uint16_t joint = y > 1.5f ? 1 : 0;
            bar.joints.push_back({joint, 0, 0, 0});
            bar.weights.push_back({1, 0, 0, 0});
        }
    }
    for (std::uint32_t ring = 0; ring < 2; ++ring)
    {
        for (std::uint32_t side = 0; side < 4; ++side)
        {
            // The points a and b are neighbours on one ring, with c and d directly above them. The
            // remainder closes the loop: ring 1, side 3 gives a = 7, b = 4, c = 11, d = 8.
            const std::uint32_t a = ring * 4 + side, b = ring * 4 + (side + 1) % 4, c = a + 4, d = b + 4;
            // Each quad is stored with both windings, so it shows whichever way faces are culled.
            bar.indices.insert(bar.indices.end(), {a, b, d, a, d, c, a, d, b, a, c, d}); // both sides
        }
    }
    const int mesh = builder.AddMesh(bar);
    // Nodes are numbered in the order they are added: Lower is 0 and has node 1, Upper, as its
    // child. The skin's joint list below uses these numbers, so changing the order would bind the
    // wrong nodes.
    builder.AddNode("Lower", -1, {0, 0, 0}, {1});
    builder.AddNode("Upper", -1, {0, 1, 0});
    builder.AddNode("Bar", mesh, {0, 0, 0}, {}, 0);
    // These are the inverse bind matrices, stored column by column with the translation in the
    // last four values. The second one moves down by 1 to cancel the upper joint's rest height;
    // without it the top ring at y 2 would be drawn at 3.
    builder.AddSkin({0, 1}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1},
                             {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -1, 0, 1}});
    builder.Write(folder / "Models/Bar.gltf");

    Camera& camera = MakeCamera(Vector3(0, 1, -6), Vector3(0, 1, 0));
    GameObject* character = Create("Character");
    // The objects repeat the names and the hierarchy of the file's joints, and turning one of them
    // is what bends the mesh below.
    GameObject* lower = Create("Lower", &character->GetTransform());
    GameObject* upper = Create("Upper", &lower->GetTransform());
    // Matches the joint's rest position in the file, so the bar starts out straight.
    upper->GetTransform().SetLocalPosition(Vector3(0, 1, 0));
    auto* skinned = character->AddComponent<SkinnedMeshRenderer>();
    skinned->model = "Models/Bar";
    skinned->material.asset = Ref<Material>(red.get());

    ImageData straight = Frame();
    const Vector3 tip = camera.WorldToScreenPoint(Vector3(0, 1.9f, 0));
    // A turn of 90 degrees about z carries the top ring from 1 unit above the joint to 1 unit
    // beside it, around (-1, 1, 0). This point lies 0.1 inside that end, and on the straight bar
    // it is empty background.
    const Vector3 bentTip = camera.WorldToScreenPoint(Vector3(-0.9f, 1.0f, 0));
    EXPECT_TRUE(Near(At(straight, tip.x, tip.y), 255, 0, 0)) << "straight bar reaches its tip";
    EXPECT_TRUE(Near(At(straight, bentTip.x, bentTip.y), 0, 0, 0));

    upper->GetTransform().SetLocalEulerAngles(Vector3(0, 0, 90)); // the upper half turns to the side
    ImageData bent = Frame();
    EXPECT_TRUE(Near(At(bent, tip.x, tip.y), 0, 0, 0)) << "the tip moved away";
    EXPECT_TRUE(Near(At(bent, bentTip.x, bentTip.y), 255, 0, 0)) << "the upper half lies sideways";
    EXPECT_FALSE(CapturedLog().Contains(LogLevel::Error, "")) << "no errors";
}

// A red unlit cube bound whole to one bone, with a blend shape "Stretch" that lifts its top face
// by 1.5 (so at full weight it reaches from y -0.5 to 2).
void WriteStretchyCube(const std::filesystem::path& file)
{
    GltfBuilder builder;
    const int red = builder.AddMaterial({1, 0, 0, 1}, {}, true);
    GltfBuilder::Mesh mesh = GltfBuilder::Cube(red);
    // Joints and weights need one entry per vertex. Weight 1 on slot 0 makes the whole cube follow
    // the first joint of the skin.
    mesh.joints.assign(mesh.positions.size(), {0, 0, 0, 0});
    mesh.weights.assign(mesh.positions.size(), {1, 0, 0, 0});
    mesh.targets = {GltfBuilder::LiftTop(mesh, "Stretch", {0, 1.5f, 0})};
    const int shape = builder.AddMesh(mesh);
    // Added first so that it is node 0, the number the skin's joint list names.
    builder.AddNode("Bone");
    builder.AddNode("Box", shape, {0, 0, 0}, {}, 0);
    // The identity fits because the bone rests at the origin.
    builder.AddSkin({0}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
    builder.Write(file);
}

// The weights reshape the mesh on screen, the bones still move the reshaped mesh, a copy at weight
// 0 keeps the base shape, and the mesh is blended again only when a weight changes.
TEST_F(SceneRenderTest, BlendShapesReshapeASkinnedMeshAndItsBonesMoveTheShape)
{
    WriteStretchyCube(folder / "Models/Stretchy.gltf");
    Camera& camera = MakeCamera(Vector3(0, 1, -6), Vector3(0, 1, 0));
    // The root stays at the origin and x goes to the bone alone, so the place where a copy appears
    // already depends on skinning. No material is assigned; the red comes from the model file.
    auto character = [this](const char* name, float x)
    {
        GameObject* root = Create(name);
        GameObject* bone = Create("Bone", &root->GetTransform());
        bone->GetTransform().SetLocalPosition(Vector3(x, 0, 0));
        auto* skinned = root->AddComponent<SkinnedMeshRenderer>();
        skinned->model = "Models/Stretchy";
        return skinned;
    };
    SkinnedMeshRenderer* stretched = character("Stretched", 0.0f);
    character("Plain", -2.0f);
    // The calls below pass the index 0 directly, so the test stops here if the shape is found
    // elsewhere.
    ASSERT_EQ(stretched->GetBlendShapeIndex("Stretch"), 0);
    auto red = [&](const ImageData& frame, Vector3 world)
    {
        const Vector3 screen = camera.WorldToScreenPoint(world);
        return Near(At(frame, screen.x, screen.y), 255, 0, 0);
    };
    // The top of the cube is at 0.5 for weight 0, at 0.5 + 0.75 = 1.25 for weight 0.5 and at 2 for
    // weight 1. Height 1.0 therefore tells the base from the half stretch, and 1.6 tells the half
    // from the full one.
    const Vector3 high(0, 1.6f, 0), middle(0, 1.0f, 0), low(0, 0, 0), plainHigh(-2, 1.6f, 0),
        plainLow(-2, 0, 0);

    const ImageData base = Frame();
    EXPECT_TRUE(red(base, low));
    EXPECT_FALSE(red(base, middle)) << "the base cube ends at 0.5";
    EXPECT_EQ(render->Stats().meshesBlended, 0u);

    stretched->SetBlendShapeWeight(0, 1.0f);
    const ImageData full = Frame();
    EXPECT_TRUE(red(full, high)) << "the stretched top is at 2";
    EXPECT_TRUE(red(full, low));
    EXPECT_TRUE(red(full, plainLow));
    EXPECT_FALSE(red(full, plainHigh)) << "the copy at weight 0 keeps the base shape";
    // Two characters use this model, but the one at weight 0 needs no blending and is not counted.
    EXPECT_EQ(render->Stats().meshesBlended, 1u);
    Frame();
    EXPECT_EQ(render->Stats().meshesBlended, 0u) << "unchanged weights are not blended again";

    stretched->SetBlendShapeWeight(0, 0.5f);
    const ImageData half = Frame();
    EXPECT_TRUE(red(half, middle));
    EXPECT_FALSE(red(half, high)) << "half the stretch ends at 1.25";
    EXPECT_EQ(render->Stats().meshesBlended, 1u);

    // Skinning applies on top: the bone carries the stretched shape 2 m to the side.
    stretched->SetBlendShapeWeight(0, 1.0f);
    // Child 0 is the bone made by the lambda above. The root does not move, so the shape can reach
    // x 2 only through skinning.
    stretched->GetTransform().GetChild(0)->SetLocalPosition(Vector3(2, 0, 0));
    const ImageData moved = Frame();
    EXPECT_TRUE(red(moved, Vector3(2, 1.6f, 0)));
    EXPECT_FALSE(red(moved, high));

    stretched->SetBlendShapeWeight(0, 0.0f);
    const ImageData back = Frame();
    // The bone is still at x 2, so the base shape is looked for there and not at the origin.
    EXPECT_TRUE(red(back, Vector3(2, 0, 0)));
    EXPECT_FALSE(red(back, Vector3(2, 1.0f, 0))) << "weight 0 is the base shape again";
    EXPECT_FALSE(CapturedLog().Contains(LogLevel::Error, ""));
}

// A mesh with blend shapes but no skin, placed by a model instance, is drawn reshaped by its
// node's weights from the file, where the object stands.
TEST_F(SceneRenderTest, AnUnskinnedMeshWithBlendShapesIsDrawnWithItsNodesWeights)
{
    GltfBuilder builder;
    GltfBuilder::Mesh mesh = GltfBuilder::Cube(builder.AddMaterial({1, 0, 0, 1}, {}, true));
    mesh.targets = {GltfBuilder::LiftTop(mesh, "Stretch", {0, 1.5f, 0})};
    builder.AddNode("Box", builder.AddMesh(mesh));
    std::string text = builder.ToJson();
    const std::string named = "\"name\": \"Box\",";
    // The node's weights are spliced into the JSON as text, right after its name. The search
    // string must match the builder's output to the letter: if it is not found, replace throws and
    // the test fails here.
    text.replace(text.find(named), named.size(), named + " \"weights\": [1],");
    // An output stream does not create directories, so the folder must exist before the file is
    // opened. The temporary stream on the next line is flushed and closed at the end of its
    // statement.
    std::filesystem::create_directories(folder / "Models");
    std::ofstream(folder / "Models/Tall.gltf") << text;

    Camera& camera = MakeCamera(Vector3(0, 1, -6), Vector3(0, 1, 0));
    GameObject* tall = Create("Tall");
    tall->GetTransform().SetPosition(Vector3(1, 0, 0));
    tall->AddComponent<ModelInstance>()->model = "Models/Tall";
    // Build makes the node objects from the model path, so it has to come after the path is set
    // and before the frame.
    tall->GetComponent<ModelInstance>()->Build();
    const ImageData frame = Frame();
    // At full weight the cube reaches y 2, while the base shape would end at 0.5, so red at 1.8
    // proves the stretch. The second point at x -1 must stay black, because the object stands at x
    // 1.
    const Vector3 top = camera.WorldToScreenPoint(Vector3(1, 1.8f, 0));
    const Vector3 aside = camera.WorldToScreenPoint(Vector3(-1, 1.8f, 0));
    EXPECT_TRUE(Near(At(frame, top.x, top.y), 255, 0, 0)) << "the stretched top";
    EXPECT_TRUE(Near(At(frame, aside.x, aside.y), 0, 0, 0));
    EXPECT_EQ(render->Stats().meshesBlended, 1u);
}

TEST_F(SceneRenderTest, AModelInstancePlacesEveryNodeAsAGameObjectAndDrawsItsMeshes)
{
    GltfBuilder builder;
    const int red = builder.AddMaterial({1, 0, 0, 1}, {}, true);
    const int cube = builder.AddMesh(GltfBuilder::Cube(red));
    builder.AddNode("Base", cube, {0, 0, 0}, {1});
    builder.AddNode("Top", cube, {1, 2, 0});
    builder.Write(folder / "Models/Stack.gltf");
    Camera& camera = MakeCamera(Vector3(0, 1, -8), Vector3(0, 1, 0));
    GameObject* stack = Create("Stack");
    // The layer is set before Build, and the check below expects the created objects to carry it
    // too.
    stack->SetLayer(4);
    auto* instance = stack->AddComponent<ModelInstance>();
    instance->model = "Models/Stack";
    instance->Build();
    // The path follows node names from the instance's object: Base is its direct child and Top is
    // a child of Base.
    Transform* top = stack->GetTransform().Find("Base/Top");
    ASSERT_NE(top, nullptr);
    EXPECT_TRUE(Vector3::Approximately(top->GetPosition(), Vector3(-1, 2, 0))); // mirrored along x
    EXPECT_NE(top->GetGameObject().GetComponent<MeshRenderer>(), nullptr);
    EXPECT_EQ(top->GetGameObject().GetLayer(), 4);
    instance->Build(); // built once
    // Only Base hangs directly under the object; a second set of nodes would raise the count to 2.
    EXPECT_EQ(stack->GetTransform().GetChildCount(), 1u);
    const ImageData frame = Frame();
    // The upper cube covers y from 1.5 to 2.5 and the lower one from -0.5 to 0.5, so each sample
    // can be red only because of its own cube.
    const Vector3 topOnScreen = camera.WorldToScreenPoint(Vector3(-1, 2, 0));
    const Vector3 baseOnScreen = camera.WorldToScreenPoint(Vector3::Zero());
    EXPECT_TRUE(Near(At(frame, topOnScreen.x, topOnScreen.y), 255, 0, 0));
    EXPECT_TRUE(Near(At(frame, baseOnScreen.x, baseOnScreen.y), 255, 0, 0));
}

TEST_F(SceneRenderTest, MissingTextureShowsTheMagentaCheckerAndNamesTheFile)
{
    Camera& camera = MakeCamera(Vector3(0, 0, -2), Vector3::Zero());
    auto textured = Unlit(Color::White());
    textured->texture = "Textures/Missing";
    GameObject* quad = Create("Quad");
    quad->GetTransform().SetEulerAngles(Vector3(-90, 0, 0)); // the plane faces the camera
    quad->GetTransform().SetLocalScale(Vector3(2, 1, 2));
    auto* renderer = quad->AddComponent<MeshRenderer>();
    renderer->shape = MeshRenderer::Shape::Plane;
    renderer->material.asset = Ref<Material>(textured.get());
    const ImageData frame = Frame();
    // Samples a grid of 11 by 11 points, 4 pixels apart, around the middle of the quad. Of the 121
    // points, more than 10 must show each colour, so a plain magenta or black surface fails.
    int magenta = 0, black = 0;
    const Vector3 centre = camera.WorldToScreenPoint(Vector3::Zero());
    for (int dy = -20; dy <= 20; dy += 4)
    {
        for (int dx = -20; dx <= 20; dx += 4)
        {
            const Pixel p = At(frame, centre.x + dx, centre.y + dy);
            magenta += Near(p, 255, 0, 255, 10);
            black += Near(p, 0, 0, 0, 10);
        }
    }
    EXPECT_GT(magenta, 10);
    EXPECT_GT(black, 10);
    // The file must be named in the log exactly once, although the texture is missing for the
    // whole frame.
    EXPECT_EQ(CapturedLog().CountContaining("content/Textures/Missing"), 1u);
}

} // namespace
} // namespace Engine::Testing
