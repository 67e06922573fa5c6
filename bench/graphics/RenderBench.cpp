/*
 * Measures what a frame costs the renderer, from building and submitting it on the main thread to,
 * in some cases, waiting for the GPU to finish. The frame benchmarks create a Scene, which opens
 * one shared offscreen window and builds a world with camera, light and canvas, then fill it with
 * content. They step the world once as a warm-up and time Render() in a loop. Where glFinish()
 * stands decides what is measured: inside a pause it keeps GPU work out of the result, in the
 * timed part it counts it. Test models are written as glTF into temporary folders that the content
 * root points to meanwhile.
 */
#include <benchmark/benchmark.h>

#include <epoxy/gl.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/Assets.h"
#include "engine/content/Resources.h"
#include "engine/graphics/GlWindow.h"
#include "engine/graphics/RenderSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Quality.h"
#include "engine/render/ReflectionProbe.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "tests/support/GltfBuilder.h"

namespace
{

using namespace Engine;

// Window, scripted screen size and render target all use this one size, so the HUD is laid out for
// the surface it is drawn on.
constexpr int WIDTH = 540;
constexpr int HEIGHT = 960;
// Shared by the model writer and the scene: the bones built for a character must match the joints
// in its glTF file.
constexpr int JOINTS = 40;

// The static's initialiser runs on the first call only, so all scenes share one window and one GL
// context.
GlWindow& Window()
{
    static GlWindow* window = []
    {
        GlWindowSettings settings;
        settings.width = WIDTH;
        settings.height = HEIGHT;
        settings.offscreen = true;
        settings.vsync = false;
        std::string error;
        // release() gives up ownership on purpose: the window stays open until the process ends,
        // and no destructor closes it during static teardown.
        GlWindow* opened = GlWindow::Open(settings, error).release();
        if (opened == nullptr)
        {
            // Without a context no frame can be drawn, so the whole run ends here instead of
            // reporting meaningless times.
            std::fprintf(stderr, "no offscreen OpenGL context: %s\n", error.c_str());
            std::exit(1);
        }
        return opened;
    }();
    return *window;
}

// A character: a column of JOINTS segments, each bent by its own joint, in a temporary content folder.
std::filesystem::path WriteCharacter()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmark-render-bench";
    Testing::GltfBuilder builder;
    Testing::GltfBuilder::Mesh mesh;
    mesh.name = "Body";
    const float segment = 2.0f / JOINTS, w = 0.2f;
    // JOINTS segments need JOINTS + 1 rings: 41 rings of four corners make 164 vertices, from
    // height 0 to 40 * 0.05 = 2.
    for (int ring = 0; ring <= JOINTS; ++ring)
    {
        for (auto [x, z] : {std::pair{-w, -w}, {w, -w}, {w, w}, {-w, w}})
        {
            mesh.positions.push_back({x, ring * segment, z});
            // Ring r follows joint r with full weight. The top ring has no joint of its own, so
            // ring 40 is clamped to joint 39.
            const auto joint = static_cast<std::uint16_t>(std::min(ring, JOINTS - 1));
            mesh.joints.push_back({joint, 0, 0, 0});
            mesh.weights.push_back({1, 0, 0, 0});
        }
    }
    for (std::uint32_t ring = 0; ring < JOINTS; ++ring)
    {
        for (std::uint32_t side = 0; side < 4; ++side)
        {
            // The quad's lower corners are a and b, its upper ones c and d, four vertices further
            // on. The modulo closes the column: ring 0, side 3 gives a = 3, b = 0, c = 7, d = 4.
            const std::uint32_t a = ring * 4 + side, b = ring * 4 + (side + 1) % 4, c = a + 4, d = b + 4;
            mesh.indices.insert(mesh.indices.end(), {a, b, d, a, d, c});
        }
    }
    const int meshIndex = builder.AddMesh(mesh);
    std::vector<int> joints;
    std::vector<std::array<float, 16>> inverseBinds;
    for (int j = 0; j < JOINTS; ++j)
    {
        // Joint j names node j + 1 as its child before that node is added. This holds only while
        // the joints are the first nodes and are added in order; the last one gets no child.
        const std::vector<int> children = j + 1 < JOINTS ? std::vector<int>{j + 1} : std::vector<int>{};
        builder.AddNode("Joint" + std::to_string(j), -1, {0, j == 0 ? 0.0f : segment, 0}, children);
        joints.push_back(j);
        // Undoes the joint's rest position. The matrix is column-major, so the translation sits in
        // elements 12 to 14: joint 10 rests at height 0.5 and gets -0.5.
        inverseBinds.push_back({1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, -j * segment, 0, 1});
    }
    // Added after the joints, so that joint j keeps node index j, which the skin's joint list
    // relies on.
    builder.AddNode("Body", meshIndex, {0, 0, 0}, {}, 0);
    builder.AddSkin(joints, inverseBinds);
    builder.Write(folder / "Models/Character.gltf");
    return folder;
}

