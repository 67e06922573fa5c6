#include <gtest/gtest.h>

#include <memory>

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/Preferences.h"
#include "engine/render/Light.h"
#include "engine/render/Quality.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/actions/ActionQualitySettings.h"
#include "loomwork/core/actions/IActionsList.h"
#include "tests/engine/graphics/RenderFixture.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Engine::Quality;
using Engine::QualityLevel;

// Two levels that differ in every setting, so each one's effect can be seen on its own.
std::vector<QualityLevel> SharpAndSmooth()
{
    return {{"Sharp", 1024, 1, 1.0f}, {"Smooth", 2048, 4, 1.0f}, {"Coarse", 512, 1, 0.5f}};
}

void RunQualityAction(Engine::GameObject& holder, int level, bool applyExpensive)
{
    auto* action = holder.AddComponent<ActionQualitySettings>();
    action->level = level;
    action->applyExpensiveSettings = applyExpensive;
    auto* list = holder.AddComponent<IActionsList>();
    list->actions = {Engine::Ref<IAction>(action)};
    list->Execute(
        IAction::Target(), [] {}, Parameters::None());
}

// The quality levels drawn for real: the frame changes as the action switches levels.
class QualityFramesTest : public Engine::Testing::RenderFixture
{
protected:
    void SetUp() override
    {
        RenderFixture::SetUp();
        RegisterCoreTypes();
        Quality::UseLevels(SharpAndSmooth(), 0);
    }

    void Switch(int level, bool applyExpensive = true)
    {
        RunQualityAction(*Create("Quality"), level, applyExpensive);
    }

    // Along a row, how often neighbouring pixels differ by more than half the range.
    static int HardSteps(const Engine::ImageData& image, float row)
    {
        int steps = 0;
        for (int x = 1; x < image.width; ++x)
        {
            if (std::abs(At(image, x, row).r - At(image, x - 1, row).r) > 128)
                ++steps;
        }
        return steps;
    }
    // White overlay bars one pixel wide and one apart, from the left edge, rows 100 to 110.
    void UIBars(int count)
    {
        Engine::GameObject* canvas = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Canvas");
        canvas->AddComponent<Engine::Canvas>();
        for (int bar = 0; bar < count; ++bar)
        {
            Engine::GameObject* object =
                GetWorld().CreateGameObjectWith<Engine::RectTransform>("Bar", &canvas->GetTransform());
            auto& rect = static_cast<Engine::RectTransform&>(object->GetTransform());
            rect.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::Zero());
            rect.SetPivot(Engine::Vector2::Zero());
            rect.SetAnchoredPosition(Engine::Vector2(2.0f * static_cast<float>(bar), 100));
            rect.SetSizeDelta(Engine::Vector2(1, 10));
            object->AddComponent<Engine::Image>()->color = Engine::Color::White();
        }
    }
    // Pixels that are neither the black background nor the white shape.
    static int BlendedPixels(const Engine::ImageData& image)
    {
        int blended = 0;
        for (int y = 0; y < image.height; ++y)
        {
            for (int x = 0; x < image.width; ++x)
            {
                const int r = At(image, x, y).r;
                if (r > 40 && r < 215)
                    ++blended;
            }
        }
        return blended;
    }
};

// One-pixel white bars one pixel apart, seen by an orthographic camera one world unit per pixel:
// drawn at full size the middle row alternates; at half the size each drawn pixel covers a bar
// and a gap, so the pattern is gone from the scaled-up frame. The same bars in the UI stay sharp:
// the UI is drawn at the full size.
TEST_F(QualityFramesTest, HalfRenderScaleLosesDetailThatFullScaleShows)
{
    Engine::Camera& camera = MakeCamera(Engine::Vector3(0, 0, -10), Engine::Vector3::Zero());
    camera.orthographic = true;
    camera.orthographicSize = HEIGHT / 2.0f;
    const std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
    for (int bar = 0; bar < WIDTH / 2; ++bar)
        MakeShape(Engine::MeshRenderer::Shape::Cube,
                  Engine::Vector3(-WIDTH / 2.0f + 2.0f * static_cast<float>(bar) + 0.75f, 0, 0),
                  Engine::Vector3(1, 40, 1), white.get());

    UIBars(40);

    const Engine::ImageData full = Frame();
    Switch(2);
    EXPECT_FLOAT_EQ(Quality::Applied().renderScale, 0.5f);
    const Engine::ImageData half = Frame();
    const int sharp = HardSteps(full, HEIGHT / 2.0f);
    EXPECT_GE(sharp, WIDTH - 4);
    EXPECT_LE(HardSteps(half, HEIGHT / 2.0f), 4) << "full scale had " << sharp;
    EXPECT_GE(HardSteps(half, 105), 79);
    EXPECT_EQ(HardSteps(half, 105), HardSteps(full, 105));
}

