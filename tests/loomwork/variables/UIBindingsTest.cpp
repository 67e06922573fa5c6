/*
 * Drives text, slider, toggle and input field controls with scripted mouse and keyboard input, and
 * checks how far each control and its variable follow one another. Control builds an inactive
 * object, the test sets the binding, and Start activates it and lets one frame pass, so the
 * binding is in place before the control first looks at it. Scripted input takes effect in the
 * Step after it, while a write through VariablesManager reaches a listening control before the
 * call returns. Controls share one rectangle, so a test that clicks a second one first destroys or
 * deactivates the one before.
 */
#include "tests/loomwork/variables/VariableActionsSupport.h"

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "loomwork/variables/ui/InputFieldVariable.h"
#include "loomwork/variables/ui/SliderVariable.h"
#include "loomwork/variables/ui/TextVariable.h"
#include "loomwork/variables/ui/ToggleVariable.h"

namespace Loomwork::Variables::Testing
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// An 800 x 600 screen with input and UI and an overlay canvas. Controls are made as content makes
// them (settings first, then created) in a 200 x 20 rectangle at (100, 100); a slider's range is 0
// to 10, so a press at x = 150 sets 2.5.
class UIBindingsTest : public VariableActionsFixture
{
protected:
    static constexpr Vector2 QUARTER{150, 110};
    static constexpr Vector2 THREE_QUARTERS{250, 110};

    void AddSystems(Engine::World& world) override
    {
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::UISystem>();
    }

