#include "tests/app/GameContentFixture.h"

#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

#include <gtest/gtest.h>

namespace Quillmark
{
namespace
{

using Testing::GameContentTest;

// The shipped save demo: a slider and a label bound to the global "volume", and buttons that save
// and load profile 1. A value saved survives later sliding and comes back with the load.
TEST_F(GameContentTest, TheSaveDemoBringsBackTheSavedSliderValue)
{
    UseContent(Testing::ShippedContent());
    Engine::Scene* scene = Load("SaveDemo");
    ASSERT_NE(scene, nullptr);
    Step();
    Engine::GameObject* sliderObject = Find(*scene, "Settings/Volume Slider");
    Engine::GameObject* save = Find(*scene, "Settings/Save Button");
    Engine::GameObject* load = Find(*scene, "Settings/Load Button");
    ASSERT_NE(sliderObject, nullptr);
    ASSERT_NE(save, nullptr);
    ASSERT_NE(load, nullptr);
    auto* label = Find(*scene, "Settings/Volume Label")->GetComponent<Engine::Text>();
    auto* status = Find(*scene, "Settings/Status")->GetComponent<Engine::Text>();
    auto* slider = sliderObject->GetComponent<Engine::Slider>();
    EXPECT_EQ(label->GetText(), "Volume: 5");
    EXPECT_FLOAT_EQ(slider->GetValue(), 5.0f);

    Click(*sliderObject, {0.8f, 0.5f});
    EXPECT_EQ(label->GetText(), "Volume: 8");
    Click(*save);
    Advance(0.1);
    EXPECT_EQ(status->GetText(), "Saved");

    Click(*sliderObject, {0.2f, 0.5f});
    EXPECT_EQ(label->GetText(), "Volume: 2");
    EXPECT_FLOAT_EQ(slider->GetValue(), 2.0f);

    Click(*load);
    Advance(0.1);
    EXPECT_EQ(status->GetText(), "Loaded");
    EXPECT_EQ(label->GetText(), "Volume: 8");
    EXPECT_FLOAT_EQ(slider->GetValue(), 8.0f);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), 0u);
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Warning), 0u);
}

} // namespace
} // namespace Quillmark