// A white square turned 30 degrees: without multisampling its edges are hard steps of black and
// white; with four samples per pixel, edge pixels take colours in between.
TEST_F(QualityFramesTest, MultisamplingBlendsTheEdgesOfAShape)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero());
    const std::unique_ptr<Engine::Material> white = Unlit(Engine::Color::White());
    Engine::MeshRenderer& square = MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3::Zero(),
                                             Engine::Vector3::One(), white.get());
    square.GetTransform().SetEulerAngles(Engine::Vector3(0, 0, 30));

    const int hard = BlendedPixels(Frame());
    EXPECT_EQ(render->DrawnSamples(), 1);
    Switch(1);
    const int smooth = BlendedPixels(Frame());
    EXPECT_EQ(render->DrawnSamples(), 4);
    EXPECT_EQ(hard, 0);
    EXPECT_GT(smooth, 40);

    // The middle of the square and the background keep their colours.
    const Engine::ImageData frame = Frame();
    EXPECT_TRUE(Near(At(frame, WIDTH / 2.0f, HEIGHT / 2.0f), 255, 255, 255));
    EXPECT_TRUE(Near(At(frame, 4, 4), 0, 0, 0));
}

// A cube over a lit floor casts its shadow beside itself at every shadow map size.
TEST_F(QualityFramesTest, ShadowStaysAtEveryShadowMapSize)
{
    Engine::Camera& camera = MakeCamera(Engine::Vector3(0, 8, -4), Engine::Vector3(0.5f, 0, 0));
    auto lit = std::make_unique<Engine::Material>();
    lit->baseColor = Engine::Color::White();
    MakeShape(Engine::MeshRenderer::Shape::Plane, Engine::Vector3::Zero(), Engine::Vector3(20, 1, 20),
              lit.get());
    MakeShape(Engine::MeshRenderer::Shape::Cube, Engine::Vector3(0, 1.5f, 0), Engine::Vector3::One(),
              lit.get());
    Engine::GameObject* sun = Create("Sun");
    sun->GetTransform().LookAt(Engine::Vector3(1, -1, 0));
    sun->AddComponent<Engine::Light>();
    Frame(); // the screen size the camera projects to is known from the first frame on
    // The light goes one unit across for each unit down: the cube's shadow lies at x 0.5 to 2.5.
    const Engine::Vector3 shadowed = camera.WorldToScreenPoint(Engine::Vector3(1.7f, 0, 0));
    const Engine::Vector3 open = camera.WorldToScreenPoint(Engine::Vector3(-2.5f, 0, 0));

    for (int level : {0, 1, 2})
    {
        Switch(level);
        const Engine::ImageData frame = Frame();
        EXPECT_EQ(Quality::Applied().shadowMapSize, SharpAndSmooth()[level].shadowMapSize);
        const Pixel dark = At(frame, shadowed.x, shadowed.y);
        const Pixel bright = At(frame, open.x, open.y);
        EXPECT_GT(bright.r, dark.r + 60) << "level " << level << ": " << bright.r << " against " << dark.r;
    }
}

// More samples than the GL offers draw with as many as it offers, said once (not every frame).
TEST_F(QualityFramesTest, SampleCountBeyondTheGlIsClampedAndToldOnce)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero());
    Quality::UseLevels({{"Most", 1024, 16, 1.0f}}, 0);
    Frame();
    const int drawn = render->DrawnSamples();
    Step(3);
    EXPECT_GE(drawn, 4);
    EXPECT_LE(drawn, 16);
    EXPECT_EQ(render->DrawnSamples(), drawn);
    EXPECT_EQ(CapturedLog().CountContaining("samples per pixel; 16 were asked for"), drawn < 16 ? 1u : 0u);
}

// Without the expensive settings only the render scale follows the new level; the multisample
// count and shadow map size stay until a switch applies them.
TEST_F(QualityFramesTest, CheapSwitchKeepsTheExpensiveSettings)
{
    MakeCamera(Engine::Vector3(0, 0, -4), Engine::Vector3::Zero());
    Switch(2, false);
    EXPECT_EQ(Quality::GetLevel(), 2);
    QualityLevel applied = Quality::Applied();
    EXPECT_FLOAT_EQ(applied.renderScale, 0.5f);
    EXPECT_EQ(applied.shadowMapSize, 1024);
    Switch(1, false);
    Frame();
    EXPECT_EQ(render->DrawnSamples(), 1);
    EXPECT_FLOAT_EQ(Quality::Applied().renderScale, 1.0f);
    Switch(1, true);
    Frame();
    EXPECT_EQ(render->DrawnSamples(), 4);
    EXPECT_EQ(Quality::Applied().shadowMapSize, 2048);
}

