/*
 * Drives the on-screen stick with scripted touches and mouse moves and checks where its base sits,
 * what direction it reports and how far its knob travels. Input is scripted first and takes effect
 * in the next Step, so the expectations follow a Step. The base centres on the point where a press
 * lands, the drag from there divided by the base's half width gives the reading, and ending the
 * press sends the base home and the reading to zero.
 */
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "tests/loomwork/characters/PlayerFixture.h"

namespace Loomwork::Characters::Testing
{
namespace
{

using Engine::Vector2;
using Engine::Vector3;

// The shipped stick lent to a player standing at the origin; positions are screen pixels.
class TouchStickTest : public PlayerFixture
{
protected:
    // The base is measured before any finger goes down, so these values describe the stick at
    // rest. The null check has to precede them because the helpers dereference the stick, and a
    // failed ASSERT here keeps the test body from running.
    void SetUp() override
    {
        PlayerFixture::SetUp();
        MakePlayer();
        ASSERT_NE(Stick(), nullptr);
        home = BaseOnScreen();
        half = BaseHalfWidthOnScreen();
        ASSERT_GT(half, 10.0F);
    }
    Vector2 Reading() const { return {Stick()->direction.x, Stick()->direction.y}; }

    // Centre of the resting base, to which it must return after every release.
    Vector2 home;
    // Half the base's width in screen pixels: a drag this long reads as 1.
    float half = 0.0F;
};

TEST_F(TouchStickTest, ComesUpUnderAThumbOnTheLeftHalfAndIgnoresTheRightHalf)
{
    EXPECT_TRUE(Stick()->GetGameObject().IsActiveInHierarchy());
    Script().TouchDown(1, {200, 300});
    Step();
    ExpectNear(BaseOnScreen(), {200, 300}, 0.01F);
    ExpectNear(Reading(), {0, 0});
    Script().TouchMove(1, {200 + half, 300});
    Step();
    ExpectNear(Reading(), {1, 0});
    Script().TouchUp(1, {200 + half, 300});
    Step();
    ExpectNear(Reading(), {0, 0});
    ExpectNear(BaseOnScreen(), home, 0.01F);

    // Taken after the first finger has lifted, so any later movement could only come from the drag
    // on the right half.
    const Vector3 start = PlayerPosition();
    Script().TouchDown(2, {700, 250});
    Step();
    for (int frame = 0; frame < 30; ++frame)
    {
        Script().TouchMove(2, {700, 250.0F + 5.0F * static_cast<float>(frame)});
        Step();
    }
    ExpectNear(BaseOnScreen(), home, 0.01F);
    ExpectNear(Reading(), {0, 0});
    ExpectNear(PlayerPosition(), start, 1e-3F);
}

TEST_F(TouchStickTest, DraggingPastTheEdgeClampsTheReadingAndTheKnobStopsAtAThird)
{
    // Size in the rect's own units, as the knob's anchored position is, whereas half is in screen
    // pixels. A reading of 0.5 puts the knob at a sixth of this size.
    const float size = BaseRect().GetSize().x;
    Script().TouchDown(1, {200, 250});
    Step();
    Script().TouchMove(1, {200 + half * 0.5F, 250});
    Step();
    ExpectNear(Reading(), {0.5F, 0});
    ExpectNear(KnobRect().GetAnchoredPosition(), {0.5F * size / 3.0F, 0}, 0.01F);

    // The drag is (3, 3) half widths, about 4.24 long, and is scaled to length 1, giving 0.70711
    // on each axis. Clamping each axis by itself would give (1, 1).
    Script().TouchMove(1, {200 + 3 * half, 250 + 3 * half});
    Step();
    EXPECT_NEAR(Reading().Magnitude(), 1.0F, 1e-5F);
    ExpectNear(Reading(), {0.70711F, 0.70711F});
    EXPECT_NEAR(KnobRect().GetAnchoredPosition().Magnitude(), size / 3.0F, 0.01F);
}

TEST_F(TouchStickTest, TheFingerThatPickedItUpOwnsItUntilItLiftsOrIsCancelledAnywhere)
{
    struct Case
    {
        const char* name;
        // Runs after finger 1 went down at (200, 250) and moved 0.4 of the base to the right.
        std::function<void()> then;
        Vector2 readingBefore; // after `then` but before finger 1 ends
    };
    const std::vector<Case> cases = {
        {"it crosses the middle and still steers",
         [this] {
             // 600 pixels right of the base's centre and past the middle at 500: the reading is
             // clamped to 1, not dropped.
             Script().TouchMove(1, {800, 250});
         },
         {1, 0}},
        {"a second finger neither re-centres nor takes it",
         [this]
         {
             // This lands on the left half, where it would pick up a free stick.
             Script().TouchDown(2, {100, 100});
             Step();
             Script().TouchMove(2, {120, 60});
         },
         {0.4F, 0}},
        {"a finger on the right half changes nothing",
         [this]
         {
             Script().TouchDown(3, {800, 250});
             Step();
             Script().TouchMove(3, {900, 300});
         },
         {0.4F, 0}},
    };
    enum class End
    {
        LiftedPastTheMiddle,
        Cancelled,
        LiftedInside,
    };
    // All nine combinations run in one world without a restart, so each must leave the stick at
    // home and no finger down.
    for (const Case& c : cases)
    {
        for (End end : {End::LiftedPastTheMiddle, End::Cancelled, End::LiftedInside})
        {
            SCOPED_TRACE(testing::Message() << c.name << ", end " << static_cast<int>(end));
            Script().TouchDown(1, {200, 250});
            Step();
            Script().TouchMove(1, {200 + 0.4F * half, 250});
            Step();
            c.then();
            Step();
            ExpectNear(Reading(), c.readingBefore);
            ExpectNear(BaseOnScreen(), {200, 250}, 0.01F);
            if (end == End::LiftedPastTheMiddle)
            {
                // The finger ends on the half where a new touch is ignored; its release must still
                // free the stick.
                Script().TouchMove(1, {900, 250});
                Step();
                Script().TouchUp(1, {900, 250});
            }
            else if (end == End::Cancelled)
            {
                Script().TouchCancel(1);
            }
            else
            {
                Script().TouchUp(1, {200, 250});
            }
            Step();
            ExpectNear(Reading(), {0, 0});
            ExpectNear(BaseOnScreen(), home, 0.01F);
            // Fingers still down elsewhere do not pick it up again; only a new one does.
            Script().TouchMove(2, {130, 70});
            Step();
            ExpectNear(Reading(), {0, 0});
            // Lifts whatever the case put down, or a leftover finger would carry over into the
            // next combination.
            Script().TouchUp(2, {130, 70});
            Script().TouchUp(3, {900, 300});
            Step(2);
        }
    }
}

TEST_F(TouchStickTest, TheLeftMouseButtonWorksItWhereThereIsNoTouchScreen)
{
    Script().MoveMouse({150, 200});
    Step();
    Script().PressMouseButton(0);
    Step();
    ExpectNear(BaseOnScreen(), {150, 200}, 0.01F);
    // Screen y grows upwards, so adding half a base width reads as +1.
    Script().MoveMouse({150, 200 + half});
    Step();
    ExpectNear(Reading(), {0, 1});
    // As with a finger, the button is released on the right half and must still let go of the
    // stick.
    Script().MoveMouse({900, 200});
    Step();
    Script().ReleaseMouseButton(0);
    Step();
    ExpectNear(Reading(), {0, 0});
    ExpectNear(BaseOnScreen(), home, 0.01F);
}

} // namespace
} // namespace Loomwork::Characters::Testing
