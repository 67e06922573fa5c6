/*
 * Drives the UI services through a scripted mouse and buttons in a world without a window. The
 * shared fixture adds the input and UI systems, sets the screen size and builds a canvas; helpers
 * then add rectangles, cameras and clicks, and a step lets the systems take in each change. On top
 * of it, tests check that waking the event system service installs its module and hooks a camera,
 * that clicks and submits reach a button's listeners, and that canvases take their render mode
 * from the general settings.
 */
#include <gtest/gtest.h>

#include "engine/input/InputSystem.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/UISystem.h"
#include "loomwork/core/actions/ButtonActions.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/services/CanvasRenderMode.h"
#include "loomwork/core/services/EventSystemManager.h"
#include "tests/loomwork/core/CoreContentFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Hooks::HookCamera;

// A headless world with input and UI on an 800 x 600 screen, and one overlay canvas.
class UIServicesTest : public CoreContentFixture
{
protected:
    // Keeps the pointer to the input system that Script() dereferences. It is null until this has
    // run, so the base SetUp must come first in the SetUp below.
    void AddSystems(Engine::World& world) override
    {
        input = &world.AddSystem<Engine::InputSystem>();
        world.AddSystem<Engine::UISystem>();
    }
    void SetUp() override
    {
        CoreContentFixture::SetUp();
        Script().SetScreenSize(800.0f, 600.0f);
        Engine::GameObject* canvasObject = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Canvas");
        canvas = canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Step();
    }

    Engine::ScriptedInputSource& Script() { return *input->GetScript(); }

    // A UI object covering the given screen pixels, with an image to be hit.
    Engine::GameObject* MakeRect(const std::string& name, float x, float y, float width, float height)
    {
        Engine::GameObject* object =
            GetWorld().CreateGameObjectWith<Engine::RectTransform>(name, &canvas->GetTransform());
        auto& rect = static_cast<Engine::RectTransform&>(object->GetTransform());
        // With the anchors and pivot at zero, the anchored position is the offset of the
        // rectangle's zero corner from that of the canvas, so the arguments read directly as
        // pixels. For example, (100, 100, 200, 100) covers x from 100 to 300 and y from 100 to
        // 200.
        rect.SetAnchors(Engine::Vector2::Zero(), Engine::Vector2::Zero());
        rect.SetPivot(Engine::Vector2::Zero());
        rect.SetSizeDelta({width, height});
        rect.SetAnchoredPosition({x, y});
        object->AddComponent<Engine::Image>();
        return object;
    }

    Engine::Camera* MakeCamera(const std::string& name, bool tagged)
    {
        Engine::GameObject* object = Create(name);
        if (tagged)
            object->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
        return object->AddComponent<Engine::Camera>();
    }

    // Press and release are given separate frames, so the input module sees the button go down and
    // then come up at the same position, which is what makes a click.
    void Click(Engine::Vector2 position, int button = 0)
    {
        Script().MoveMouse(position);
        Script().PressMouseButton(button);
        Step();
        Script().ReleaseMouseButton(button);
        Step();
    }

    Engine::InputSystem* input = nullptr;
    Engine::Canvas* canvas = nullptr;
};

TEST_F(UIServicesTest, WakingInstallsTheFrameworksModuleInPlaceOfOthersAndHooksTheMainCamera)
{
    // An event system that is already in the world competes with the service. Only its two
    // components are expected to go; the object that carried them stays and is queried again
    // below.
    Engine::GameObject* old = Create("Old event system");
    old->AddComponent<Engine::EventSystem>();
    old->AddComponent<Engine::StandaloneInputModule>();
    // The untagged camera is made first, so picking the first camera found instead of the tagged
    // one would fail the test.
    MakeCamera("Side camera", false);
    Engine::Camera* main = MakeCamera("Main camera", true);

    EventSystemManager::Wakeup();
    Step();

    EventSystemManager* manager = EventSystemManager::Instance();
    ASSERT_NE(manager, nullptr);
    EXPECT_EQ(old->GetComponent<Engine::EventSystem>(), nullptr);
    EXPECT_EQ(old->GetComponent<Engine::StandaloneInputModule>(), nullptr);
    // Being installed is not enough: the service's own event system must also be the current one,
    // because that is the one other code reaches through Current().
    EXPECT_EQ(Engine::EventSystem::Current(), manager->GetGameObject().GetComponent<Engine::EventSystem>());
    ASSERT_TRUE(manager->inputModule);
    EXPECT_EQ(&manager->inputModule->GetGameObject(), &manager->GetGameObject());
    ASSERT_NE(HookCamera::Instance(), nullptr);
    EXPECT_EQ(&HookCamera::Instance()->GetGameObject(), &main->GetGameObject());
    EXPECT_NE(main->GetGameObject().GetComponent<Engine::PhysicsRaycaster>(), nullptr);
}