// The quality level without a renderer: the levels, out-of-range requests, the preferences.
class QualityLevelsTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        RegisterCoreTypes();
    }
};

TEST_F(QualityLevelsTest, LevelOutsideTheListIsClampedWithAWarning)
{
    const struct
    {
        int asked;
        int used;
    } cases[] = {{7, 2}, {-3, 0}, {3, 2}};
    for (const auto& c : cases)
    {
        CapturedLog().Clear();
        Quality::UseLevels(Engine::QualitySettings::BuiltInLevels(), 1);
        RunQualityAction(*Create("Quality"), c.asked, true);
        EXPECT_EQ(Quality::GetLevel(), c.used) << c.asked;
        EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning,
                                           "There is no graphics quality level " + std::to_string(c.asked)))
            << c.asked;
    }
}

// With no settings asset the built-in Low, Medium and High are there, Medium in use.
TEST_F(QualityLevelsTest, BuiltInLevelsWithoutAnAsset)
{
    ASSERT_EQ(Quality::Levels().size(), 3u);
    EXPECT_EQ(Quality::Current().name, "Medium");
    EXPECT_EQ(Quality::Applied(), Quality::Levels()[1]);
}

// The player's choice is kept by name and taken again in the next run.
TEST_F(QualityLevelsTest, ChoiceSurvivesARestartThroughThePreferences)
{
    RunQualityAction(*Create("Quality"), 2, true);
    EXPECT_EQ(Engine::Preferences::Store().GetString(Quality::PREF_KEY), "High");

    RecreateWorld();
    Engine::Preferences::Store().SetString(Quality::PREF_KEY, "High");
    EXPECT_EQ(Quality::GetLevel(), 2);
    EXPECT_EQ(Quality::Applied().msaaSamples, 4);

    // A name the levels no longer have gives the default level, with a warning.
    RecreateWorld();
    Engine::Preferences::Store().SetString(Quality::PREF_KEY, "Ultra");
    EXPECT_EQ(Quality::GetLevel(), 1);
    EXPECT_TRUE(CapturedLog().Contains(Engine::LogLevel::Warning, "\"Ultra\""));
}

// Levels come from content; an asset with problems is refused whole (with the problem logged)
// and the built-in levels stand in.
TEST_F(QualityLevelsTest, LevelsFromTheSettingsAsset)
{
    {
        Engine::Testing::ContentFolder content(GetWorld());
        content.Write("Settings/QualitySettings.asset.json",
                      R"({"type": "Engine.QualitySettings", "defaultLevel": 1, "levels": [
                          {"name": "Phone", "shadowMapSize": 256, "msaaSamples": 1, "renderScale": 0.5},
                          {"name": "Tablet", "shadowMapSize": 1024, "msaaSamples": 2, "renderScale": 1}]})");
        ASSERT_EQ(Quality::Levels().size(), 2u);
        EXPECT_EQ(Quality::Current().name, "Tablet");
        EXPECT_EQ(Quality::Applied().msaaSamples, 2);
    }
    const struct
    {
        const char* text;
        const char* problem;
    } broken[] = {
        {R"({"type": "Engine.QualitySettings", "defaultLevel": 4, "levels": [{"name": "Only"}]})",
         "defaultLevel"},
        {R"({"type": "Engine.QualitySettings", "levels": []})", "levels"},
        {R"({"type": "Engine.QualitySettings", "levels": [{"name": "Odd", "renderScale": 0}]})",
         "renderScale"},
    };
    for (const auto& c : broken)
    {
        RecreateWorld();
        CapturedLog().Clear();
        Engine::Testing::ContentFolder content(GetWorld());
        content.Write("Settings/QualitySettings.asset.json", c.text);
        EXPECT_EQ(Quality::Levels(), Engine::QualitySettings::BuiltInLevels()) << c.text;
        const Engine::LogEntry* error = CapturedLog().Find("QualitySettings");
        ASSERT_NE(error, nullptr) << c.text;
        EXPECT_NE(error->line.find(c.problem), std::string::npos) << error->line;
    }
}

} // namespace
} // namespace Loomwork::Core::Testing
