/*
 * Drives buttons, toggles, sliders and input fields with scripted input and checks their values,
 * callbacks and colours. Each test places controls on the fixture's canvas, most with an Image
 * that the pointer can hit, and hangs listeners on them that count or log what is reported. The
 * mouse helpers run the frames they need, so results can be read straight after them, while input
 * queued through Script() takes effect at the next Step.
 */
#include <gtest/gtest.h>

#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

// Compares all four channels, alpha included, with an absolute tolerance, because faded tints are
// not exact floats.
bool Near(const Color& a, const Color& b, float eps = 1e-4f)
{
    return std::fabs(a.r - b.r) <= eps && std::fabs(a.g - b.g) <= eps && std::fabs(a.b - b.b) <= eps &&
           std::fabs(a.a - b.a) <= eps;
}

class Controls : public UIFixture
{
protected:
    // The Image gives the button an area to hit and is the graphic whose tint the colour tests
    // read.
    Button* MakeButton(std::string_view name, Rect rect)
    {
        GameObject* object = MakeRect(canvas->GetTransform(), name, rect);
        object->AddComponent<Image>();
        return object->AddComponent<Button>();
    }
};

TEST_F(Controls, ButtonClicksOnlyWithTheLeftButtonAndOnlyWhenInteractable)
{
    Button* button = MakeButton("Button", Rect(0, 0, 100, 50));
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    ClickMouse({10, 10});
    // A click with mouse button 1 lands on the same spot, so the count staying at 1 shows that
    // only button 0 counts.
    ClickMouse({10, 10}, 1);
    EXPECT_EQ(clicks, 1);

    button->SetInteractable(false);
    ClickMouse({10, 10});
    EXPECT_EQ(clicks, 1);

    // The button's own switch is turned back on, so the group alone is what disables it below.
    button->SetInteractable(true);
    auto* group = button->GetGameObject().AddComponent<CanvasGroup>();
    group->SetInteractable(false);
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_EQ(button->GetShownState(), Selectable::SelectionState::Disabled);
    ClickMouse({10, 10});
    EXPECT_EQ(clicks, 1);
}

TEST_F(Controls, ColourTransitionsFadeInRealTimeWhileTheGameIsPaused)
{
    Button* button = MakeButton("Button", Rect(0, 0, 100, 50));
    Graphic* graphic = button->GetGameObject().GetComponent<Graphic>();
    button->colors.fadeDuration = 0.1f;
    button->colors.highlightedColor = Color(0.0f, 0.5f, 1.0f, 1.0f);
    // With a time scale of zero the game time stands still, so a fade that still moves must be
    // using real time.
    Time::SetTimeScale(0.0f);
    const double pausedAt = Time::GameTime();
    EXPECT_TRUE(Near(graphic->GetTint(), Color::White()));

    MoveMouse({10, 10}); // the fade starts in this frame's event step
    EXPECT_EQ(button->GetShownState(), Selectable::SelectionState::Highlighted);
    Step(3); // 3 real frames of 1/60 s: half of 0.1 s
    // Halfway from white to (0, 0.5, 1) is (0.5, 0.75, 1).
    EXPECT_TRUE(Near(graphic->GetTint(), Color(0.5f, 0.75f, 1.0f, 1.0f), 1e-3f));
    EXPECT_EQ(Time::GameTime(), pausedAt);
    Step(3);
    EXPECT_TRUE(Near(graphic->GetTint(), button->colors.highlightedColor));
    EXPECT_FALSE(graphic->IsFading());
}

