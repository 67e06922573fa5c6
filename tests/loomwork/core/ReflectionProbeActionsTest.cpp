#include <gtest/gtest.h>

#include <memory>

#include "engine/render/ReflectionProbe.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionReflectionProbes.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

// Runs the probe action as the only action of a list; `done` turns true when the list ends.
ActionReflectionProbes& RunProbeAction(Engine::GameObject& holder, Engine::ReflectionProbe* probe, bool wait,
                                       bool& done)
{
    auto* action = holder.AddComponent<ActionReflectionProbes>();
    action->reflectionProbe = Engine::Ref<Engine::ReflectionProbe>(probe);
    action->waitTillComplete = wait;
    auto* list = holder.AddComponent<IActionsList>();
    list->actions = {Engine::Ref<IAction>(action)};
    done = false;
    list->Execute(
        IAction::Target(), [&done] { done = true; }, Parameters::None());
    return *action;
}

// A reflective sphere at the middle of a room whose walls have colours of their own, seen from
// inside the room; the probe sits at the sphere's centre.
class ReflectionProbeFramesTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterCoreTypes();
        camera = &MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero());
        mirror = std::make_unique<Engine::Material>();
        mirror->baseColor = Engine::Color::White();
        mirror->reflectivity = 0.9f;
        MakeShape(Engine::MeshRenderer::Shape::Sphere, Engine::Vector3::Zero(), Engine::Vector3::One(),
                  mirror.get());
        probe = Create("Probe")->AddComponent<Engine::ReflectionProbe>();
        probe->renderOnStart = false;
        probe->resolution = 64;
    }

    // A wall six units out along `side`, facing the room.
    void Wall(const Engine::Vector3& side, const Engine::Color& color)
    {
        walls.push_back(Unlit(color));
        const Engine::Vector3 size(side.x != 0 ? 0.5f : 12.0f, side.y != 0 ? 0.5f : 12.0f,
                                   side.z != 0 ? 0.5f : 12.0f);
        MakeShape(Engine::MeshRenderer::Shape::Cube, side * 6.0f, size, walls.back().get());
    }

    // The sphere's pixel where its surface faces `normal` (a unit vector towards the camera's side).
    Pixel SphereAt(const Engine::ImageData& frame, const Engine::Vector3& normal) const
    {
        const Engine::Vector3 screen = camera->WorldToScreenPoint(normal * 0.45f);
        return At(frame, screen.x, screen.y);
    }

    static int Redness(Pixel p) { return p.r - (p.g + p.b) / 2; }

    Engine::Camera* camera = nullptr;
    std::unique_ptr<Engine::Material> mirror;
    std::vector<std::unique_ptr<Engine::Material>> walls;
    Engine::ReflectionProbe* probe = nullptr;
};

TEST_F(ReflectionProbeFramesTest, SphereInARedRoomTurnsRedOnceTheProbeIsRendered)
{
    for (const Engine::Vector3& side :
         {Engine::Vector3::Right(), Engine::Vector3::Left(), Engine::Vector3::Up(), Engine::Vector3::Down(),
          Engine::Vector3::Forward(), Engine::Vector3::Back()})
        Wall(side, Engine::Color::Red());
    const Engine::Vector3 facingCamera = Engine::Vector3::Back();
    const Pixel before = SphereAt(Frame(), facingCamera);

    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 1.0));
    const Pixel after = SphereAt(Frame(), facingCamera);
    EXPECT_GT(Redness(after), Redness(before) + 120)
        << before.r << "," << before.g << "," << before.b << " then " << after.r << "," << after.g << ","
        << after.b;
}