// A faceted ball of 64 x 64 quads (4,225 vertices) bound to one joint, with two blend shapes:
// "Squash" flattens it, "Bulge" pushes its upper half out.
std::filesystem::path WriteBlob()
{
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / "quillmark-blend-bench";
    Testing::GltfBuilder builder;
    Testing::GltfBuilder::Mesh mesh;
    mesh.name = "Blob";
    Testing::GltfBuilder::Target squash, bulge;
    squash.name = "Squash";
    bulge.name = "Bulge";
    constexpr int SIDES = 64;
    constexpr float PI = 3.14159265f;
    // Both loops include their last step, giving 65 x 65 vertices. The column at side 64 repeats
    // the positions of side 0 to close the seam, and the first and last rings each shrink to a
    // pole.
    for (int ring = 0; ring <= SIDES; ++ring)
    {
        const float polar = PI * static_cast<float>(ring) / SIDES;
        for (int side = 0; side <= SIDES; ++side)
        {
            const float around = 2.0f * PI * static_cast<float>(side) / SIDES;
            // The + 1 lifts the unit ball to stand on height 0, with its centre at 1 and its top
            // at 2. The normal below takes that 1 off again.
            const std::array<float, 3> p{std::sin(polar) * std::cos(around), std::cos(polar) + 1.0f,
                                         std::sin(polar) * std::sin(around)};
            mesh.positions.push_back(p);
            mesh.normals.push_back({p[0], p[1] - 1.0f, p[2]});
            mesh.joints.push_back({0, 0, 0, 0});
            mesh.weights.push_back({1, 0, 0, 0});
            // Targets hold offsets from the base shape, not positions. At weight 1 the top vertex
            // moves from height 2 to 1.2, a vertex at x = 1 on the equator moves to 1.3, and the
            // bottom stays at 0.
            squash.positions.push_back({p[0] * 0.3f, -p[1] * 0.4f, p[2] * 0.3f});
            squash.normals.push_back({0, 0.2f, 0});
            // Vertices at or below the centre get a zero offset rather than none, because a target
            // needs one entry per vertex. Bulge has no normal offsets.
            bulge.positions.push_back(p[1] > 1.0f ? std::array<float, 3>{p[0] * 0.5f, 0, p[2] * 0.5f}
                                                  : std::array<float, 3>{0, 0, 0});
        }
    }
    for (std::uint32_t ring = 0; ring < SIDES; ++ring)
    {
        for (std::uint32_t side = 0; side < SIDES; ++side)
        {
            // A row is SIDES + 1 = 65 vertices long, so the first quad uses 0, 1, 65 and 66. No
            // wrap is needed, since the seam column has its own vertices.
            const std::uint32_t a = ring * (SIDES + 1) + side, b = a + 1, c = a + SIDES + 1, d = c + 1;
            mesh.indices.insert(mesh.indices.end(), {a, c, b, b, c, d});
        }
    }
    // The order fixes the shape indices used when setting weights: 0 is Squash, 1 is Bulge.
    mesh.targets = {squash, bulge};
    const int meshIndex = builder.AddMesh(mesh);
    // Root must be the first node, because the skin below names node 0 as its joint. It rests at
    // the origin, so its inverse bind matrix is the identity.
    builder.AddNode("Root");
    builder.AddNode("Blob", meshIndex, {0, 0, 0}, {}, 0);
    builder.AddSkin({0}, {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}});
    builder.Write(folder / "Models/Blob.gltf");
    return folder;
}