TEST_F(UIServicesTest, WithoutATaggedCameraTheFirstCameraIsHookedAndEachSceneLoadChecksAgain)
{
    Engine::Camera* first = MakeCamera("Only camera", false);
    EventSystemManager::Wakeup();
    // No step is taken after waking, so the camera must already be hooked when Wakeup returns.
    ASSERT_NE(HookCamera::Instance(), nullptr);
    EXPECT_EQ(&HookCamera::Instance()->GetGameObject(), &first->GetGameObject());

    GetWorld().GetSceneManager().RegisterScene(
        "Next",
        [this](Engine::Scene& scene)
        {
            // The tagged camera comes into being only while the scene loads, long after the
            // service woke, so a hook on it can only come from a new check made for this load.
            Engine::GameObject* camera = GetWorld().CreateGameObjectInScene("Next camera", &scene);
            camera->SetTag(Engine::Camera::MAIN_CAMERA_TAG);
            camera->AddComponent<Engine::Camera>();
            return true;
        });
    GetWorld().GetSceneManager().LoadScene("Next");
    Step();
    ASSERT_NE(HookCamera::Instance(), nullptr);
    EXPECT_EQ(HookCamera::Instance()->GetGameObject().GetName(), "Next camera");
    EXPECT_NE(HookCamera::Instance()->GetGameObject().GetComponent<Engine::PhysicsRaycaster>(), nullptr);
    EXPECT_NE(EventSystemManager::Instance(), nullptr) << "the manager survives the load";
}

TEST_F(UIServicesTest, PointerQueriesTellUIFromNothing)
{
    Engine::GameObject* panel = MakeRect("Panel", 100, 100, 200, 100);
    EventSystemManager::Wakeup();
    EventSystemManager* manager = EventSystemManager::Instance();

    // The point (150, 150) lies inside the panel, which spans 100 to 300 by 100 to 200, and (600,
    // 500) further down lies outside it. Each move is followed by a step so that the module has
    // processed the new position before it is asked.
    Script().MoveMouse({150, 150});
    Step();
    // The id -1 stands for the mouse here; ids from 0 up belong to fingers, and one that never
    // touched the screen must answer false rather than fail.
    EXPECT_TRUE(manager->IsPointerOverUI(-1));
    EXPECT_EQ(manager->GetPointerGameObject(-1), panel);
    EXPECT_EQ(manager->inputModule->GameObjectUnderPointer(), panel);

    Script().MoveMouse({600, 500});
    Step();
    EXPECT_FALSE(manager->IsPointerOverUI(-1));
    EXPECT_EQ(manager->GetPointerGameObject(-1), nullptr);
    EXPECT_FALSE(manager->IsPointerOverUI(3)) << "a finger never seen";
}

class ButtonActionsTest : public UIServicesTest
{
protected:
    // The button covers pixels 0 to 100 by 0 to 50, so the clicks at (10, 10) in the tests below
    // land on it. Each press adds the object passed by the hook to the clicked list.
    ButtonActions* MakeButton()
    {
        ButtonActions* button = MakeRect("Button", 0, 0, 100, 50)->AddComponent<ButtonActions>();
        button->onClick.AddListener([this](Engine::GameObject* object) { clicked.push_back(object); });
        Step();
        return button;
    }
    std::vector<Engine::GameObject*> clicked;
};

TEST_F(ButtonActionsTest, CreationWakesTheEventSystemService)
{
    // The search goes through the world instead of Instance(), so that asking cannot be what
    // creates the service.
    EXPECT_EQ(GetWorld().FindObjectOfType<EventSystemManager>(), nullptr);
    MakeButton();
    EXPECT_NE(GetWorld().FindObjectOfType<EventSystemManager>(), nullptr);
}