// A renderer's own reflectivity counts, not only its material's: of two spheres sharing the
// mirror material, the one whose renderer sets it to 0 keeps its plain colour.
TEST_F(ReflectionProbeFramesTest, RendererOwnReflectivityDecidesWhatMirrorsTheProbe)
{
    for (const Engine::Vector3& side :
         {Engine::Vector3::Right(), Engine::Vector3::Left(), Engine::Vector3::Up(), Engine::Vector3::Down(),
          Engine::Vector3::Forward(), Engine::Vector3::Back()})
        Wall(side, Engine::Color::Red());
    Engine::MeshRenderer& dull = MakeShape(Engine::MeshRenderer::Shape::Sphere, Engine::Vector3(1.2f, 0, 0),
                                           Engine::Vector3::One(), mirror.get());
    ASSERT_TRUE(dull.SetMaterialFloat(Engine::Material::REFLECTIVITY, 0.0f));
    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 1.0));
    const Engine::ImageData frame = Frame();
    const Pixel shiny = SphereAt(frame, Engine::Vector3::Back());
    const Engine::Vector3 dullCentre = camera->WorldToScreenPoint(Engine::Vector3(1.2f, 0, -0.45f));
    const Pixel plain = At(frame, dullCentre.x, dullCentre.y);
    EXPECT_GT(Redness(shiny), 150) << shiny.r << "," << shiny.g << "," << shiny.b;
    EXPECT_LT(Redness(plain), 40) << plain.r << "," << plain.g << "," << plain.b;
}

// An orthographic camera's view rays all run along its forward axis: seen from close by, the
// sphere's left flank still mirrors the wall on its left (from the camera's position it would
// mirror the wall ahead).
TEST_F(ReflectionProbeFramesTest, OrthographicViewMirrorsAlongItsAxis)
{
    Wall(Engine::Vector3::Left(), Engine::Color::Blue());
    Wall(Engine::Vector3::Forward(), Engine::Color::Green());
    camera->GetTransform().SetPosition(Engine::Vector3(0, 0, -0.6f));
    camera->orthographic = true;
    camera->orthographicSize = 0.6f;
    camera->nearClipPlane = 0.01f;
    probe->timeSlicing = false;
    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 1.0));
    // The surface facing 45 degrees left: its view ray along +z turns to -x; a ray from the camera's
    // position, 0.25 in front of it, would turn mostly forward.
    const Engine::ImageData frame = Frame();
    const Engine::Vector3 screen = camera->WorldToScreenPoint(Engine::Vector3(-0.3536f, 0, -0.3536f));
    const Pixel flank = At(frame, screen.x, screen.y);
    EXPECT_TRUE(Near(flank, 0, 0, 255, 70)) << flank.r << "," << flank.g << "," << flank.b;
}

// A probe left to render on start (the default) shows once its six faces are done, with no action.
TEST_F(ReflectionProbeFramesTest, ProbeRenderedOnStartShowsAfterItsSixFaces)
{
    for (const Engine::Vector3& side :
         {Engine::Vector3::Right(), Engine::Vector3::Left(), Engine::Vector3::Up(), Engine::Vector3::Down(),
          Engine::Vector3::Forward(), Engine::Vector3::Back()})
        Wall(side, Engine::Color::Red());
    Engine::Object::DestroyImmediate(probe);
    auto* started = Create("Started")->AddComponent<Engine::ReflectionProbe>();
    started->resolution = 32;
    const Pixel first = SphereAt(Frame(), Engine::Vector3::Back());
    Step(4);
    // The sixth face is drawn in the sixth frame, after that frame's surfaces chose their probes.
    const Pixel sixth = SphereAt(Frame(), Engine::Vector3::Back());
    const Pixel seventh = SphereAt(Frame(), Engine::Vector3::Back());
    EXPECT_EQ(Redness(sixth), Redness(first)) << "nothing shows before the rendering is done";
    EXPECT_GT(Redness(seventh), Redness(first) + 120);
}