    void SetUp() override
    {
        VariableActionsFixture::SetUp();
        Script().SetScreenSize(800.0f, 600.0f);
        // The mouse starts outside the control rectangle, which spans 100 to 300 across and 100 to
        // 120 in height, so nothing is under it until a test moves it.
        Script().MoveMouse({700, 500});
        Engine::GameObject* canvasObject = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        DefineGlobals({Variable("volume", DataType::Number, 4.0f), Variable("music", DataType::Bool, true),
                       Variable("name", DataType::String, std::string("Ada")),
                       Variable("spot", DataType::Vector3, Vector3(1, 2, 3)),
                       Variable("flat", DataType::Vector2, Vector2(5, 6)),
                       Variable("unset", DataType::Null, VariableValue())});
        Step();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // An inactive UI object with an image, over the control rectangle.
    Engine::GameObject* Control(const char* name)
    {
        Engine::GameObject* object =
            GetWorld().CreateGameObjectWith<Engine::RectTransform>(name, &canvas->GetTransform());
        // Inactive from here on, so that a component added later does not start with its default
        // settings before the test has filled in its own.
        object->SetActive(false);
        auto& rect = static_cast<Engine::RectTransform&>(object->GetTransform());
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
        rect.SetPivot(Vector2::Zero());
        rect.SetSizeDelta({200, 20});
        rect.SetAnchoredPosition({100, 100});
        object->AddComponent<Engine::Image>();
        return object;
    }
    // Activates the control's object and lets its first frame pass.
    template <class T> T* Start(T* control)
    {
        control->GetGameObject().SetActive(true);
        Step();
        return control;
    }

    template <class T> T* Slider(const VariableProperty& variable)
    {
        // The range and the variable are set while the object is inactive, because Start makes the
        // slider take its first value from them. A press at x = 250 is (250 - 100) / 200 of the
        // way along, so it sets 7.5.
        auto* slider = Control("Slider")->AddComponent<T>();
        slider->SetMaxValue(10.0f);
        slider->variable = variable;
        return slider;
    }

    void Press(Vector2 at)
    {
        // Move and press share one frame, so the press lands at the new place. The button stays
        // down until Release, which lets DragTo follow.
        Script().MoveMouse(at);
        Script().PressMouseButton(0);
        Step();
    }
    void DragTo(Vector2 at)
    {
        Script().MoveMouse(at);
        Step();
    }
    void Release()
    {
        Script().ReleaseMouseButton(0);
        Step();
    }
    void Click(Vector2 at)
    {
        Press(at);
        Release();
    }

    // Counts the change events of a global.
    int* CountChanges(const char* name)
    {
        // The callback and the fixture share the counter, so the plain pointer handed out stays
        // good while the fixture lives, even when the vector grows.
        auto counter = std::make_shared<int>(0);
        counters.push_back(counter);
        connections.push_back(VariablesManager::Events().SetOnChangeGlobal(
            *listener, [counter](const std::string&) { ++*counter; }, name));
        return counter.get();
    }

    Engine::InputSystem* input = nullptr;
    Engine::Canvas* canvas = nullptr;
    std::vector<std::shared_ptr<int>> counters;
    std::vector<Engine::Connection> connections;
};

// Calls Substitute directly, with no world behind it. Doubled braces are no escape: in {{0}} the
// inner {0} is replaced and the outer pair stays, giving {7}. A value that itself holds {0} goes
// in as it is; reading the result again would replace it without end. The unclosed {0 is left
// alone.
TEST(TextVariableFormatTest, OnlyThePlaceholderIsReplacedAndTheValueIsNotReadAgain)
{
    struct Case
    {
        const char* format;
        const char* value;
        const char* shown;
    };
    for (const Case& c : {Case{"Variable: {0}", "3", "Variable: 3"}, Case{"{0}/{0}", "ab", "ab/ab"},
                          Case{"{1} {0:00} {{0}} %s {}", "7", "{1} {0:00} {7} %s {}"},
                          Case{"{0}", "{0}%n{1}", "{0}%n{1}"}, Case{"{0", "x", "{0"}, Case{"", "x", ""}})
        EXPECT_EQ(TextVariable::Substitute(c.format, c.value), c.shown) << c.format;
}

TEST_F(UIBindingsTest, ATextShowsItsVariableAndFollowsItWhileEnabled)
{
    Engine::GameObject* object = Control("Label");
    auto* label = object->AddComponent<TextVariable>();
    label->format = "Volume {0}";
    label->variable = GlobalNamed("volume");
    Start(label);
    EXPECT_EQ(label->GetText(), "Volume 4");
    VariablesManager::SetGlobal("music", false);
    VariablesManager::SetGlobal("volume", 2.5f);
    EXPECT_EQ(label->GetText(), "Volume 2.5");

    label->SetEnabled(false);
    VariablesManager::SetGlobal("volume", 7.0f);
    EXPECT_EQ(label->GetText(), "Volume 2.5") << "a disabled label does not listen";
    // The 7 was written while the label did not listen, so enabling has to read the variable again
    // and not just wait for the next change.
    label->SetEnabled(true);
    EXPECT_EQ(label->GetText(), "Volume 7");

    // A format without the placeholder shows itself whatever the variable holds; an empty value
    // shows as nothing.
    label->format = "Volume";
    VariablesManager::SetGlobal("volume", 1.0f);
    EXPECT_EQ(label->GetText(), "Volume");
    label->format = "[{0}]";
    label->variable = GlobalNamed("unset");
    // No write happens to unset, so no change event would refresh the text; UpdateText does it by
    // hand.
    label->UpdateText();
    EXPECT_EQ(label->GetText(), "[]");

    // The label was listening to volume when it last heard a change, and its variable now names
    // unset. The write that follows is to volume, the name a leftover subscription would still
    // hear.
    Engine::Object::DestroyImmediate(object);
    VariablesManager::SetGlobal("volume", 3.0f); // no call into the destroyed label
}

// Switched off, a label shows the latest value once more; not while the application quits.
TEST_F(UIBindingsTest, ALabelRefreshesWhenSwitchedOffButNotWhileTheApplicationQuits)
{
    auto* label = Control("Label")->AddComponent<TextVariable>();
    label->variable = GlobalNamed("volume");
    Start(label);
    label->SetText("stale");
    label->SetEnabled(false);
    // No format was set here, so this also shows the default one, Variable: {0}.
    EXPECT_EQ(label->GetText(), "Variable: 4");

    label->SetEnabled(true);
    label->SetText("stale");
    GetWorld().NotifyApplicationQuit();
    label->SetEnabled(false);
    EXPECT_EQ(label->GetText(), "stale");
}

TEST_F(UIBindingsTest, ATextFollowsALocalOfAnObjectMadeAfterItAndAnyChangeOfAList)
{
    Engine::GameObject* chest = Create("Chest");
    auto* local = Control("Local")->AddComponent<TextVariable>();
    local->format = "{0} coins";
    local->variable.variableType = VarType::LocalVariable;
    local->variable.local.targetObject = chest;
    local->variable.local.name = "coins";
    // Activated without Start, because the local must appear after the label is enabled but before
    // its first frame; Start would let that frame pass too early.
    local->GetGameObject().SetActive(true);
    AddVariables(chest, {Variable("coins", DataType::Number, 12.0f)});
    Step();
    EXPECT_EQ(local->GetText(), "12 coins") << "refreshed before its first frame";
    VariablesManager::SetLocal(chest, "coins", 13.0f);
    EXPECT_EQ(local->GetText(), "13 coins");

    Engine::GameObject* bag = Create("Bag");
    Engine::GameObject* a = Create("A");
    Engine::GameObject* b = Create("B");
    AddList(bag, DataType::GameObject, {Engine::Ref<Engine::GameObject>(a)});
    auto* last = Control("Last")->AddComponent<TextVariable>();
    last->format = "Last: {0}";
    last->variable = ListOn(bag, ListVariables::Position::Last);
    Start(last);
    EXPECT_EQ(last->GetText(), "Last: A");
    // The label is bound to a position, not to an element: B becomes the last element and is
    // shown, and once it is removed A is last again. An object is shown by its name.
    VariablesManager::ListPush(bag, ListVariables::Position::Last, Engine::Ref<Engine::GameObject>(b));
    EXPECT_EQ(last->GetText(), "Last: B");
    VariablesManager::ListRemove(bag, ListVariables::Position::Last);
    EXPECT_EQ(last->GetText(), "Last: A");
}

TEST_F(UIBindingsTest, ASliderAndItsNumberFollowEachOtherWithoutLooping)
{
    int* changes = CountChanges("volume");
    // Starting sets the slider to the variable's 4 without writing it back, so the count stays 0.
    auto* slider = Start(Slider<Core::SliderVariable>(GlobalNamed("volume")));
    EXPECT_FLOAT_EQ(slider->GetValue(), 4.0f) << "the variable's number before the first frame";
    EXPECT_EQ(*changes, 0);

    // The press writes 2.5 and the drag writes 7.5, one event each; the release moves nothing and
    // adds none. Each write also comes back to the slider, which already has that value and so
    // does not write again.
    Press(QUARTER);
    EXPECT_FLOAT_EQ(std::get<float>(Global("volume")), 2.5f);
    DragTo(THREE_QUARTERS);
    Release();
    EXPECT_FLOAT_EQ(std::get<float>(Global("volume")), 7.5f);
    EXPECT_EQ(*changes, 2) << "one write per slider change, the round trip stops at once";

    // The count goes from 2 to 4. The slider moves from 7.5 to 1 and writes 1 back, a second event
    // though the value is the same; that event finds the slider at 1 and nothing more follows.
    VariablesManager::SetGlobal("volume", 1.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 1.0f);
    EXPECT_EQ(*changes, 4) << "the write and the slider's write-back, which ends the round trip";
    // Beyond the range the slider clamps, and its change is written back.
    VariablesManager::SetGlobal("volume", 25.0f);
    EXPECT_FLOAT_EQ(slider->GetValue(), 10.0f);
    EXPECT_FLOAT_EQ(std::get<float>(Global("volume")), 10.0f);
}

TEST_F(UIBindingsTest, ASliderOnAnEmptyVariableShowsItLaterButNeverWritesAndAnotherKindIsAnError)
{
    // The last element of an empty list: nothing at the first frame.
    Engine::GameObject* bag = Create("Bag");
    ListVariables* list = AddList(bag, DataType::Number, {});
    auto* unbound = Start(Slider<Core::SliderVariable>(ListOn(bag, ListVariables::Position::Last)));
    Click(QUARTER);
    EXPECT_FLOAT_EQ(unbound->GetValue(), 2.5f);
    VariablesManager::ListPush(bag, ListVariables::Position::Last, 6.0f);
    EXPECT_FLOAT_EQ(unbound->GetValue(), 6.0f) << "shown once it has a value";
    // The list now has an element of the right kind, yet the slider was started without one and
    // only shows it: the slider goes to 7.5 while the element keeps 6.
    Click(THREE_QUARTERS);
    EXPECT_FLOAT_EQ(unbound->GetValue(), 7.5f);
    EXPECT_EQ(list->Get(0)->Get(), VariableValue(6.0f)) << "but never written";
    Engine::Object::DestroyImmediate(&unbound->GetGameObject());

    const std::size_t errors = CapturedLog().Count(Engine::LogLevel::Error);
    auto* wrong = Start(Slider<Core::SliderVariable>(GlobalNamed("name")));
    EXPECT_EQ(CapturedLog().Count(Engine::LogLevel::Error), errors + 1);
    EXPECT_EQ(CapturedLog().CountContaining("does not hold a value of the needed kind"), 1u);
    // The error leaves the slider usable by itself; only the link to the variable is absent.
    Click(THREE_QUARTERS);
    EXPECT_FLOAT_EQ(wrong->GetValue(), 7.5f);
    EXPECT_EQ(Global("name"), VariableValue(std::string("Ada")));
}

TEST_F(UIBindingsTest, AVectorSliderEditsTheSelectedCoordinate)
{
    using Axis = Core::SliderVectorVariable::Axis;
    struct Case
    {
        const char* variable;
        Axis axis;
        float shown; // what the slider starts at (0 when nothing is shown)
        VariableValue afterDrag;
    };
    for (const Case& c :
         {Case{"spot", Axis::X, 1, Vector3(2.5f, 2, 3)}, Case{"spot", Axis::Y, 2, Vector3(1, 2.5f, 3)},
          Case{"spot", Axis::Z, 3, Vector3(1, 2, 2.5f)}, Case{"flat", Axis::X, 5, Vector2(2.5f, 6)},
          Case{"flat", Axis::Y, 6, Vector2(5, 2.5f)}, Case{"flat", Axis::Z, 0, Vector2(5, 6)}})
    {
        SCOPED_TRACE(std::string(c.variable) + " axis " + std::to_string(static_cast<int>(c.axis)));
        // Puts the globals back to their defined values; without it the 2.5 written to one axis of
        // spot would still be there in the next case.
        VariablesManager::Reset();
        auto* slider = Slider<Core::SliderVectorVariable>(GlobalNamed(c.variable));
        // Chosen before Start, as the first value shown is read from this axis. A Vector2 has no
        // Z, so that case shows 0 and the click leaves flat as it was.
        slider->component = c.axis;
        Start(slider);
        EXPECT_FLOAT_EQ(slider->GetValue(), c.shown);
        Click(QUARTER);
        EXPECT_EQ(Global(c.variable), c.afterDrag);
        Engine::Object::DestroyImmediate(&slider->GetGameObject());
    }

    // No axis is chosen, and the slider shows 8, the X of the new value, so X is the default.
    auto* slider = Start(Slider<Core::SliderVectorVariable>(GlobalNamed("spot")));
    VariablesManager::SetGlobal("spot", Vector3(8, 0, 0));
    EXPECT_FLOAT_EQ(slider->GetValue(), 8.0f);
}

TEST_F(UIBindingsTest, AToggleAndItsFlagFollowEachOther)
{
    int* changes = CountChanges("music");
    auto* toggle = Start(Control("Toggle")->AddComponent<Core::ToggleVariable>());
    EXPECT_FALSE(toggle->IsOn()) << "made before its variable was set";
    Engine::Object::DestroyImmediate(&toggle->GetGameObject());

    toggle = Control("Toggle")->AddComponent<Core::ToggleVariable>();
    toggle->variable = GlobalNamed("music");
    // Taking over the true from music raises no event: the count is 1 only after the click.
    Start(toggle);
    EXPECT_TRUE(toggle->IsOn());
    Click(QUARTER);
    EXPECT_FALSE(toggle->IsOn());
    EXPECT_EQ(Global("music"), VariableValue(false));
    EXPECT_EQ(*changes, 1);
    // The write is event 2. The toggle turns on and writes true back, which is event 3, and then
    // it has nothing left to change.
    VariablesManager::SetGlobal("music", true);
    EXPECT_TRUE(toggle->IsOn());
    EXPECT_EQ(*changes, 3) << "the write and the toggle's write-back, which ends the round trip";
}

TEST_F(UIBindingsTest, AnInputFieldWritesWhatIsTypedButDoesNotFollowTheVariable)
{
    Engine::GameObject* object = Control("Field");
    auto* field = object->AddComponent<Core::InputFieldVariable>();
    field->variable = GlobalNamed("name");
    Start(field);
    EXPECT_EQ(field->GetText(), "Ada");
    Click(QUARTER);
    ASSERT_TRUE(field->IsFocused());
    Script().TypeText("m");
    Step();
    EXPECT_EQ(Global("name"), VariableValue(std::string("Adam")));
    // The binding runs one way after the start: the variable now holds Eve while the field keeps
    // Adam.
    VariablesManager::SetGlobal("name", std::string("Eve"));
    EXPECT_EQ(field->GetText(), "Adam");

    // A number variable takes typed text that reads as a number.
    auto* number = Control("Number")->AddComponent<Core::InputFieldVariable>();
    number->contentType = Engine::InputField::ContentType::DecimalNumber;
    number->variable = GlobalNamed("volume");
    object->SetActive(false);
    Start(number);
    EXPECT_EQ(number->GetText(), "4");
    Click(QUARTER);
    // Typed behind the 4, so the text is 42 and the variable receives the number 42, not a string.
    Script().TypeText("2");
    Step();
    EXPECT_EQ(Global("volume"), VariableValue(42.0f));

    // An empty variable binds nothing.
    auto* unset = Control("Unset")->AddComponent<Core::InputFieldVariable>();
    unset->variable = GlobalNamed("unset");
    number->GetGameObject().SetActive(false);
    Start(unset);
    Click(QUARTER);
    Script().TypeText("x");
    Step();
    EXPECT_EQ(unset->GetText(), "x");
    EXPECT_TRUE(IsEmpty(Global("unset")));
}

} // namespace
} // namespace Loomwork::Variables::Testing
