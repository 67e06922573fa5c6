/*
 * Checks UI layout, pointer hits on canvases and the camera conversions they rest on. Anchors,
 * offsets, the scaler and the canvas render mode decide a rectangle's corners; a step applies
 * changes of screen size or scale, and pointer tests then move the mouse and ask the event system
 * what lies beneath. The fixture tests share one 800 by 600 overlay canvas, where a pixel equals a
 * world unit. The remaining tests build their own worlds, because creation order or the current
 * world is part of what they examine.
 */
#include <gtest/gtest.h>

#include "engine/render/Camera.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransformUtility.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

class RectTransforms : public UIFixture
{
};

TEST_F(RectTransforms, TheOverlayCanvasCoversTheScreenInPixels)
{
    auto* rect = canvas->GetRectTransform();
    EXPECT_EQ(rect->GetSize(), Vector2(SCREEN_WIDTH, SCREEN_HEIGHT));
    // Corner 0 is the lower left and corner 2 the upper right; the other tests in this suite read
    // the array the same way.
    const auto corners = rect->GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(0, 0, 0));
    EXPECT_EQ(corners[2], Vector3(SCREEN_WIDTH, SCREEN_HEIGHT, 0));
    // A new screen size is picked up in the next frame.
    Script().SetScreenSize(1000, 500);
    Step();
    EXPECT_EQ(rect->GetSize(), Vector2(1000, 500));
}

TEST_F(RectTransforms, AnchorsStretchWithTheParentAndOffsetsInset)
{
    GameObject* panel = GetWorld().CreateGameObjectWith<RectTransform>("Panel", &canvas->GetTransform());
    auto& rect = static_cast<RectTransform&>(panel->GetTransform());
    // The anchors span the full width and the lower half of the parent, 800 by 300. The offsets
    // then move the edges inwards, giving corners (10, 20) and (800 - 30, 300 - 40) = (770, 260).
    rect.SetAnchors(Vector2(0, 0), Vector2(1, 0.5f));
    rect.SetOffsetMin(Vector2(10, 20));
    rect.SetOffsetMax(Vector2(-30, -40));
    EXPECT_EQ(rect.GetSize(), Vector2(800 - 40, 300 - 60));
    auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(10, 20, 0));
    EXPECT_EQ(corners[2], Vector3(770, 260, 0));

    // The stretch follows the parent.
    Script().SetScreenSize(400, 600);
    Step();
    // Only the screen width changed, so the width drops to 360 while the height stays 240: the
    // insets are fixed amounts, not proportions.
    EXPECT_EQ(rect.GetSize(), Vector2(400 - 40, 300 - 60));

    // Writing the local position directly moves the anchored position with it.
    const Vector2 before = rect.GetAnchoredPosition();
    rect.SetLocalPosition(rect.GetLocalPosition() + Vector3(5, 6, 0));
    EXPECT_EQ(rect.GetAnchoredPosition(), before + Vector2(5, 6));
}

TEST_F(RectTransforms, EdgeInsetsAndScreenPointsToLocalPoints)
{
    GameObject* panel = GetWorld().CreateGameObjectWith<RectTransform>("Panel", &canvas->GetTransform());
    auto& rect = static_cast<RectTransform&>(panel->GetTransform());
    // Insets are measured inwards from the named edge. From the top, y runs from 600 - 100 - 50 =
    // 450 to 500; from the right, x runs from 800 - 20 - 200 = 580 to 780.
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Top, 100, 50);
    rect.SetInsetAndSizeFromParentEdge(RectTransform::Edge::Right, 20, 200);
    auto corners = rect.GetWorldCorners();
    EXPECT_EQ(corners[0], Vector3(580, 450, 0));
    EXPECT_EQ(corners[2], Vector3(780, 500, 0));

    Vector2 local;
    // The point is the middle of the panel, and local points are measured from the pivot, so the
    // result is zero. An overlay canvas needs no camera for this, hence the null.
    ASSERT_TRUE(RectTransformUtility::ScreenPointToLocalPointInRectangle(rect, {680, 475}, nullptr, local));
    EXPECT_EQ(local, Vector2(0, 0)); // the centre pivot
    // The lower-left corner itself counts as inside, and one pixel further left does not.
    EXPECT_TRUE(RectTransformUtility::RectangleContainsScreenPoint(rect, {580, 450}, nullptr));
    EXPECT_FALSE(RectTransformUtility::RectangleContainsScreenPoint(rect, {579, 450}, nullptr));
}

