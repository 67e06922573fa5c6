/*
 * Checks the igniters that react to the mouse, over UI images and over box colliders, by playing
 * scripted input through the real input, physics and UI systems. Button and Box return inactive
 * objects; a test adds igniters with Ignite, activates the object, and then moves, presses and
 * steps. TriggerRecorder collects in fired the objects whose trigger went off, in order, and Fired
 * gives the count for one of them. Script changes reach the systems only with a Step, so the
 * number of frames is also the clock for double clicks and holds.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UISystem.h"
#include "loomwork/core/CoreTypes.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/igniters/IgniterCursorRaycast.h"
#include "loomwork/core/igniters/IgniterHoverHoldKey.h"
#include "loomwork/core/igniters/IgniterHoverPressKey.h"
#include "loomwork/core/igniters/IgniterMouseEnter.h"
#include "loomwork/core/igniters/IgniterMouseExit.h"
#include "loomwork/core/igniters/IgniterMouseHoldLeft.h"
#include "loomwork/core/igniters/IgniterMouseHoldRight.h"
#include "loomwork/core/igniters/IgniterMouseLeftClick.h"
#include "loomwork/core/igniters/IgniterMouseRightClick.h"
#include "loomwork/core/igniters/IgniterOnMouseEnterUI.h"
#include "loomwork/core/igniters/IgniterOnMouseExitUI.h"
#include "loomwork/core/igniters/IgniterRaycastMousePosition.h"
#include "tests/loomwork/core/IgniterTestSupport.h"
#include "tests/loomwork/variables/VariablesTestSupport.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Variables::DataType;
using Variables::Variable;
using Variables::VariableProperty;
using Variables::VariablesManager;
using Variables::VarType;

// Button images cover the pixels from (0, 0) to (200, 200), so this is their centre and OFF_BUTTON
// lies well outside.
constexpr Engine::Vector2 ON_BUTTON{100, 100};
constexpr Engine::Vector2 OFF_BUTTON{700, 500};
// The camera looks along +z from z = -10 at a 2-unit box at the origin, in the screen's middle.
constexpr Engine::Vector2 ON_BOX{400, 300};
// Near a corner of the screen, where the ray passes the box by.
constexpr Engine::Vector2 OFF_BOX{10, 10};

// An 800 x 600 screen with input, physics and UI: an overlay canvas with one button-sized image,
// and a main camera (with the camera hook and a physics raycaster) in front of a box collider.
class PointerIgnitersTest : public Variables::Testing::VariablesFixture, public TriggerRecorder
{
protected:
    void AddSystems(Engine::World& world) override
    {
        // Kept for Script, through which the helpers and the tests move the mouse and press keys.
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::PhysicsSystem>();
        world.AddSystem<Engine::UISystem>();
    }

    void SetUp() override
    {
        // The world, and with it the input system that Script uses, has to exist before the rest
        // of the setup.
        VariablesFixture::SetUp();
        RegisterCoreTypes();
        // Targets for the igniters that store something: "hit" takes the object and "where" the
        // point. Both are defined with their type, so the tests can read them back with a matching
        // std::get.
        DefineGlobals({Variable("hit", DataType::GameObject, Engine::Ref<Engine::GameObject>()),
                       Variable("where", DataType::Vector3, Engine::Vector3::Zero())});
        Script().SetScreenSize(800.0f, 600.0f);
        // The mouse starts away from the buttons, so that a button which appears later is not
        // already being hovered.
        Script().MoveMouse(OFF_BUTTON);
        Engine::GameObject* canvasObject = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* cameraObject = Create("Main Camera");
        // The tag marks this camera as the main one.
        cameraObject->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        cameraObject->GetTransform().SetPosition({0, 0, -10});
        cameraObject->AddComponent<Engine::Camera>();
        cameraObject->AddComponent<Hooks::HookCamera>();
        cameraObject->AddComponent<Engine::PhysicsRaycaster>();
        Step();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // An inactive UI image at the bottom left, 200 pixels square.
    Engine::GameObject* Button(const std::string& name)
    {
        Engine::GameObject* object =
            GetWorld().CreateGameObjectWith<Engine::RectTransform>(name, &canvas->GetTransform());
        // Switched off before the image and the igniters are added, so that a test can finish the
        // setup first. The test has to activate the object itself, or nothing will react.
        object->SetActive(false);
        auto& rect = static_cast<Engine::RectTransform&>(object->GetTransform());
        // With anchors and pivot at the lower left corner, position and size are plain pixels: the
        // image spans (0, 0) to (200, 200). A button moved under another one without keeping its
        // world position lands exactly on top of it.
        rect.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::Zero());
        rect.SetPivot(Engine::Vector2::Zero());
        rect.SetSizeDelta({200, 200});
        rect.SetAnchoredPosition({0, 0});
        object->AddComponent<Engine::Image>();
        return object;
    }

    // An inactive 2-unit box collider at the origin.
    Engine::GameObject* Box(const std::string& name)
    {
        Engine::GameObject* object = Create(name);
        object->SetActive(false);
        // Centred on the origin, the box reaches from -1 to 1 on each axis. Its face towards the
        // camera is therefore at z = -1, which the raycast test relies on.
        object->AddComponent<Engine::BoxCollider>()->size = {2, 2, 2};
        return object;
    }

    void Press(Engine::Vector2 at, int button = 0)
    {
        // The move and the press fall into the same frame, so the press is meant for what lies at
        // the new position.
        Script().MoveMouse(at);
        Script().PressMouseButton(button);
        Step();
    }
    void Release(int button = 0)
    {
        // The mouse stays where it is, so a test that wants the release elsewhere has to move it
        // first.
        Script().ReleaseMouseButton(button);
        Step();
    }
    // Two frames: the press and the release (the click).
    void Click(Engine::Vector2 at, int button = 0)
    {
        Press(at, button);
        Release(button);
    }

    static VariableProperty GlobalNamed(const char* name)
    {
        // A property that refers to a global variable by name. The name should be one that SetUp
        // has defined.
        VariableProperty property(VarType::GlobalVariable);
        property.global.name = name;
        return property;
    }

    Engine::InputSystem* input = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(PointerIgnitersTest, ClickIgnitersHearTheirOwnButtonOnTheirObject)
{
    Engine::GameObject* left = Button("Left");
    Ignite<IgniterMouseLeftClick>(left);
    left->SetActive(true);
    Engine::GameObject* right = Button("Right");
    Ignite<IgniterMouseRightClick>(right);
    // As a child at the same place, Right covers Left completely, so both clicks on the button
    // land on Right.
    right->GetTransform().SetParent(&left->GetTransform(), false);
    right->SetActive(true);
    Step();
    Click(OFF_BUTTON);
    EXPECT_TRUE(fired.empty());
    // A left click on Right, which has only a right-click igniter, so nothing fires. The click
    // with button 1 that follows is the one that gives the single entry.
    Click(ON_BUTTON);
    Click(ON_BUTTON, 1);
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({right}));
}

// Clicks end at the release frame; at 60 frames a second, 18 frames are 0.3 s.
TEST_F(PointerIgnitersTest, DoubleClicksFireWithinHalfASecondOfTheArmingClickOnly)
{
    Engine::GameObject* object = Button("Double");
    Ignite<IgniterMouseLeftClick>(object)->clickType = MouseClickIgniter::ClickType::DoubleClick;
    object->SetActive(true);
    Step();

    Click(ON_BUTTON); // 0.0 s: arms
    EXPECT_EQ(Fired(object), 0);
    // 16 frames plus the two of the click make 18, or 0.3 s. The 7 frames used further down make 9
    // with the click, or 0.15 s.
    Step(16);
    Click(ON_BUTTON); // 0.3 s
    EXPECT_EQ(Fired(object), 1);
    Step(7);
    Click(ON_BUTTON); // 0.45 s: still within the arming click's half second
    EXPECT_EQ(Fired(object), 2);

    Step(7);
    Click(ON_BUTTON); // 0.6 s: 0.15 s after the last firing click, but firing clicks do not arm
    EXPECT_EQ(Fired(object), 2);
    // 34 frames plus the click's two are 36, or 0.6 s. That is longer than the half second, so
    // this click could not fire even if the one before it had armed.
    Step(34);
    Click(ON_BUTTON); // 0.6 s later: only re-arms
    EXPECT_EQ(Fired(object), 2);
    Step(16);
    Click(ON_BUTTON); // 0.3 s after the re-arming click
    EXPECT_EQ(Fired(object), 3);
}

TEST_F(PointerIgnitersTest, MouseHoldFiresAfterTheHoldTimeAndLeavingTheObjectCancels)
{
    // One row per run: when to fire, how many frames to hold, whether the mouse leaves first, and
    // the number of firings expected before and after the release. The second number includes the
    // first, so 1 and 1 means that the release added nothing.
    struct Case
    {
        MouseHoldIgniter::Execute execute;
        int heldFrames;
        bool leaveFirst;
        int firedWhileHeld;
        int firedAfterRelease;
    };
    // At 60 frames a second, 20 frames are about 0.33 s and too short for the default hold time,
    // while 40 frames, about 0.67 s, are long enough.
    for (const Case& c : std::vector<Case>{{MouseHoldIgniter::Execute::OnMouseUp, 20, false, 0, 0},
                                           {MouseHoldIgniter::Execute::OnMouseUp, 40, false, 0, 1},
                                           {MouseHoldIgniter::Execute::OnMouseUp, 40, true, 0, 0},
                                           {MouseHoldIgniter::Execute::OnTimeout, 20, false, 0, 0},
                                           {MouseHoldIgniter::Execute::OnTimeout, 60, false, 1, 1},
                                           {MouseHoldIgniter::Execute::OnTimeout, 60, true, 0, 0}})
    {
        // A new button may be built at the address of the one destroyed in the row before, and
        // would then be credited with its entries.
        fired.clear();
        Engine::GameObject* object = Button("Hold");
        Ignite<IgniterMouseHoldLeft>(object)->execute = c.execute;
        Ignite<IgniterMouseHoldRight>(object, Key(Trigger::Platforms::Desktop)); // another platform
        object->SetActive(true);
        Step();
        Press(ON_BUTTON);
        // The move takes effect with the first of the held frames, long before the hold time is
        // over, while the mouse button stays down.
        if (c.leaveFirst)
            Script().MoveMouse(OFF_BUTTON);
        Step(c.heldFrames);
        EXPECT_EQ(Fired(object), c.firedWhileHeld) << c.heldFrames;
        Release();
        Step();
        EXPECT_EQ(Fired(object), c.firedAfterRelease) << c.heldFrames;
        // The object goes away in the Step below. The mouse is moved off as well, so that the next
        // row starts with nothing hovered.
        Engine::Object::Destroy(object);
        Script().MoveMouse(OFF_BUTTON);
        Step();
    }
}

TEST_F(PointerIgnitersTest, UIEnterAndExitFollowThePointer)
{
    Engine::GameObject* entered = Button("Entered");
    Ignite<IgniterOnMouseEnterUI>(entered);
    Engine::GameObject* left = Button("Left");
    Ignite<IgniterOnMouseExitUI>(left);
    // Under the pointer, the child enters (and leaves) with its parent.
    left->GetTransform().SetParent(&entered->GetTransform(), false);
    entered->SetActive(true);
    left->SetActive(true);
    Step();
    Script().MoveMouse(ON_BUTTON);
    Step(2);
    // Entering wakes only the enter igniter; the exit igniter on the child stays quiet until the
    // mouse leaves.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({entered}));
    Script().MoveMouse(OFF_BUTTON);
    Step(2);
    // The list is not cleared in between, so the first entry is still the one from entering.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({entered, left}));
}

TEST_F(PointerIgnitersTest, PointerIgnitersStoredDisabledForOtherPlatformsNeverFire)
{
    Engine::GameObject* object = Button("Platforms");
    // Four igniters sit on one object, each under its own platform key and each stored disabled.
    // The click concerns two of them, entering the third and leaving the fourth, so a single entry
    // shows that three stayed silent.
    Ignite<IgniterMouseLeftClick>(object, Key(Trigger::Platforms::Mobile), false);
    Ignite<IgniterMouseLeftClick>(object, Key(Trigger::Platforms::Desktop), false);
    Ignite<IgniterOnMouseEnterUI>(object, Key(Trigger::Platforms::Editor), false);
    Ignite<IgniterOnMouseExitUI>(object, Trigger::ALL_PLATFORMS_KEY, false);
    object->SetActive(true);
    Step();
    Click(ON_BUTTON);
    Script().MoveMouse(OFF_BUTTON);
    Step(2);
    EXPECT_EQ(fired.size(), 1u); // the Mobile click alone
}

TEST_F(PointerIgnitersTest, RaycastMousePositionStoresWhereTheClickHitTheObject)
{
    Engine::GameObject* box = Box("Box");
    auto* igniter = Ignite<IgniterRaycastMousePosition>(box);
    igniter->storeWorldPosition = GlobalNamed("where");
    box->SetActive(true);
    Step();
    // The mouse is over the box but the button is the wrong one, so the igniter must not fire.
    Click(ON_BOX, 1); // another button
    EXPECT_TRUE(fired.empty());
    Click(ON_BOX);
    // An ASSERT, because the point below is only worth reading once the click has been heard.
    ASSERT_EQ(fired, std::vector<Engine::GameObject*>({box}));
    // std::get throws if the variable holds another type, so the igniter must have kept it a
    // Vector3.
    const auto where = std::get<Engine::Vector3>(VariablesManager::GetGlobal("where"));
    EXPECT_NEAR(where.x, 0.0f, 1e-3f);
    EXPECT_NEAR(where.y, 0.0f, 1e-3f);
    EXPECT_NEAR(where.z, -1.0f, 1e-3f); // the box's near face
}

TEST_F(PointerIgnitersTest, HoverIgnitersFollowTheMouseOverTheCollider)
{
    Engine::GameObject* enter = Box("Enter");
    Ignite<IgniterMouseEnter>(enter);
    // Filed under a second platform key, so that one trigger holds both an enter and an exit
    // igniter. Both report the same object, which is why the expected list names it twice.
    Ignite<IgniterMouseExit>(enter, Key(Trigger::Platforms::Mobile));
    Engine::GameObject* exit = Box("Exit");
    Ignite<IgniterMouseExit>(exit);
    exit->GetTransform().SetPosition({0, 0, 5}); // behind the first box: never hovered
    enter->SetActive(true);
    exit->SetActive(true);
    // The mouse starts off the boxes, so that moving onto them is a real enter.
    Script().MoveMouse(OFF_BOX);
    Step(2);
    Script().MoveMouse(ON_BOX);
    Step(3);
    Script().MoveMouse(OFF_BOX);
    Step(3);
    // Both stored enabled: the enter igniter fired at the start, the exit one at the end.
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({enter, enter}));
    EXPECT_EQ(Fired(exit), 0);
}

TEST_F(PointerIgnitersTest, HoverKeyIgnitersCountOnlyWhileHovering)
{
    Engine::GameObject* press = Box("Press");
    Ignite<IgniterHoverPressKey>(press);
    press->SetActive(true);
    Script().MoveMouse(OFF_BOX);
    Step();
    // The key is tapped while the mouse is off the box, so it must not count, neither now nor once
    // the mouse arrives.
    Script().TapKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_TRUE(fired.empty());
    Script().MoveMouse(ON_BOX);
    // Lets the igniter notice the hover before the key is tapped.
    Step();
    Script().TapKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_EQ(Fired(press), 1);
    Engine::Object::Destroy(press);
    // Completes the destruction, so that the first box is gone before another one is built at the
    // same place.
    Step();
    // The next box may be built where the destroyed one was, so its address must not count.
    fired.clear();

    Engine::GameObject* hold = Box("Hold");
    Ignite<IgniterHoverHoldKey>(hold);
    hold->SetActive(true);
    // The mouse was left on the box position, so this one frame is enough for the new box to be
    // hovered.
    Step();
    Script().PressKey(Engine::KeyCode::E);
    // 40 frames, about 0.67 s, are longer than the hold time, and the release that follows must
    // bring exactly one firing.
    Step(40);
    Script().ReleaseKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_EQ(Fired(hold), 1);
    Script().PressKey(Engine::KeyCode::E);
    // The key is down for 10 + 30 + 2 = 42 frames, more than the 40 that fired above. That nothing
    // fires now is therefore due to leaving the box in the middle, even though the mouse is back
    // on it at the release.
    Step(10);
    Script().MoveMouse(OFF_BOX); // leaving cancels the press
    Step(30);
    Script().MoveMouse(ON_BOX);
    Step(2);
    Script().ReleaseKey(Engine::KeyCode::E);
    Step(2);
    EXPECT_EQ(Fired(hold), 1);
}

TEST_F(PointerIgnitersTest, CursorRaycastFiresOnTheReleaseOverItsObjectAndStoresIt)
{
    Engine::GameObject* box = Box("Box");
    auto* igniter = Ignite<IgniterCursorRaycast>(box);
    igniter->storeCollider = GlobalNamed("hit");
    box->SetActive(true);
    Step();
    // A complete click beside the box must not fire it.
    Click(OFF_BOX);
    EXPECT_TRUE(fired.empty());
    // Press and Release are called apart here, so that the state between them can be checked.
    Press(ON_BOX);
    EXPECT_TRUE(fired.empty()); // the release counts
    Release();
    EXPECT_EQ(fired, std::vector<Engine::GameObject*>({box}));
    // SetUp defined "hit" as an empty reference, so finding the box in it proves that the igniter
    // stored it.
    const auto hit = std::get<Engine::Ref<Engine::GameObject>>(VariablesManager::GetGlobal("hit"));
    EXPECT_EQ(hit.Get(), box);
}

} // namespace
} // namespace Loomwork::Core::Testing