// A world ready to render but empty apart from camera, sun and canvas. The Add functions fill it,
// and a benchmark steps it once before timing.
class Scene
{
public:
    Scene()
    {
        // Comes first because GL calls need a current context, and the render system is created
        // further down.
        Window();
        Log::SetConsoleEnabled(false);
        world = std::make_unique<World>();
        auto& input = world->AddSystem<InputSystem>();
        InputEvent resize;
        resize.type = InputEvent::Type::ScreenResize;
        resize.delta = Vector2(WIDTH, HEIGHT);
        input.GetScript()->Queue(resize);
        world->AddSystem<UISystem>();
        render = &world->AddSystem<RenderSystem>();
        render->SetTargetSize(WIDTH, HEIGHT);
        GameObject* eye = world->CreateGameObject("Camera");
        eye->GetTransform().SetPosition(Vector3(0, 18, -30));
        eye->GetTransform().LookAt(Vector3(0, 0, 0));
        eye->AddComponent<Camera>();
        GameObject* sun = world->CreateGameObject("Sun");
        sun->GetTransform().SetEulerAngles(Vector3(50, -30, 0));
        sun->AddComponent<Light>();
        canvas = world->CreateGameObjectWith<RectTransform>("HUD");
        canvas->AddComponent<Canvas>();
    }
    // The content root is global, so it is reset here for the next benchmark. Scenes that never
    // changed it are unaffected by the reset.
    ~Scene() { Resources::SetContentRoot(ContentRoot()); }

    void AddCharactersAndProps()
    {
        // The generated folder has to be in place before the model is loaded by its path,
        // "Models/Character".
        Resources::SetContentRoot(ContentRoot(WriteCharacter(), "content"));
        for (int i = 0; i < 200; ++i)
        {
            GameObject* character = world->CreateGameObject("Character");
            // Ten rows of twenty, 1.5 apart: character 45 stands at x = (5 - 10) * 1.5 = -7.5 and
            // z = (2 - 5) * 1.5 = -4.5.
            character->GetTransform().SetPosition(
                Vector3(static_cast<float>(i % 20 - 10) * 1.5f, 0, static_cast<float>(i / 20 - 5) * 1.5f));
            Transform* parent = &character->GetTransform();
            for (int j = 0; j < JOINTS; ++j)
            {
                // Repeats the names, nesting and offsets of the glTF joints. Moving parent on to
                // the new bone makes a chain, so a bend low down carries everything above it.
                GameObject* bone = world->CreateGameObject("Joint" + std::to_string(j), parent);
                bone->GetTransform().SetLocalPosition(Vector3(0, j == 0 ? 0.0f : 2.0f / JOINTS, 0));
                // Bones are stored character after character, 8,000 in all, which lets Animate()
                // get the joint number from i % JOINTS.
                bones.push_back(&bone->GetTransform());
                parent = &bone->GetTransform();
            }
            auto* skinned = character->AddComponent<SkinnedMeshRenderer>();
            skinned->model = "Models/Character";
        }
        for (int i = 0; i < 500; ++i)
        {
            GameObject* prop = world->CreateGameObject("Prop");
            prop->GetTransform().SetPosition(Vector3(static_cast<float>(i % 25 - 12) * 1.2f, 0.25f,
                                                     static_cast<float>(i / 25) * 1.2f - 8));
            prop->GetTransform().SetLocalScale(Vector3(0.5f, 0.5f, 0.5f));
            prop->AddComponent<MeshRenderer>()->shape = MeshRenderer::Shape::Cube;
        }
        GameObject* ground = world->CreateGameObject("Ground");
        ground->GetTransform().SetLocalScale(Vector3(60, 1, 60));
        ground->AddComponent<MeshRenderer>()->shape = MeshRenderer::Shape::Plane;
    }