// Each part of the sphere mirrors the wall it faces: the cube map's faces are where they belong.
TEST_F(ReflectionProbeFramesTest, EachSideOfTheSphereMirrorsTheWallItFaces)
{
    Wall(Engine::Vector3::Right(), Engine::Color::Red());
    Wall(Engine::Vector3::Left(), Engine::Color::Blue());
    Wall(Engine::Vector3::Back(), Engine::Color::Green());
    Wall(Engine::Vector3::Up(), Engine::Color::White());
    probe->timeSlicing = false;
    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    ASSERT_TRUE(StepUntil([&done] { return done; }, 1.0));
    const Engine::ImageData frame = Frame();

    // Seen from the camera (behind, on -z), a surface turned 45 degrees from it mirrors the side.
    const float d = 0.7071f;
    const struct
    {
        const char* part;
        Engine::Vector3 normal;
        int r, g, b;
    } cases[] = {
        {"right", Engine::Vector3(d, 0, -d), 255, 0, 0},  {"left", Engine::Vector3(-d, 0, -d), 0, 0, 255},
        {"middle", Engine::Vector3(0, 0, -1), 0, 255, 0}, {"top", Engine::Vector3(0, d, -d), 255, 255, 255},
        {"bottom", Engine::Vector3(0, -d, -d), 0, 0, 0},
    };
    for (const auto& c : cases)
    {
        const Pixel p = SphereAt(frame, c.normal);
        EXPECT_TRUE(Near(p, c.r, c.g, c.b, 70)) << c.part << ": " << p.r << "," << p.g << "," << p.b;
    }
}

// A probe that renders one face per frame takes six frames; the action waits for all of them (and
// the frame in which a timed action ends), and goes on at once without waitTillComplete while the
// faces are still rendered.
TEST_F(ReflectionProbeFramesTest, WaitingTakesTheFramesTheProbeNeeds)
{
    const struct
    {
        bool timeSlicing;
        bool wait;
        int framesUntilDone;
    } cases[] = {{true, true, 8}, {false, true, 3}, {true, false, 0}};
    for (const auto& c : cases)
    {
        probe->timeSlicing = c.timeSlicing;
        bool done = false;
        RunProbeAction(*Create("Render"), probe, c.wait, done);
        int frames = 0;
        std::size_t faces = 0;
        while (!done && frames < 20)
        {
            Step();
            faces += render->Stats().probeFaces;
            ++frames;
        }
        EXPECT_EQ(frames, c.framesUntilDone) << c.timeSlicing << c.wait;
        for (int extra = 0; extra < 8; ++extra)
        {
            Step();
            faces += render->Stats().probeFaces;
        }
        EXPECT_EQ(faces, static_cast<std::size_t>(Engine::ReflectionProbe::FACES)) << c.timeSlicing << c.wait;
    }
}

// The wait ends when the probe goes: destroyed, or disabled so that it is no longer drawn.
TEST_F(ReflectionProbeFramesTest, WaitEndsWhenTheProbeIsDestroyedOrDisabled)
{
    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    Step(2);
    probe->SetEnabled(false);
    Step(2);
    EXPECT_TRUE(done);

    probe->SetEnabled(true);
    RunProbeAction(*Create("Render"), probe, true, done);
    Step(2);
    Engine::Object::Destroy(&probe->GetGameObject());
    Step(3);
    EXPECT_TRUE(done);
}

// Without a renderer a rendering counts as finished at once, so a waiting list goes on in the
// same frame; a missing probe does nothing.
class ReflectionProbeHeadlessTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterCoreTypes();
    }
};

TEST_F(ReflectionProbeHeadlessTest, RenderingCompletesAtOnce)
{
    Engine::Log::SetLevel(Engine::LogLevel::Debug);
    auto* probe = Create("Probe")->AddComponent<Engine::ReflectionProbe>();
    EXPECT_TRUE(probe->IsFinishedRendering(probe->RequestedRendering())) << "rendered on start";
    bool done = false;
    RunProbeAction(*Create("Render"), probe, true, done);
    EXPECT_TRUE(done);
    EXPECT_TRUE(probe->IsFinishedRendering(2));
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Debug, "counts as rendered at once"));

    RunProbeAction(*Create("Nothing"), nullptr, true, done);
    EXPECT_TRUE(done);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
}

} // namespace
} // namespace Loomwork::Core::Testing