TEST_F(Controls, SubmitShowsThePressedLookAtOnceAndReturnsAfterTheFade)
{
    Button* button = MakeButton("Button", Rect(0, 0, 100, 50));
    Graphic* graphic = button->GetGameObject().GetComponent<Graphic>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });
    button->colors.fadeDuration = 0.05f;
    eventSystem->SetSelectedGameObject(&button->GetGameObject());
    // The selected colour fades in over 0.05 s, or three frames. Ten frames make sure the tint
    // saved next is the final one.
    Step(10);
    const Color selectedTint = graphic->GetTint();

    Script().TapButton("Submit");
    Step();
    EXPECT_EQ(clicks, 1);
    // The pressed colour is complete in the frame of the submit, with no fade towards it.
    EXPECT_TRUE(Near(graphic->GetTint(), button->colors.pressedColor));
    Step(4); // 4/60 s > 0.05 s of real time
    EXPECT_TRUE(Near(graphic->GetTint(), selectedTint));
}

TEST_F(Controls, ToggleGroupKeepsOneOnAndReportsRealChanges)
{
    GameObject* groupObject = MakeRect(canvas->GetTransform(), "Group", Rect(0, 0, 300, 100));
    auto* group = groupObject->AddComponent<ToggleGroup>();
    std::vector<Toggle*> toggles;
    std::vector<std::string> log;
    for (int i = 0; i < 3; ++i)
    {
        GameObject* object = MakeRect(groupObject->GetTransform(), "Toggle" + std::to_string(i),
                                      Rect(100.0f * i, 0, 100, 100));
        object->AddComponent<Image>();
        Toggle* toggle = object->AddComponent<Toggle>();
        toggle->SetGroup(group);
        // The index is captured by value because the loop variable changes and is gone by the time
        // the listener runs.
        toggle->onValueChanged.AddListener([&log, i](bool on)
                                           { log.push_back(std::to_string(i) + (on ? "+" : "-")); });
        toggles.push_back(toggle);
    }
    Step(); // the group turns its first toggle on before its first frame
    EXPECT_TRUE(toggles[0]->IsOn());
    EXPECT_TRUE(group->AnyTogglesOn());

    // x = 150 lies in the second toggle, which covers 100 to 200.
    ClickMouse({150, 50});
    EXPECT_FALSE(toggles[0]->IsOn());
    EXPECT_TRUE(toggles[1]->IsOn());

    // The one that is on cannot be clicked off: nothing changes and nothing is reported.
    ClickMouse({150, 50});
    EXPECT_TRUE(toggles[1]->IsOn());
    // "0+" comes from the group's own choice in the first step. On the click the old toggle
    // reports off before the new one reports on.
    EXPECT_EQ(log, (std::vector<std::string>{"0+", "0-", "1+"}));

    group->allowSwitchOff = true;
    ClickMouse({150, 50});
    EXPECT_FALSE(group->AnyTogglesOn());
    EXPECT_EQ(log.back(), "1-");

    toggles[2]->SetIsOnWithoutNotify(true);
    // The toggle is on now, but the last entry is still the earlier "1-", so the change was not
    // reported.
    EXPECT_EQ(log.back(), "1-");
    EXPECT_EQ(group->GetFirstActiveToggle(), toggles[2]);
}