    // Health bars, buttons, icons and labels: the HUD of a busy fight.
    void AddHud()
    {
        for (int i = 0; i < 40; ++i)
        {
            Image* image =
                AddUI<Image>(Vector2(0.1f + 0.02f * (i % 40), 0.9f - 0.02f * (i / 10)), Vector2(60, 20));
            image->color = Color(0.2f, 0.8f, 0.3f, 0.9f);
            // One bar in four is a radial fill, so ten of the forty need more geometry than a
            // plain rectangle.
            if (i % 4 == 0)
            {
                image->type = Image::Type::Filled;
                image->fillMethod = Image::FillMethod::Radial360;
                image->SetFillAmount(0.6f);
            }
        }
        for (int i = 0; i < 20; ++i)
        {
            Text* label = AddUI<Text>(Vector2(0.5f, 0.1f + 0.04f * i), Vector2(300, 40));
            // Half the labels mix Chinese characters with a colour tag, so the text work covers
            // markup and more than Latin glyphs.
            label->SetText(i % 2 == 0 ? "Gold 12,345" : "等级 42 <color=yellow>Boss</color>");
            label->SetFontSize(28);
        }
    }

    // Creates an element under the canvas. Both anchors are the same point, so the element does
    // not stretch with its parent and size alone sets its extent.
    template <class T> T* AddUI(Vector2 anchor, Vector2 size)
    {
        GameObject* object = world->CreateGameObjectWith<RectTransform>("UI", &canvas->GetTransform());
        auto& rect = static_cast<RectTransform&>(object->GetTransform());
        rect.SetAnchors(anchor, anchor);
        rect.SetSizeDelta(size);
        return object->AddComponent<T>();
    }

    // Bends each joint by up to 3 degrees, 0.1 radians of phase behind its neighbour. At time 0
    // joint 10 turns by sin(1) * 3, about 2.5 degrees. Without characters it does nothing.
    void Animate(float time)
    {
        for (std::size_t i = 0; i < bones.size(); ++i)
            bones[i]->SetLocalEulerAngles(
                Vector3(0, 0, std::sin(time + static_cast<float>(i % JOINTS) * 0.1f) * 3.0f));
    }

    // Owns all objects; the raw pointers below point into it and are valid only as long as it
    // lives.
    std::unique_ptr<World> world;
    RenderSystem* render = nullptr;
    GameObject* canvas = nullptr;
    std::vector<Transform*> bones;
};

// Main-thread CPU of building and submitting one frame: culling, joint matrices, batching, the
// HUD's geometry and the GL calls. The GPU's work (Mesa's rasteriser threads) is waited for
// outside the timing.
void BM_FrameOf200SkinnedCharacters500PropsAndHud(benchmark::State& state)
{
    Scene scene;
    scene.AddCharactersAndProps();
    scene.AddHud();
    scene.world->Step(); // places the canvases, loads the model, uploads meshes
    float time = 0.0f;
    double build = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Animate(time += 0.016f);
        // Drains the GPU work of the frame before, so that the timed Render() does not have to
        // wait for it.
        glFinish();
        state.ResumeTiming();
        scene.render->Render();
        build += scene.render->Stats().buildSeconds;
    }
    // Seconds summed over the run become mean milliseconds per frame: 0.5 s over 100 frames is 5
    // ms. The two counters below come from the last frame alone.
    state.counters["engine_build_ms"] = build * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(scene.render->Stats().drawCalls);
    state.counters["meshes"] = static_cast<double>(scene.render->Stats().objectsDrawn);
}
BENCHMARK(BM_FrameOf200SkinnedCharacters500PropsAndHud)->Unit(benchmark::kMillisecond);

