#include <gtest/gtest.h>

#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "tests/loomwork/characters/PlayerFixture.h"

namespace Loomwork::Characters::Testing
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

Vector3 Flat(const Vector3& v)
{
    return Vector3::Scale(v, PlayerCharacter::PLANE);
}

// The pointer schemes: the camera looks down on the origin at 45 degrees, so the middle of the
// screen is the origin on the floor; a UI panel covers the middle of the screen when asked for.
class PlayerPointerTest : public PlayerFixture
{
protected:
    static constexpr Vector2 MIDDLE{500, 250};

    void SetUp() override
    {
        PlayerFixture::SetUp();
        TurnCamera(0.0F, 45.0F);
    }
    PlayerCharacter* MakePointerPlayer(PlayerCharacter::INPUT_TYPE scheme, const Vector3& feet)
    {
        MakePlayer(feet);
        player->inputType = scheme;
        Step(); // the scheme's first frame starts the UI service it asks
        return player;
    }
    // An overlay canvas with a panel over the screen's middle (400..600 by 200..300 pixels).
    void CoverTheMiddleWithUI()
    {
        Engine::GameObject* canvasObject = GetWorld().CreateGameObjectWith<Engine::RectTransform>("Canvas");
        canvasObject->AddComponent<Engine::Canvas>();
        canvasObject->AddComponent<Engine::GraphicRaycaster>();
        Engine::GameObject* panel =
            GetWorld().CreateGameObjectWith<Engine::RectTransform>("Panel", &canvasObject->GetTransform());
        auto& rect = static_cast<Engine::RectTransform&>(panel->GetTransform());
        rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
        rect.SetPivot(Vector2::Zero());
        rect.SetSizeDelta({200, 100});
        rect.SetAnchoredPosition({400, 200});
        panel->AddComponent<Engine::Image>();
        Step();
    }
    void Click(const Vector2& at, int button = 0)
    {
        Script().MoveMouse(at);
        Step();
        Script().PressMouseButton(button);
        Step();
        Script().ReleaseMouseButton(button);
        Step();
    }
};

TEST_F(PlayerPointerTest, AClickOnTheFloorSendsTheHeroThereAndAClickOnUIDoesNot)
{
    struct Case
    {
        const char* name;
        bool ui;
        PlayerCharacter::MOUSE_BUTTON button;
        int pressed;
        bool walks;
    };
    const Case cases[] = {
        {"left click on the floor", false, PlayerCharacter::MOUSE_BUTTON::LeftClick, 0, true},
        {"right click with the right button chosen", false, PlayerCharacter::MOUSE_BUTTON::RightClick, 1,
         true},
        {"left click with the right button chosen", false, PlayerCharacter::MOUSE_BUTTON::RightClick, 0,
         false},
        {"no button chosen", false, PlayerCharacter::MOUSE_BUTTON::None, 0, false},
        {"left click on a UI panel", true, PlayerCharacter::MOUSE_BUTTON::LeftClick, 0, false},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Restart();
        TurnCamera(0.0F, 45.0F);
        if (c.ui)
            CoverTheMiddleWithUI();
        MakePointerPlayer(PlayerCharacter::INPUT_TYPE::PointAndClick, {0, 0, -3})->mouseButtonMove = c.button;
        Click(MIDDLE, c.pressed);
        Advance(2.0);
        const Vector3 at = Flat(PlayerPosition());
        if (c.walks)
            EXPECT_NEAR(at.Magnitude(), 0.0F, 0.1F);
        else
            ExpectNear(at, {0, 0, -3}, 1e-3F);
    }
}

TEST_F(PlayerPointerTest, FollowPointerWalksTowardsTheHeldPointerAndStopsWhenReleasedOrOverUI)
{
    MakePointerPlayer(PlayerCharacter::INPUT_TYPE::FollowPointer, {0, 0, -3});
    Script().MoveMouse({500, 400}); // on the floor well beyond the origin
    Script().PressMouseButton(0);
    Advance(0.5);
    const float held = PlayerPosition().z;
    EXPECT_GT(held, -3.0F + 1.5F);
    Script().ReleaseMouseButton(0);
    Advance(1.0);
    // Each request reaches at most a metre ahead: released, the hero stops within that metre.
    const Vector3 released = Flat(PlayerPosition());
    EXPECT_LT(released.z, held + 1.0F + 0.1F);
    Advance(1.0);
    ExpectNear(Flat(PlayerPosition()), released, 1e-3F);

    // Held still, the hero walks up to the point under the pointer and stays there: within 5 cm
    // the pointer asks for nothing more.
    Restart();
    TurnCamera(0.0F, 45.0F);
    MakePointerPlayer(PlayerCharacter::INPUT_TYPE::FollowPointer, {0, 0, -0.5F});
    Script().MoveMouse(MIDDLE);
    Script().PressMouseButton(0);
    Advance(1.0);
    const Vector3 arrived = Flat(PlayerPosition());
    EXPECT_LT(arrived.Magnitude(), 0.15F);
    Advance(1.0);
    ExpectNear(Flat(PlayerPosition()), arrived, 1e-4F);
    Script().ReleaseMouseButton(0);

    Restart();
    TurnCamera(0.0F, 45.0F);
    CoverTheMiddleWithUI();
    MakePointerPlayer(PlayerCharacter::INPUT_TYPE::FollowPointer, {0, 0, -3});
    Script().MoveMouse(MIDDLE);
    Script().PressMouseButton(0);
    Advance(1.0);
    EXPECT_TRUE(player->uiConstrained);
    ExpectNear(Flat(PlayerPosition()), {0, 0, -3}, 1e-3F);
}

TEST_F(PlayerPointerTest, ATapOnUIIsNotAClickOnTheFloor)
{
    CoverTheMiddleWithUI();
    MakePointerPlayer(PlayerCharacter::INPUT_TYPE::PointAndClick, {0, 0, -3});
    Script().TouchDown(1, MIDDLE);
    Step();
    EXPECT_TRUE(player->uiConstrained);
    Script().TouchUp(1, MIDDLE);
    Advance(2.0);
    ExpectNear(Flat(PlayerPosition()), {0, 0, -3}, 1e-3F);

    Script().TouchDown(2, {500, 400}); // above the panel: on the floor beyond the origin
    Step();
    Script().TouchUp(2, {500, 400});
    Advance(3.0);
    EXPECT_GT(PlayerPosition().z, 0.5F);
}

} // namespace
} // namespace Loomwork::Characters::Testing