TEST_F(Controls, SliderFollowsThePointerAndClampsItsValue)
{
    GameObject* object = MakeRect(canvas->GetTransform(), "Slider", Rect(100, 100, 200, 20));
    object->AddComponent<Image>();
    Slider* slider = object->AddComponent<Slider>();
    GameObject* fill = MakeRect(object->GetTransform(), "Fill", Rect(0, 0, 0, 20));
    // Objects from MakeRect carry a RectTransform, which is what makes this downcast from the base
    // transform valid.
    slider->fillRect = Ref<RectTransform>(&static_cast<RectTransform&>(fill->GetTransform()));
    slider->SetMinValue(0.0f);
    slider->SetMaxValue(10.0f);
    std::vector<float> values;
    slider->onValueChanged.AddListener([&](float v) { values.push_back(v); });

    PressMouse({150, 110}); // a quarter along
    // (150 - 100) / 200 = 0.25 of the width, and a quarter of the range 0 to 10 is 2.5.
    EXPECT_NEAR(slider->GetValue(), 2.5f, 1e-4f);
    MoveMouse({250, 110}); // the slider drags without a threshold
    EXPECT_NEAR(slider->GetValue(), 7.5f, 1e-4f);
    MoveMouse({900, 110}); // beyond the end
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    ReleaseMouse({900, 110});
    // The press, the drag and the clamped drag each changed the value; the release at the same
    // place adds no fourth report.
    EXPECT_EQ(values.size(), 3u);
    // The fill is sized through its anchors, so a full slider puts the right anchor at 1.
    EXPECT_FLOAT_EQ(static_cast<RectTransform&>(fill->GetTransform()).GetAnchorMax().x, 1.0f);

    slider->SetWholeNumbers(true);
    slider->SetValue(3.4f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 3.0f);
    slider->SetValue(-5.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    // NaN compares false with both limits, so a plain range check would not catch it; the value
    // must remain a number.
    slider->SetValue(std::nanf(""));
    EXPECT_FLOAT_EQ(slider->GetValue(), 0.0f);
    EXPECT_FLOAT_EQ(slider->GetNormalizedValue(), 0.0f);

    slider->direction = Slider::Direction::RightToLeft;
    slider->SetWholeNumbers(false);
    ClickMouse({150, 110});
    // Counted from the right, the same point is 0.75 along, which gives 7.5 where the other
    // direction gave 2.5.
    EXPECT_NEAR(slider->GetValue(), 7.5f, 1e-4f);
}

TEST_F(Controls, InputFieldEditsFiltersAndEnds)
{
    GameObject* object = MakeRect(canvas->GetTransform(), "Field", Rect(0, 0, 200, 30));
    object->AddComponent<Image>();
    InputField* field = object->AddComponent<InputField>();
    Text* label = MakeRect(object->GetTransform(), "Label", Rect(0, 0, 200, 30))->AddComponent<Text>();
    field->textComponent = Ref<Text>(label);
    field->characterLimit = 5;
    std::vector<std::string> changes;
    std::vector<std::string> ends;
    field->onValueChanged.AddListener([&](const std::string& t) { changes.push_back(t); });
    field->onEndEdit.AddListener([&](const std::string& t) { ends.push_back(t); });

    ClickMouse({10, 10});
    EXPECT_TRUE(field->IsFocused());
    // In UTF-8 this is five characters in six bytes, since the accented letter takes two. It fills
    // the limit of 5 exactly.
    Script().TypeText("h\xC3\xA9<b>");
    Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9<b>");
    EXPECT_EQ(label->GetPlainText(), "h\xC3\xA9<b>"); // typed markup is shown as typed
    Script().TypeText("xyz");
    Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9<b>"); // the limit counts characters, not bytes
    Script().TapKey(KeyCode::Backspace);
    Step();
    Script().TapKey(KeyCode::Backspace);
    Step();
    Script().TapKey(KeyCode::Backspace);
    Step();
    // Three backspaces took off the markup characters one at a time, and the two-byte letter is
    // still whole.
    EXPECT_EQ(field->GetText(), "h\xC3\xA9");
    Script().TapKey(KeyCode::Return);
    Step();
    EXPECT_FALSE(field->IsFocused());
    EXPECT_EQ(ends, (std::vector<std::string>{"h\xC3\xA9"}));

    // Escape restores the text from before the edit.
    ClickMouse({10, 10});
    Script().TypeText("!!");
    Step();
    Script().TapKey(KeyCode::Escape);
    Step();
    EXPECT_EQ(field->GetText(), "h\xC3\xA9");
    EXPECT_EQ(ends.back(), "h\xC3\xA9");

    field->contentType = InputField::ContentType::IntegerNumber;
    field->SetText("-12a3.5");
    // Characters are filtered one by one, not parsed as a number, so the 5 after the dot survives.
    // The result is exactly five characters long: cutting to the limit before filtering would have
    // left "-123".
    EXPECT_EQ(field->GetText(), "-1235");
}

} // namespace
} // namespace Engine::Testing
