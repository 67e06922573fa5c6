/*
 * Feeds scripted mouse, touch, key and scroll input through the event system and checks which
 * object is hit and which events it receives, in order. A raycast over the canvases, and in the
 * last tests over scene boxes seen by a camera, picks the object under each pointer. Recorder
 * components then log the events by name, with pointer ids where there is a pointer, and the tests
 * compare whole lists, so an extra or misplaced event fails too. Mouse buttons 0 and 1 use the
 * pointer ids -1 and -2, and a touch uses its finger id. Input queued through Script() waits for
 * the next Step.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

using Events = std::vector<std::string>;

class PointerEvents : public UIFixture
{
};

TEST_F(PointerEvents, AClickReachesTheElementUnderTheMouseWithItsButton)
{
    Image* image = MakeImage(canvas->GetTransform(), "Panel", Rect(100, 100, 200, 100));
    auto* recorder = image->GetGameObject().AddComponent<EventRecorder>();

    ClickMouse({150, 150});
    // The click helper also moves the mouse there, so enter comes first. The number after "click:"
    // is the mouse button.
    EXPECT_EQ(recorder->events, (Events{"enter", "down", "up", "click:0"}));
    EXPECT_EQ(recorder->pointerIds, (std::vector<int>{-1, -1, -1, -1}));

    recorder->events.clear();
    recorder->pointerIds.clear();
    ClickMouse({150, 150}, 1);
    // The mouse never left the panel, so there is no second enter. Button 1 reports through its
    // own pointer, -2.
    EXPECT_EQ(recorder->events, (Events{"down", "up", "click:1"}));
    EXPECT_EQ(recorder->pointerIds, (std::vector<int>{-2, -2, -2}));

    EXPECT_EQ(eventSystem->GetPointerGameObject(-1), &image->GetGameObject());
    EXPECT_TRUE(eventSystem->IsPointerOverUI(-1));
    EXPECT_TRUE(eventSystem->IsPointerOverUI(-2));
    EXPECT_EQ(module->GameObjectUnderPointer(), &image->GetGameObject());
}

TEST_F(PointerEvents, ReleasingElsewhereIsNoClick)
{
    Image* image = MakeImage(canvas->GetTransform(), "Panel", Rect(100, 100, 50, 50));
    auto* recorder = image->GetGameObject().AddComponent<EventRecorder>();
    PressMouse({120, 120});
    // A small move stays below the drag threshold, but the release is off the element.
    ReleaseMouse({300, 300});
    // The up event still goes to the object that was pressed, after the exit, but the click is
    // left out because the release was not over it.
    EXPECT_EQ(recorder->events, (Events{"enter", "down", "exit", "up"}));
}

TEST_F(PointerEvents, HoverEnterAndExitFollowTheHierarchy)
{
    GameObject* parent = MakeRect(canvas->GetTransform(), "Parent", Rect(0, 0, 400, 400));
    parent->AddComponent<Image>();
    auto* parentRecorder = parent->AddComponent<EventRecorder>();
    // The child sits inside the parent's rectangle; its own coordinates start at the parent's corner.
    Image* child = MakeImage(parent->GetTransform(), "Child", Rect(100, 100, 100, 100));
    auto* childRecorder = child->GetGameObject().AddComponent<EventRecorder>();
    Image* other = MakeImage(canvas->GetTransform(), "Other", Rect(500, 0, 100, 100));
    auto* otherRecorder = other->GetGameObject().AddComponent<EventRecorder>();

    MoveMouse({50, 50});
    EXPECT_EQ(parentRecorder->events, (Events{"enter"}));

    // Into the child: the parent stays entered.
    MoveMouse({150, 150});
    // (150, 150) is inside the child, which covers 100 to 200 on both axes, and also inside the
    // parent.
    EXPECT_EQ(childRecorder->events, (Events{"enter"}));
    EXPECT_EQ(parentRecorder->events, (Events{"enter"}));

    // Straight to an unrelated element: both leave.
    MoveMouse({550, 50});
    EXPECT_EQ(childRecorder->events, (Events{"enter", "exit"}));
    EXPECT_EQ(parentRecorder->events, (Events{"enter", "exit"}));
    EXPECT_EQ(otherRecorder->events, (Events{"enter"}));

    // None of the three elements covers this point, so the pointer ends up over nothing.
    MoveMouse({790, 590});
    EXPECT_EQ(otherRecorder->events, (Events{"enter", "exit"}));
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(-1));
}

TEST_F(PointerEvents, DragAndDropBetweenTwoElements)
{
    Image* source = MakeImage(canvas->GetTransform(), "Source", Rect(0, 0, 100, 100));
    auto* sourceRecorder = source->GetGameObject().AddComponent<EventRecorder>();
    Image* target = MakeImage(canvas->GetTransform(), "Target", Rect(300, 0, 100, 100));
    auto* targetRecorder = target->GetGameObject().AddComponent<EventRecorder>();

    PressMouse({50, 50});
    MoveMouse({55, 50}); // below the 10-pixel threshold: no drag yet
    EXPECT_EQ(sourceRecorder->events, (Events{"enter", "down"}));
    // This one move leaves the source and passes the threshold, so it produces the exit, the start
    // of the drag and the first drag event.
    MoveMouse({200, 50});
    MoveMouse({350, 50});
    ReleaseMouse({350, 50});

    // The two long moves give one drag event each. The drag goes on reporting to the source
    // although the pointer has left it, and up comes before the end of the drag.
    EXPECT_EQ(sourceRecorder->events,
              (Events{"enter", "down", "exit", "begindrag", "drag", "drag", "up", "enddrag"}));
    EXPECT_EQ(targetRecorder->events, (Events{"enter", "drop"}));
    // The drop tells the target which object was dragged, not which one lies under the pointer.
    EXPECT_EQ(targetRecorder->droppedObject.Get(), &source->GetGameObject());
    // The delta covers the last move only, 350 - 200 = 150, and not the 300 pixels since the
    // press.
    EXPECT_EQ(sourceRecorder->lastDragDelta, Vector2(150, 0));
}

TEST_F(PointerEvents, FrontMostElementAndHigherCanvasWin)
{
    Image* back = MakeImage(canvas->GetTransform(), "Back", Rect(0, 0, 200, 200));
    Image* front = MakeImage(canvas->GetTransform(), "Front", Rect(50, 50, 100, 100));
    Canvas* popup = MakeCanvas("Popup", 5);
    Image* popupImage = MakeImage(popup->GetTransform(), "PopupImage", Rect(100, 100, 200, 200));
    Step();

    // Both images on the first canvas cover this point; the one added later is drawn in front and
    // wins.
    MoveMouse({60, 60});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &front->GetGameObject());
    MoveMouse({20, 20});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &back->GetGameObject());
    // This point lies in all three images, and the one on the higher canvas wins over both of the
    // others.
    MoveMouse({120, 120});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &popupImage->GetGameObject());

    // Sibling order decides inside a canvas: moving the back image last brings it to the front.
    back->GetTransform().SetAsLastSibling();
    popup->SetEnabled(false);
    // The same point hit the front image earlier, so only the new sibling order can explain the
    // different result.
    MoveMouse({60, 60});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &back->GetGameObject());
}

TEST_F(PointerEvents, RaycastTargetsGroupsRaycastersAndCanvasSwitchesLetRaysThrough)
{
    Image* back = MakeImage(canvas->GetTransform(), "Back", Rect(0, 0, 200, 200));
    GameObject* panel = MakeRect(canvas->GetTransform(), "Panel", Rect(0, 0, 200, 200));
    Image* front = MakeImage(panel->GetTransform(), "Front", Rect(0, 0, 200, 200));
    auto* group = panel->AddComponent<CanvasGroup>();
    Step();

    // The two images cover the same area. Each probe below shifts the mouse by one pixel, so it
    // counts as a fresh move while still lying over both.
    MoveMouse({10, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &front->GetGameObject());

    // The group sits on the panel above the front image, so its setting reaches that image but not
    // the back one.
    group->SetBlocksRaycasts(false);
    MoveMouse({11, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &back->GetGameObject());

    // Blocking is restored first, so the image's own flag is the only thing letting the ray
    // through.
    group->SetBlocksRaycasts(true);
    front->raycastTarget = false;
    MoveMouse({12, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &back->GetGameObject());

    // Without its raycaster the whole canvas is skipped, so the back image is not found either.
    canvas->GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(false);
    MoveMouse({13, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);

    // The raycaster is switched on again, so the disabled canvas alone accounts for the next miss.
    canvas->GetGameObject().GetComponent<GraphicRaycaster>()->SetEnabled(true);
    canvas->SetEnabled(false);
    MoveMouse({14, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);
}

TEST_F(PointerEvents, DisabledAndInactiveHandlersReceiveNothing)
{
    Image* image = MakeImage(canvas->GetTransform(), "Panel", Rect(0, 0, 100, 100));
    auto* recorder = image->GetGameObject().AddComponent<EventRecorder>();
    recorder->SetEnabled(false);
    ClickMouse({50, 50});
    EXPECT_TRUE(recorder->events.empty());

    // The recorder is enabled again, so the silence that follows comes from the inactive object.
    recorder->SetEnabled(true);
    image->GetGameObject().SetActive(false);
    ClickMouse({50, 50});
    EXPECT_TRUE(recorder->events.empty());
    // An inactive object is not hit at all, so there is nothing under the pointer.
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);
}

TEST_F(PointerEvents, AHandlerThatThrowsIsLoggedAndOthersStillRun)
{
    struct Thrower : Component, IPointerClickHandler
    {
        void OnPointerClick(PointerEventData&) override { throw std::runtime_error("boom"); }
    };
    Image* image = MakeImage(canvas->GetTransform(), "Panel", Rect(0, 0, 100, 100));
    // Added ahead of the recorder, so an exception that ended the dispatch would keep the click
    // from reaching it.
    image->GetGameObject().AddComponent<Thrower>();
    auto* recorder = image->GetGameObject().AddComponent<EventRecorder>();
    ClickMouse({50, 50});
    EXPECT_EQ(recorder->events.back(), "click:0");
    // The entry is logged as an error and carries the exception's own text.
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "boom"));
}

TEST_F(PointerEvents, TouchesArePointersByFingerIdAndDoNotClickTwice)
{
    Button* button = MakeRect(canvas->GetTransform(), "Button", Rect(0, 0, 100, 100))->AddComponent<Button>();
    button->GetGameObject().AddComponent<Image>();
    auto* recorder = button->GetGameObject().AddComponent<EventRecorder>();
    int clicks = 0;
    button->onClick.AddListener([&] { ++clicks; });

    Script().TouchDown(3, {50, 50});
    Step();
    EXPECT_TRUE(eventSystem->IsPointerOverUI(3));
    // The touch does not also move or press the mouse pointer. A touch doubled as a mouse press
    // would raise the click count to 2.
    EXPECT_FALSE(eventSystem->IsPointerOverGameObject(-1));
    Script().TouchUp(3, {50, 50});
    Step();
    EXPECT_EQ(clicks, 1);
    // The button takes the selection as it is pressed.
    EXPECT_EQ(recorder->events, (Events{"enter", "select", "down", "up", "click:0", "exit"}));
    // Six events but five ids: select is not a pointer event and carries none. The exit at the end
    // comes from the finger being lifted, since a touch pointer cannot go on hovering.
    EXPECT_EQ(recorder->pointerIds, (std::vector<int>{3, 3, 3, 3, 3}));

    // A finger that slides off before lifting does not click.
    Script().TouchDown(0, {50, 50});
    Step();
    Script().TouchMove(0, {400, 400});
    Step();
    Script().TouchUp(0, {400, 400});
    Step();
    // The total still stands at 1 from the first finger.
    EXPECT_EQ(clicks, 1);
    // Its last raycast is kept: nothing was under it when it lifted.
    EXPECT_FALSE(eventSystem->IsPointerOverUI(0));
}

TEST_F(PointerEvents, SelectionSubmitAndCancelGoToTheSelectedObject)
{
    Image* image = MakeImage(canvas->GetTransform(), "Panel", Rect(0, 0, 100, 100));
    auto* recorder = image->GetGameObject().AddComponent<EventRecorder>();
    // Submit and cancel follow this selection and not the mouse, so no pointer has to be over the
    // panel.
    eventSystem->SetSelectedGameObject(&image->GetGameObject());
    Script().TapButton("Submit");
    Step();
    // The Escape key arrives at the selected object as a cancel event.
    Script().TapKey(KeyCode::Escape);
    Step();
    // Pressing on nothing drops the selection.
    ClickMouse({500, 500});
    EXPECT_EQ(recorder->events, (Events{"select", "submit", "cancel", "deselect"}));
    EXPECT_EQ(eventSystem->GetCurrentSelectedGameObject(), nullptr);
}

TEST_F(PointerEvents, ScrollGoesToTheNearestScrollHandlerAbove)
{
    GameObject* list = MakeRect(canvas->GetTransform(), "List", Rect(0, 0, 300, 300));
    // The list has no graphic of its own. The ray hits the row inside it, and the scroll climbs
    // from there to the first object that handles it.
    auto* recorder = list->AddComponent<EventRecorder>();
    MakeImage(list->GetTransform(), "Row", Rect(0, 0, 300, 50));
    // Both inputs are queued before the step, so the move and the scroll are handled in the same
    // frame.
    Script().MoveMouse({10, 10});
    Script().Scroll({0, 1});
    Step();
    EXPECT_EQ(recorder->events, (Events{"enter", "scroll"}));
}

TEST_F(PointerEvents, ASecondEventSystemStaysIdle)
{
    GameObject* extra = GetWorld().CreateGameObject("Second");
    auto* second = extra->AddComponent<EventSystem>();
    extra->AddComponent<StandaloneInputModule>();
    // The warning is logged as the second system is added, with no frame in between.
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Warning, "only one active event system"));
    EXPECT_EQ(EventSystem::Current(), eventSystem);
    EXPECT_FALSE(second->IsCurrent());
    // When the first goes, the second takes over.
    eventSystem->GetGameObject().SetActive(false);
    // The takeover happens within the SetActive call, so no step is needed.
    EXPECT_EQ(EventSystem::Current(), second);
}

// Scene colliders through the physics raycaster on the main camera.
class ScenePointerEvents : public UIFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to run first, because the world and the UI used below come from it.
        UIFixture::SetUp();
        GameObject* eye = GetWorld().CreateGameObject("Main Camera");
        // The tag is what lets Camera::Main() find this camera.
        eye->SetTag("MainCamera");
        eye->GetTransform().SetPosition(Vector3(0, 0, -10));
        camera = eye->AddComponent<Camera>();
        raycaster = eye->AddComponent<PhysicsRaycaster>();
        auto query = std::make_unique<FakeSceneQuery>();
        // The plain pointer is taken before the query is handed over in the next line, after which
        // the unique pointer is empty. It lets tests edit the boxes later.
        scene = query.get();
        UI().SetScenePointerQuery(std::move(query));

        cube = GetWorld().CreateGameObject("Cube");
        cubeRecorder = cube->AddComponent<EventRecorder>();
        // The ray is tested against this box and not against a collider on the cube, which has
        // none. The box spans -1 to 1 on each axis, so its near face is at z = -1.
        scene->boxes.push_back({cube, Vector3(-1, -1, -1), Vector3(1, 1, 1), 0});
        Step();
    }

    Camera* camera = nullptr;
    PhysicsRaycaster* raycaster = nullptr;
    FakeSceneQuery* scene = nullptr;
    GameObject* cube = nullptr;
    EventRecorder* cubeRecorder = nullptr;
};

TEST_F(ScenePointerEvents, CollidersReceivePointerEventsThroughTheCamera)
{
    EXPECT_EQ(Camera::Main(), camera);
    // This screen point looks straight ahead from the camera at z = -10 to the cube at the origin.
    ClickMouse({400, 300});
    EXPECT_EQ(cubeRecorder->events, (Events{"enter", "down", "up", "click:0"}));
    EXPECT_EQ(eventSystem->GetPointerGameObject(-1), cube);
    EXPECT_TRUE(eventSystem->IsPointerOverGameObject(-1));
    // The cube is under the pointer but is no UI element, so the two queries give different
    // answers.
    EXPECT_FALSE(eventSystem->IsPointerOverUI(-1));
    const PointerEventData* data = module->GetLastPointerEventData(-1);
    ASSERT_NE(data, nullptr);
    // From z = -10 to the near face at z = -1 is 9 units, and the distance is counted from the
    // near plane. With a near plane at 0.5, for example, it would be 8.5.
    EXPECT_NEAR(data->pointerCurrentRaycast.distance, 9.0f - camera->nearClipPlane, 1e-3f);
    EXPECT_NEAR(data->pointerCurrentRaycast.worldPosition.z, -1.0f, 1e-3f);
}

TEST_F(ScenePointerEvents, AUIElementOverAColliderBlocksIt)
{
    // The panel covers 350 to 450 by 250 to 350, so the click point lies inside it with the cube
    // behind.
    Image* panel = MakeImage(canvas->GetTransform(), "Panel", Rect(350, 250, 100, 100));
    auto* panelRecorder = panel->GetGameObject().AddComponent<EventRecorder>();
    Step();
    ClickMouse({400, 300});
    EXPECT_EQ(panelRecorder->events, (Events{"enter", "down", "up", "click:0"}));
    // Only the front hit receives events, so the cube does not even get an enter.
    EXPECT_TRUE(cubeRecorder->events.empty());
    EXPECT_TRUE(eventSystem->IsPointerOverUI(-1));

    // A group that lets rays through uncovers the collider.
    panel->GetGameObject().AddComponent<CanvasGroup>()->SetBlocksRaycasts(false);
    ClickMouse({400, 300});
    EXPECT_EQ(cubeRecorder->events, (Events{"enter", "down", "up", "click:0"}));
    // The mouse has not moved away, but the panel no longer takes the ray, so it gets an exit as
    // the cube gets its enter.
    EXPECT_EQ(panelRecorder->events.back(), "exit");
}

TEST_F(ScenePointerEvents, TheLayerMaskLeavesLayersOut)
{
    // The raycaster's initial mask leaves this layer out, so the ray passes the box although it is
    // still in place.
    scene->boxes[0].layer = IGNORE_RAYCAST_LAYER;
    ClickMouse({400, 300});
    EXPECT_TRUE(cubeRecorder->events.empty());
    // Widening the mask is the only change before the second click, so the mask alone decides
    // whether the cube is hit.
    raycaster->eventMask = ALL_LAYERS;
    ClickMouse({400, 300});
    EXPECT_FALSE(cubeRecorder->events.empty());
}

} // namespace
} // namespace Engine::Testing