TEST_F(RectTransforms, TheScalerBlendsWidthAndHeightRatios)
{
    auto* scaler = canvas->GetGameObject().AddComponent<CanvasScaler>();
    scaler->uiScaleMode = CanvasScaler::ScaleMode::ScaleWithScreenSize;
    scaler->referenceResolution = Vector2(400, 600);
    scaler->matchWidthOrHeight = 0.5f;
    Step();
    // Width ratio 2, height ratio 1: halfway is 1.5.
    EXPECT_FLOAT_EQ(canvas->GetScaleFactor(), 1.5f);
    // Scaling up shrinks the canvas in its own units, to about 533 by 400, while its world corners
    // still cover the full 800 pixels.
    EXPECT_EQ(canvas->GetRectTransform()->GetSize(), Vector2(800 / 1.5f, 600 / 1.5f));
    const auto corners = canvas->GetRectTransform()->GetWorldCorners();
    EXPECT_NEAR(corners[2].x, 800.0f, 1e-3f);
    // An empty screen, or a reference size with a zero side as below, yields a factor of 1 instead
    // of a zero or infinite scale.
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(Vector2(0, 0)), 1.0f);
    scaler->referenceResolution = Vector2(0, 600);
    EXPECT_FLOAT_EQ(scaler->ComputeScaleFactor(Vector2(800, 600)), 1.0f);
}

TEST_F(RectTransforms, WorldSpaceCanvasIsHitThroughItsCamera)
{
    GameObject* eye = GetWorld().CreateGameObject("Eye");
    eye->GetTransform().SetPosition(Vector3(0, 0, -10));
    auto* camera = eye->AddComponent<Camera>();

    Canvas* world = MakeCanvas("WorldCanvas");
    world->renderMode = RenderMode::WorldSpace;
    // A world-space canvas has no fixed place on the screen, so pointer positions are turned into
    // rays through this camera.
    world->worldCamera = Ref<Camera>(camera);
    auto* rect = world->GetRectTransform();
    rect->SetSizeDelta(Vector2(4, 2));
    rect->SetPosition(Vector3(0, 0, 0));
    Image* image = world->GetGameObject().AddComponent<Image>();
    Step();

    // The middle of the screen looks straight along z from -10 to the canvas at 0, which gives the
    // hit distance of 10. The ray near the screen's corner passes well outside the 4 by 2
    // rectangle.
    MoveMouse({400, 300});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &image->GetGameObject());
    const PointerEventData* data = module->GetLastPointerEventData(-1);
    EXPECT_NEAR(data->pointerCurrentRaycast.distance, 10.0f, 1e-3f);
    MoveMouse({10, 10});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);
}

TEST_F(RectTransforms, CameraSpaceCanvasFillsTheViewAtItsPlaneDistance)
{
    GameObject* eye = GetWorld().CreateGameObject("Eye");
    // The camera is off the origin, so a canvas that ignored the camera's position would fail the
    // corner comparison.
    eye->GetTransform().SetPosition(Vector3(0, 1, -5));
    auto* camera = eye->AddComponent<Camera>();
    Canvas* hud = MakeCanvas("Hud", 1);
    hud->renderMode = RenderMode::ScreenSpaceCamera;
    hud->worldCamera = Ref<Camera>(camera);
    hud->planeDistance = 10.0f;
    Image* corner = MakeImage(hud->GetTransform(), "Corner", Rect(0, 0, 100, 100));
    Step();

    // The canvas's lower-left corner sits where the camera sees the screen's lower-left corner.
    const Vector3 expected = camera->ScreenToWorldPoint(Vector3(0, 0, 10));
    const Vector3 actual = hud->GetRectTransform()->GetWorldCorners()[0];
    EXPECT_NEAR(actual.x, expected.x, 1e-3f);
    EXPECT_NEAR(actual.y, expected.y, 1e-3f);
    EXPECT_NEAR(actual.z, expected.z, 1e-3f);
    MoveMouse({50, 50});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &corner->GetGameObject());
    // The image is 100 wide, so x = 150 lies past its right edge and nothing else is there to hit.
    MoveMouse({150, 50});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);
}

// The components exist before UISystem is added, so the system has to find them when it joins the
// world.
TEST(UISystemAttach, UIMadeBeforeTheSystemTakesPart)
{
    World world;
    InputSystem& input = world.AddSystem<InputSystem>();
    input.GetScript()->SetScreenSize(800, 600);
    GameObject* events = world.CreateGameObject("EventSystem");
    auto* eventSystem = events->AddComponent<EventSystem>();
    events->AddComponent<StandaloneInputModule>();
    GameObject* root = world.CreateGameObjectWith<RectTransform>("Canvas");
    root->AddComponent<Canvas>();
    root->AddComponent<GraphicRaycaster>();
    auto* image = root->AddComponent<Image>();
    UISystem& ui = world.AddSystem<UISystem>();
    // Checked before any step: the event system is adopted as part of adding UISystem. The step
    // further down is what handles the mouse move.
    EXPECT_EQ(ui.GetEventSystem(), eventSystem);
    input.GetScript()->MoveMouse({10, 10});
    world.Step();
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &image->GetGameObject());
}