// Laying out and drawing 2,000 glyphs of hit numbers that change every frame.
void BM_TwoThousandGlyphsOfChangingHitNumbers(benchmark::State& state)
{
    Scene scene;
    std::vector<Text*> labels;
    for (int i = 0; i < 200; ++i)
    {
        Text* label =
            scene.AddUI<Text>(Vector2(0.05f + 0.09f * (i % 10), 0.05f + 0.045f * (i / 10)), Vector2(200, 40));
        label->SetFontSize(24);
        labels.push_back(label);
    }
    scene.world->Step();
    // A fixed start value makes the same sequence of numbers in every run. The multiplication
    // below wraps around in 64 bits, which is well defined for unsigned types.
    std::uint64_t hit = 1234567890;
    std::size_t glyphs = 0;
    double build = 0.0;
    for (auto _ : state)
    {
        for (Text* label : labels)
        {
            hit = hit * 6364136223846793005ull + 1442695040888963407ull;
            // The remainder is below 9,000,000,000, so the sum lies between 1,000,000,000 and
            // 9,999,999,999. 200 labels of ten digits keep the count at 2,000 glyphs.
            label->SetText(std::to_string(1000000000 + hit % 9000000000ull)); // ten digits
        }
        scene.render->Render();
        glyphs = scene.render->Stats().glyphs;
        build += scene.render->Stats().buildSeconds;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["glyphs"] = static_cast<double>(glyphs);
    state.counters["engine_build_ms"] = build * 1000.0 / static_cast<double>(state.iterations());
    state.counters["draw_calls"] = static_cast<double>(scene.render->Stats().drawCalls);
}
BENCHMARK(BM_TwoThousandGlyphsOfChangingHitNumbers)->Unit(benchmark::kMillisecond);

// Blending one mesh's frame on the CPU: the 4,225-vertex blob with both shapes weighted, positions
// and normals (what the renderer does before uploading them).
void BM_BlendOneMeshOnTheCpu(benchmark::State& state)
{
    Resources::SetContentRoot(ContentRoot(WriteBlob(), "content"));
    // Drops models cached earlier, so that the load below reads from the new content root. No
    // Scene is created here, as blending needs no GL context.
    Assets::Clear();
    const std::shared_ptr<const ModelAsset> model = Assets::LoadModel("Models/Blob");
    const MeshData& mesh = model->meshes.at(0);
    // Kept outside the loop so that their storage can be reused from one blend to the next.
    std::vector<Vector3> positions, normals;
    float time = 0.0f;
    for (auto _ : state)
    {
        time += 0.016f;
        // Both weights stay within 0 to 1 and are never zero together: where the sine term reaches
        // 0, the cosine term is 0.5.
        const float weights[2] = {0.5f + 0.5f * std::sin(time), 0.5f + 0.5f * std::cos(time)};
        mesh.Blend(weights, positions, normals);
        benchmark::DoNotOptimize(positions.data());
        benchmark::DoNotOptimize(normals.data());
    }
    state.counters["vertices"] = static_cast<double>(mesh.positions.size());
    // There is no Scene whose destructor would reset the content root, so it is done by hand.
    Resources::SetContentRoot(ContentRoot());
    Assets::Clear();
}
BENCHMARK(BM_BlendOneMeshOnTheCpu)->Unit(benchmark::kMicrosecond);

// A frame of the skinned blob alone whose blend shape weights change every frame (argument 1:
// blended, uploaded and drawn) or never (argument 0: drawn from the buffer of the last blend).
void BM_FrameOfOneBlendedSkinnedMesh(benchmark::State& state)
{
    Scene scene;
    Resources::SetContentRoot(ContentRoot(WriteBlob(), "content"));
    Assets::Clear();
    GameObject* blob = scene.world->CreateGameObject("Blob");
    // Stands for the glTF's Root joint, under the same name, as the bone the skin follows.
    scene.world->CreateGameObject("Root", &blob->GetTransform());
    auto* skinned = blob->AddComponent<SkinnedMeshRenderer>();
    skinned->model = "Models/Blob";
    skinned->SetBlendShapeWeight(0, 0.5f);
    scene.world->Step();
    const bool changing = state.range(0) != 0;
    float time = 0.0f;
    double build = 0.0;
    std::size_t blended = 0;
    for (auto _ : state)
    {
        if (changing)
        {
            time += 0.016f;
            skinned->SetBlendShapeWeight(0, 0.5f + 0.5f * std::sin(time));
            skinned->SetBlendShapeWeight(1, 0.5f + 0.5f * std::cos(time));
        }
        scene.render->Render();
        build += scene.render->Stats().buildSeconds;
        blended += scene.render->Stats().meshesBlended;
        state.PauseTiming();
        glFinish();
        state.ResumeTiming();
    }
    state.counters["engine_build_us"] = build * 1e6 / static_cast<double>(state.iterations());
    // Tells whether a case measured what it should: about 1 when the weights change, near 0 when
    // they do not.
    state.counters["blends_per_frame"] =
        static_cast<double>(blended) / static_cast<double>(state.iterations());
    Assets::Clear();
}
BENCHMARK(BM_FrameOfOneBlendedSkinnedMesh)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// The busy frame above at each built-in quality level (0 Low, 1 Medium, 2 High), timed with the
// GPU's work: llvmpipe rasterises the multisampled and scaled passes on the CPU, so the wait for
// the finished frame is where the levels differ.
void BM_FrameAtQualityLevel(benchmark::State& state)
{
    Scene scene;
    scene.AddCharactersAndProps();
    scene.AddHud();
    // Chosen before the warm-up step, so that the step already runs at the level to be timed.
    Quality::UseLevels(QualitySettings::BuiltInLevels(), static_cast<int>(state.range(0)));
    scene.world->Step();
    glFinish();
    float time = 0.0f;
    for (auto _ : state)
    {
        state.PauseTiming();
        scene.Animate(time += 0.016f);
        state.ResumeTiming();
        scene.render->Render();
        // Inside the timing here, unlike in the benchmarks above, so the result includes
        // rasterising the frame.
        glFinish();
    }
    state.SetLabel(Quality::Current().name);
    state.counters["samples"] = scene.render->DrawnSamples();
}
BENCHMARK(BM_FrameAtQualityLevel)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// One reflection probe (128² faces) rendering all six faces in a frame amid the busy scene, timed
// with the GPU's work; argument 0 is the same frame without a refresh.
void BM_FrameWithReflectionProbeRefresh(benchmark::State& state)
{
    Scene scene;
    scene.AddCharactersAndProps();
    scene.AddHud();
    // Quality is shared static state, and the benchmark above leaves its last level behind.
    // Setting one here keeps the result independent of what ran before.
    Quality::UseLevels(QualitySettings::BuiltInLevels(), 1);
    GameObject* holder = scene.world->CreateGameObject("Probe");
    holder->GetTransform().SetPosition(Vector3(0, 2, 0));
    auto* probe = holder->AddComponent<ReflectionProbe>();
    // Keeps the probe from rendering by itself at the start, so faces are drawn only when the loop
    // asks. Without time slicing all six fall into one frame.
    probe->renderOnStart = false;
    probe->timeSlicing = false;
    // Argument 0 still creates a probe, so the scenes match; the lower bound of 8 keeps its
    // resolution from being zero.
    probe->resolution = std::max(static_cast<int>(state.range(0)), 8);
    const bool refresh = state.range(0) > 0;
    scene.world->Step();
    glFinish();
    std::size_t faces = 0;
    for (auto _ : state)
    {
        // Requested before Render(), so the faces are drawn and counted in that frame. The
        // characters are not animated, which leaves the refresh as the difference between the
        // arguments.
        if (refresh)
            probe->RenderProbe();
        scene.render->Render();
        glFinish();
        faces += scene.render->Stats().probeFaces;
    }
    state.counters["faces_per_frame"] = static_cast<double>(faces) / static_cast<double>(state.iterations());
}
BENCHMARK(BM_FrameWithReflectionProbeRefresh)->Arg(0)->Arg(128)->Arg(256)->Unit(benchmark::kMillisecond);

} // namespace
