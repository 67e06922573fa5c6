/*
 * Checks that a collider in the world receives pointer events through a camera's PhysicsRaycaster,
 * and that a UI image in front of it takes them instead.
 */
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Camera.h"
#include "engine/ui/PhysicsRaycaster.h"
#include "tests/engine/ui/UIFixture.h"

namespace Engine::Testing
{
namespace
{

// The physics raycaster against the world's real colliders.
class PhysicsPointer : public UIFixture
{
protected:
    void SetUp() override
    {
        // The base set-up has to come first, since it provides the world used below.
        UIFixture::SetUp();
        GameObject* eye = GetWorld().CreateGameObject("Main Camera");
        eye->SetTag("MainCamera");
        // From z = -10 the camera looks along +z, so the screen's centre (400, 300) falls on the
        // cube at the origin.
        eye->GetTransform().SetPosition(Vector3(0, 0, -10));
        eye->AddComponent<Camera>();
        eye->AddComponent<PhysicsRaycaster>();
        cube = GetWorld().CreateGameObject("Cube");
        cube->AddComponent<BoxCollider>()->size = Vector3(2, 2, 2);
        recorder = cube->AddComponent<EventRecorder>();
        Step();
    }

    GameObject* cube = nullptr;
    EventRecorder* recorder = nullptr;
};

TEST_F(PhysicsPointer, ACubeIsClickedAndAPanelOverItBlocksIt)
{
    ClickMouse({400, 300});
    EXPECT_EQ(recorder->events, (std::vector<std::string>{"enter", "down", "up", "click:0"}));
    EXPECT_EQ(eventSystem->GetPointerGameObject(), cube);
    EXPECT_FALSE(eventSystem->IsPointerOverUI());

    // Moved this frame, hit where it is now.
    cube->GetTransform().SetPosition(Vector3(100, 0, 0));
    MoveMouse({401, 300});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), nullptr);
    // Back under the pointer, so that only the panel can keep events from the cube.
    cube->GetTransform().SetPosition(Vector3(0, 0, 0));

    Image* panel = MakeImage(canvas->GetTransform(), "Panel", Rect(300, 200, 200, 200));
    Step();
    // Cleared after the step, so that events from the moves above cannot be taken for part of the
    // click.
    recorder->events.clear();
    ClickMouse({400, 300});
    EXPECT_EQ(eventSystem->GetPointerGameObject(), &panel->GetGameObject());
    EXPECT_TRUE(eventSystem->IsPointerOverUI());
    EXPECT_TRUE(recorder->events.empty());
}

} // namespace
} // namespace Engine::Testing