TEST_F(ButtonActionsTest, LeftClickRaisesTheHookWithTheControlsOwnObject)
{
    ButtonActions* button = MakeButton();
    Click({10, 10}, 1);
    EXPECT_TRUE(clicked.empty()) << "other buttons are ignored";
    Click({10, 10});
    ASSERT_EQ(clicked.size(), 1u);
    EXPECT_EQ(clicked[0], &button->GetGameObject());

    button->SetInteractable(false);
    Click({10, 10});
    // Press() skips the pointer path altogether, so this shows that the interactable check also
    // guards direct calls. The count stays at 1 from the earlier click.
    button->Press();
    EXPECT_EQ(clicked.size(), 1u) << "a control that is not interactable does nothing";
}

TEST_F(ButtonActionsTest, ClickBoundInContentRunsTheActionsWithTheButtonAsInvoker)
{
    ButtonActions* button = MakeButton();
    RecordingAction* recorder = Recording("pressed");
    Actions* actions = MakeActions({recorder});
    // A persistent call names its method as text, as content does. The argument list is empty, so
    // the target that arrives in the action has to come from the event itself, which passes the
    // button's object.
    button->onClick.persistentCalls.push_back(
        {Engine::Ref<Engine::Object>(actions), "ExecuteWithTarget", {}});

    Click({10, 10});

    ASSERT_EQ(journal.size(), 1u);
    EXPECT_EQ(recorder->lastTarget.Get(), &button->GetGameObject());
}

TEST_F(ButtonActionsTest, SubmitPressesAndShowsThePressedLookForTheFadeInRealTime)
{
    ButtonActions* button = MakeButton();
    button->colors.fadeDuration = 0.05f;
    // Submit goes to the selected object, so the button must be selected first. The selection also
    // outlasts the press, which is why the button returns to Selected and not to its normal look.
    Engine::EventSystem::Current()->SetSelectedGameObject(&button->GetGameObject());
    Step(10);
    // Stopping game time separates the two clocks: a fade counted in scaled time would never end,
    // and the button would stay Pressed.
    Engine::Time::SetTimeScale(0.0f);

    Script().TapButton("Submit");
    Step();
    EXPECT_EQ(clicked.size(), 1u);
    EXPECT_EQ(button->GetShownState(), Engine::Selectable::SelectionState::Pressed);
    Step(4); // 4/60 s of real time > 0.05 s, with game time standing still
    EXPECT_EQ(button->GetShownState(), Engine::Selectable::SelectionState::Selected);
}

class CanvasRenderModeTest : public UIServicesTest
{
};

TEST_F(CanvasRenderModeTest, AppliesTheGeneralSettingsWithTheHookedCamera)
{
    // The settings must be in place before the canvas object is activated below, since they are
    // applied at that moment. The value 1 selects the camera mode.
    Write("Loomwork/Databases/DatabaseGeneral.asset.json",
          R"({"type": "Loomwork.Core.DatabaseGeneral", "generalRenderMode": 1})");
    MakeCamera("Main camera", true);
    // The hook sits on the untagged camera while a tagged one also exists, so the canvas has to
    // follow the hook and not the main camera tag.
    Engine::Camera* hooked = MakeCamera("Hooked camera", false);
    hooked->GetGameObject().AddComponent<HookCamera>();

    Engine::GameObject* object = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Menu");
    object->SetActive(false);
    auto* menu = object->AddComponent<Engine::Canvas>();
    object->AddComponent<CanvasRenderMode>();
    object->SetActive(true);

    EXPECT_EQ(menu->renderMode, Engine::RenderMode::ScreenSpaceCamera);
    EXPECT_EQ(menu->worldCamera.Get(), hooked);
}

TEST_F(CanvasRenderModeTest, WithoutSettingsTheCanvasIsAnOverlay)
{
    Engine::GameObject* object = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Menu");
    object->SetActive(false);
    auto* menu = object->AddComponent<Engine::Canvas>();
    // Starting from WorldSpace means the overlay mode must have been written by the component and
    // is not just the value the canvas already had.
    menu->renderMode = Engine::RenderMode::WorldSpace;
    object->AddComponent<CanvasRenderMode>();
    object->SetActive(true);
    EXPECT_EQ(menu->renderMode, Engine::RenderMode::ScreenSpaceOverlay);
}

} // namespace
} // namespace Loomwork::Core::Testing
