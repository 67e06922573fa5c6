/*
 * Feeds scripted input events to an InputState and checks what it reports frame by frame. Events
 * queued on the source wait there until Step() polls them and passes them to Update() in one
 * batch, so what a test queues between two steps normally belongs to one frame. An Update()
 * without events still matters: it ends the edges, deltas and typed text of the frame before and
 * moves smoothed axes on. Two tests without the fixture check the numbers and names of key codes.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/input/InputState.h"
#include "engine/input/KeyCode.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/log/LogCapture.h"

namespace Engine
{
namespace
{

// A fixed step makes the smoothed axis values predictable: at 3 per second, one frame moves an
// axis by 0.05.
constexpr float DT = 1.0f / 60.0f;

// Drives an input state from a scripted source frame by frame, as the input system does.
class InputFrames : public ::testing::Test
{
protected:
    void Step(int frames = 1)
    {
        for (int i = 0; i < frames; ++i)
        {
            // Emptied first, so that events of the last frame are not fed to Update() again.
            events.clear();
            source.Poll(events);
            state.Update(events, DT);
        }
    }

    ScriptedInputSource source;
    InputState state;
    std::vector<InputEvent> events;
};

TEST_F(InputFrames, KeyEdgesHoldForTheFrameTheyHappenInOnly)
{
    source.PressKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::Space));
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Space));
    // Reading twice in one frame gives the same answer: edges are not consumed.
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Space));

    Step();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::Space));
    EXPECT_TRUE(state.GetKey(KeyCode::Space));

    source.ReleaseKey(KeyCode::Space);
    Step();
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Space));
    EXPECT_FALSE(state.GetKey(KeyCode::Space));
    Step();
    EXPECT_FALSE(state.GetKeyUp(KeyCode::Space));
}

TEST_F(InputFrames, APressAndReleaseWithinOneFrameReportsBothEdges)
{
    // Both events arrive in one batch and the key ends up released. The two edges are still
    // reported, so a tap shorter than a frame is not lost.
    source.PressKey(KeyCode::E);
    source.ReleaseKey(KeyCode::E);
    Step();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::E));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::E));
    EXPECT_FALSE(state.GetKey(KeyCode::E));
}

TEST_F(InputFrames, RepeatedKeyDownWhileHeldIsNoNewEdge)
{
    source.PressKey(KeyCode::A);
    Step();
    source.PressKey(KeyCode::A); // auto-repeat from the window system
    Step();
    EXPECT_FALSE(state.GetKeyDown(KeyCode::A));
    EXPECT_TRUE(state.GetKey(KeyCode::A));
}

TEST_F(InputFrames, CodesOutsideTheTrackedRangeReadAsNotPressed)
{
    // One code above the range and one below zero: a check of the upper bound alone would let -3
    // through. AnyKey() shows that neither was stored under some other key.
    source.PressKey(static_cast<KeyCode>(100000));
    source.PressKey(static_cast<KeyCode>(-3));
    Step();
    EXPECT_FALSE(state.GetKey(static_cast<KeyCode>(100000)));
    EXPECT_FALSE(state.GetKeyDown(static_cast<KeyCode>(-3)));
    EXPECT_FALSE(state.AnyKey());
}

TEST(KeyCodes, UseTheStoredNumbering)
{
    EXPECT_EQ(static_cast<int>(KeyCode::Space), 32);
    EXPECT_EQ(static_cast<int>(KeyCode::Return), 13);
    EXPECT_EQ(static_cast<int>(KeyCode::Escape), 27);
    EXPECT_EQ(static_cast<int>(KeyCode::Alpha0), 48);
    EXPECT_EQ(static_cast<int>(KeyCode::E), 'e');
    EXPECT_EQ(static_cast<int>(KeyCode::UpArrow), 273);
    EXPECT_EQ(static_cast<int>(KeyCode::LeftArrow), 276);
    EXPECT_EQ(MouseButtonKey(0), KeyCode::Mouse0);
    EXPECT_EQ(static_cast<int>(MouseButtonKey(2)), 325);
    // A button without a key code gives None instead of a number past the mouse keys.
    EXPECT_EQ(MouseButtonKey(9), KeyCode::None);
}

TEST(KeyCodes, NamesRoundTrip)
{
    // Numbers with no key have an empty name and are skipped. Two codes with the same name would
    // fail here, because the name can lead back to only one of them.
    for (int code = 1; code < MAX_KEY_CODE; ++code)
    {
        const std::string_view name = KeyCodeName(static_cast<KeyCode>(code));
        if (name.empty())
            continue;
        const auto back = KeyCodeFromName(name);
        ASSERT_TRUE(back.has_value()) << name;
        EXPECT_EQ(static_cast<int>(*back), code) << name;
    }
    EXPECT_EQ(KeyCodeFromName("Space"), KeyCode::Space);
    EXPECT_EQ(KeyCodeFromName("E"), KeyCode::E);
    EXPECT_EQ(KeyCodeFromName("1"), KeyCode::Alpha1);
    EXPECT_FALSE(KeyCodeFromName("nosuchkey").has_value());
    EXPECT_FALSE(KeyCodeFromName("").has_value());
}

TEST_F(InputFrames, MouseButtonsAreAlsoTheirKeyCodes)
{
    // The click spreads over two frames: the press shows in the first step and the release in the
    // second, with nothing queued in between.
    source.ClickMouse({100, 50}, 1);
    Step();
    EXPECT_TRUE(state.GetMouseButtonDown(1));
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Mouse1));
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.MousePosition(), Vector2(100, 50));
    Step();
    EXPECT_TRUE(state.GetMouseButtonUp(1));
    EXPECT_TRUE(state.GetKeyUp(KeyCode::Mouse1));
}

TEST_F(InputFrames, MouseDeltaScrollAndMouseAxes)
{
    // Gives the pointer a known start. The two later moves in one frame add up to 130 - 100 = 30
    // and 90 - 100 = -10, and the two scrolls to 3.
    source.MoveMouse({100, 100});
    Step();
    source.MoveMouse({110, 95});
    source.MoveMouse({130, 90});
    source.Scroll({0, 1});
    source.Scroll({0, 2});
    Step();
    EXPECT_EQ(state.MouseDelta(), Vector2(30, -10));
    EXPECT_EQ(state.MouseScrollDelta(), Vector2(0, 3));
    // The mouse axes are a tenth of the frame's movement or scroll, without smoothing: 30 becomes
    // 3, -10 becomes -1 and 3 becomes 0.3.
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse X"), 3.0f);
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Mouse Y"), -1.0f);
    EXPECT_FLOAT_EQ(state.GetAxis("Mouse ScrollWheel"), 0.3f);
    Step();
    EXPECT_EQ(state.MouseDelta(), Vector2::Zero());
    EXPECT_EQ(state.MouseScrollDelta(), Vector2::Zero());
}

TEST_F(InputFrames, KeyAxesRawAndSmoothed)
{
    source.PressKey(KeyCode::D);
    Step();
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), 1.0f);
    EXPECT_NEAR(state.GetAxis("Horizontal"), 3.0f * DT, 1e-6f);
    // At 0.05 a frame the axis needs 20 frames to reach 1; running 30 also shows that it stops
    // there.
    Step(30);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 1.0f);

    // Reversing snaps through zero instead of gliding back.
    source.ReleaseKey(KeyCode::D);
    source.PressKey(KeyCode::LeftArrow);
    Step();
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), -1.0f);
    // One frame after 1.0 the value is -0.05: it went to zero and took its first step the other
    // way. Without the snap it would still be positive.
    EXPECT_NEAR(state.GetAxis("Horizontal"), -3.0f * DT, 1e-6f);

    // Both directions held cancel out; with nothing held the value falls back to zero.
    source.PressKey(KeyCode::RightArrow);
    Step();
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Horizontal"), 0.0f);
    source.ReleaseKey(KeyCode::RightArrow);
    source.ReleaseKey(KeyCode::LeftArrow);
    Step(30);
    EXPECT_FLOAT_EQ(state.GetAxis("Horizontal"), 0.0f);

    source.PressKey(KeyCode::W);
    Step();
    EXPECT_FLOAT_EQ(state.GetAxisRaw("Vertical"), 1.0f);
}

TEST_F(InputFrames, UnknownAxisReadsZeroAndIsReportedOnce)
{
    // Has to exist before the lookups to catch the message. An axis query and a button query for
    // the same unknown name share one report.
    LogCapture log;
    EXPECT_FLOAT_EQ(state.GetAxis("Sideways"), 0.0f);
    EXPECT_FALSE(state.GetButtonDown("Sideways"));
    EXPECT_EQ(log.CountContaining("Sideways"), 1u);
}

TEST_F(InputFrames, SubmitComesFromReturnOrFromTheVirtualButton)
{
    source.TapKey(KeyCode::Return);
    Step();
    EXPECT_TRUE(state.GetButtonDown("Submit"));
    Step();
    EXPECT_TRUE(state.GetButtonUp("Submit"));
    EXPECT_FALSE(state.GetButton("Submit"));

    source.TapButton("Submit");
    Step();
    EXPECT_TRUE(state.GetButtonDown("Submit"));
    EXPECT_TRUE(state.GetButton("Submit"));
    Step();
    EXPECT_FALSE(state.GetButtonDown("Submit"));
    EXPECT_TRUE(state.GetButtonUp("Submit"));

    // Two sources holding the button: releasing one is no release of the button.
    source.PressKey(KeyCode::Return);
    source.PressButton("Submit");
    Step();
    source.ReleaseKey(KeyCode::Return);
    Step();
    EXPECT_TRUE(state.GetButton("Submit"));
    EXPECT_FALSE(state.GetButtonUp("Submit"));
}

TEST_F(InputFrames, TouchPhasesOverFrames)
{
    // 4 is the finger's id, while GetTouch() takes a position in the list of current touches, so
    // this finger is found at 0.
    source.TouchDown(4, {10, 20});
    Step();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).fingerId, 4);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2::Zero());

    Step();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Stationary);

    // Two moves in one frame become one: the last position counts, and the delta runs from the
    // previous frame's (10, 20) to (20, 30).
    source.TouchMove(4, {15, 18});
    source.TouchMove(4, {20, 30});
    Step();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Moved);
    EXPECT_EQ(state.GetTouch(0).position, Vector2(20, 30));
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(10, 10));

    // The lift can carry a last movement, here from (20, 30) to (22, 30). An ended touch stays in
    // the list for one frame so its phase can be read, and is gone in the next.
    source.TouchUp(4, {22, 30});
    Step();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_EQ(state.GetTouch(0).deltaPosition, Vector2(2, 0));

    Step();
    EXPECT_EQ(state.TouchCount(), 0);
    EXPECT_EQ(state.GetTouch(0).fingerId, 0); // out of range gives a default touch
}

TEST_F(InputFrames, ATapWithinOneFrameIsSeenBeganThenEnded)
{
    // A touch has one phase per frame, so the end is held back for a step, and the simulated mouse
    // button with it. Keys differ: they report both edges in the same frame.
    source.TouchDown(0, {5, 5});
    source.TouchUp(0, {6, 5});
    Step();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Began);
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    Step();
    ASSERT_EQ(state.TouchCount(), 1);
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Ended);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputFrames, CanceledTouchAndUnknownFingersAreHandled)
{
    source.TouchMove(9, {1, 1}); // never went down: ignored
    source.TouchUp(9, {1, 1});
    source.TouchDown(1, {50, 50});
    Step();
    EXPECT_EQ(state.TouchCount(), 1);
    // A cancelled touch also lets go of the mouse button it was holding; otherwise the button
    // would stay down with no finger left.
    source.TouchCancel(1);
    Step();
    EXPECT_EQ(state.GetTouch(0).phase, TouchPhase::Canceled);
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    Step();
    EXPECT_EQ(state.TouchCount(), 0);
}

TEST_F(InputFrames, TheFirstTouchDrivesTheMouseAndASecondDoesNot)
{
    source.TouchDown(0, {100, 200});
    Step();
    EXPECT_TRUE(state.GetMouseButtonDown(0));
    EXPECT_EQ(state.MousePosition(), Vector2(100, 200));
    EXPECT_TRUE(state.MouseSimulatedByTouch());
    EXPECT_FALSE(state.MousePresent());

    // Far from the first finger, so a jump of the mouse to it would show in the position and the
    // delta.
    source.TouchDown(1, {500, 500});
    source.TouchMove(0, {120, 210});
    Step();
    EXPECT_EQ(state.TouchCount(), 2);
    EXPECT_FALSE(state.GetMouseButtonDown(0));
    EXPECT_TRUE(state.GetMouseButton(0));
    EXPECT_EQ(state.MousePosition(), Vector2(120, 210));
    EXPECT_EQ(state.MouseDelta(), Vector2(20, 10));

    source.TouchUp(0, {120, 210});
    Step();
    EXPECT_TRUE(state.GetMouseButtonUp(0));
    // The second finger, already down, does not take the mouse over.
    source.TouchMove(1, {510, 500});
    Step();
    EXPECT_FALSE(state.GetMouseButton(0));
    EXPECT_EQ(state.MousePosition(), Vector2(120, 210));
}

TEST_F(InputFrames, ScreenSizeTypedTextAndScheduledEvents)
{
    EXPECT_EQ(state.ScreenSize(),
              Vector2(InputState::DEFAULT_SCREEN_WIDTH, InputState::DEFAULT_SCREEN_HEIGHT));
    source.SetScreenSize(800, 600);
    // The two bytes after the h are one accented letter in UTF-8 and must come back unchanged.
    source.TypeText("h\xC3\xA9");
    // The delay counts steps from zero: the next Step() is 0, so 3 is the fourth, and after three
    // steps Q is still up.
    source.QueueAt(3, InputEvent::Key(KeyCode::Q, true));
    Step();
    EXPECT_EQ(state.ScreenSize(), Vector2(800, 600));
    EXPECT_EQ(state.InputString(), "h\xC3\xA9");
    Step(2);
    EXPECT_TRUE(state.InputString().empty());
    EXPECT_FALSE(state.GetKey(KeyCode::Q));
    Step();
    EXPECT_TRUE(state.GetKeyDown(KeyCode::Q));
    // A size of zero is no size: the last one stays.
    source.SetScreenSize(0, 0);
    Step();
    EXPECT_EQ(state.ScreenSize(), Vector2(800, 600));
}

} // namespace
} // namespace Engine