TEST(CameraRays, ScreenPointsAndWorldPointsRoundTrip)
{
    World world;
    GameObject* eye = world.CreateGameObject("Eye");
    eye->GetTransform().SetPosition(Vector3(1, 2, 3));
    eye->GetTransform().SetRotation(Quaternion::Euler(10, 30, 0));
    auto* camera = eye->AddComponent<Camera>();

    const Vector3 world1(4, -1, 20);
    // The screen point keeps its depth in z, and without that the way back could not tell which
    // point along the ray was meant.
    const Vector3 screen = camera->WorldToScreenPoint(world1);
    const Vector3 back = camera->ScreenToWorldPoint(screen);
    EXPECT_NEAR(back.x, world1.x, 1e-3f);
    EXPECT_NEAR(back.y, world1.y, 1e-3f);
    EXPECT_NEAR(back.z, world1.z, 1e-3f);

    const Ray ray = camera->ScreenPointToRay(Vector2(screen.x, screen.y));
    const Vector3 toPoint = (world1 - ray.origin).Normalized();
    // The dot product of two unit vectors is 1 only when they point the same way, so the ray must
    // pass through the original point.
    EXPECT_NEAR(Vector3::Dot(toPoint, ray.direction), 1.0f, 1e-5f);

    // The centre of the screen looks straight ahead; behind the camera reads a negative depth.
    const Ray centre = camera->ScreenPointToRay(
        Vector2(InputState::DEFAULT_SCREEN_WIDTH / 2, InputState::DEFAULT_SCREEN_HEIGHT / 2));
    EXPECT_NEAR(Vector3::Dot(centre.direction, eye->GetTransform().Forward()), 1.0f, 1e-5f);
    // The point tested lies one unit behind the camera.
    EXPECT_LT(camera->WorldToScreenPoint(eye->GetTransform().GetPosition() - eye->GetTransform().Forward()).z,
              0.0f);

    camera->orthographic = true;
    // Orthographic rays are parallel, so even the corner pixel looks straight ahead, where a
    // perspective ray would slant outwards.
    const Ray flat = camera->ScreenPointToRay(Vector2(0, 0));
    EXPECT_NEAR(Vector3::Dot(flat.direction, eye->GetTransform().Forward()), 1.0f, 1e-5f);
    const Vector3 orthoScreen = camera->WorldToScreenPoint(world1);
    const Vector3 orthoBack = camera->ScreenToWorldPoint(orthoScreen);
    EXPECT_NEAR(orthoBack.x, world1.x, 1e-3f);
    EXPECT_NEAR(orthoBack.y, world1.y, 1e-3f);
}

TEST(CameraRays, MainIsTheEnabledCameraTaggedMainCamera)
{
    World world;
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* other = world.CreateGameObject("Other");
    // This camera is enabled but untagged, so it must not be chosen even as the only one.
    other->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), nullptr);
    GameObject* main = world.CreateGameObject("Main");
    main->SetTag("MainCamera");
    auto* camera = main->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), camera);
    camera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), nullptr);
}

// Main keeps its own list of the enabled cameras; every way a camera stops or starts counting is
// seen at once, and of two tagged cameras the one first in the hierarchy wins, whichever was
// enabled first.
TEST(CameraRays, MainFollowsEnablingTagsActivityDestructionAndHierarchyOrder)
{
    World world;
    // Created first so that its child comes before the later root in the hierarchy, although that
    // child's camera is enabled second.
    GameObject* holder = world.CreateGameObject("Holder");
    GameObject* late = world.CreateGameObject("Late");
    late->SetTag("MainCamera");
    auto* lateCamera = late->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), lateCamera);
    // Enabled after, but first in the hierarchy (under the first root).
    GameObject* early = world.CreateGameObject("Early", &holder->GetTransform());
    early->SetTag("MainCamera");
    auto* earlyCamera = early->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), earlyCamera);

    early->SetTag("Untagged");
    EXPECT_EQ(Camera::Main(), lateCamera);
    early->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), earlyCamera);
    // Deactivating the parent must remove the child's camera too, though neither the camera nor
    // its own object was touched.
    holder->SetActive(false);
    EXPECT_EQ(Camera::Main(), lateCamera);
    holder->SetActive(true);
    EXPECT_EQ(Camera::Main(), earlyCamera);
    earlyCamera->SetEnabled(false);
    EXPECT_EQ(Camera::Main(), lateCamera);
    // Enabled again before the destruction, so that the change of main camera comes from
    // destroying the object and not from the earlier disabling.
    earlyCamera->SetEnabled(true);
    world.DestroyImmediate(early);
    EXPECT_EQ(Camera::Main(), lateCamera);
    // Destroy is the deferred form, so the queue is flushed before the result is read.
    world.Destroy(late);
    world.FlushDestroyed();
    EXPECT_EQ(Camera::Main(), nullptr);

    // A new camera on an object already tagged.
    GameObject* fresh = world.CreateGameObject("Fresh");
    fresh->SetTag("MainCamera");
    EXPECT_EQ(Camera::Main(), nullptr);
    auto* freshCamera = fresh->AddComponent<Camera>();
    EXPECT_EQ(Camera::Main(), freshCamera);
    // Another world's cameras are its own.
    {
        // Creating a world makes it the current one, and Main answers for the current world, so
        // the tagged camera outside is not seen.
        World other;
        EXPECT_EQ(Camera::Main(), nullptr);
    }
    // Makes the outer world current again, which brings its camera back without anything being
    // enabled anew.
    World::Scope back(world);
    EXPECT_EQ(Camera::Main(), freshCamera);
}

} // namespace
} // namespace Engine::Testing
