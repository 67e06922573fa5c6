/*
 * Checks a one-entry memo: Get takes a callable and its arguments, and may hand back the former
 * result only when the arguments match the last ones bit by bit. The tests count how often the
 * callable runs and compare the answer with one worked out directly. The count shows whether a
 * result was kept, the comparison that it belongs to the arguments just asked for.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/LastResult.h"

namespace Engine
{
namespace
{

// Counts its calls, so a test sees whether a result was kept or worked out again.
struct CountedLook
{
    // Read after the two Get calls, so Get has to run this very object; a copy would count where
    // the test cannot see it.
    int calls = 0;
    Quaternion operator()(const Vector3& direction)
    {
        ++calls;
        return Quaternion::LookRotation(direction);
    }
};

TEST(LastResultTest, KeepsTheResultOnlyWhileTheArgumentsAreTheSameToTheBit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        Vector3 first;
        Vector3 second;
        bool kept;
    };
    // Bits and == part ways in the last two cases: -0.0F == 0.0F holds though the sign bit
    // differs, and NaN == NaN fails though the bits agree.
    const Case cases[] = {
        {"the same direction", {1.0F, 0.0F, 2.0F}, {1.0F, 0.0F, 2.0F}, true},
        {"the next float along x", {1.0F, 0.0F, 2.0F}, {std::nextafter(1.0F, 2.0F), 0.0F, 2.0F}, false},
        {"-0 for 0 (== calls them equal)", {1.0F, 0.0F, 2.0F}, {1.0F, -0.0F, 2.0F}, false},
        {"a NaN asked again (== never finds it equal)", {nan, 0.0F, 1.0F}, {nan, 0.0F, 1.0F}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LastResult<Quaternion, Vector3> memo;
        CountedLook look;
        memo.Get(look, c.first);
        const Quaternion second = memo.Get(look, c.second);
        EXPECT_EQ(look.calls, c.kept ? 1 : 2);
        // Kept or not, the answer is the one a call would give, bit for bit.
        EXPECT_TRUE(SameBits(second, Quaternion::LookRotation(c.second)) ||
                    (std::isnan(second.x) && std::isnan(Quaternion::LookRotation(c.second).x)));
    }
}

TEST(LastResultTest, AnyArgumentChangingWorksTheResultOutAgain)
{
    LastResult<Quaternion, Quaternion, Quaternion, float> turn;
    int calls = 0;
    auto rotateTowards = [&calls](const Quaternion& from, const Quaternion& to, float degrees)
    {
        ++calls;
        return Quaternion::RotateTowards(from, to, degrees);
    };
    const Quaternion from = Quaternion::Euler(0.0F, 10.0F, 0.0F);
    const Quaternion to = Quaternion::Euler(0.0F, 90.0F, 0.0F);
    turn.Get(rotateTowards, from, to, 4.0F);
    turn.Get(rotateTowards, from, to, 4.0F);
    EXPECT_EQ(calls, 1);

    const Quaternion further = turn.Get(rotateTowards, from, to, 5.0F); // only the last argument
    EXPECT_EQ(calls, 2);
    EXPECT_TRUE(SameBits(further, Quaternion::RotateTowards(from, to, 5.0F)));

    // Both values were seen before, but in each other's place.
    const Quaternion elsewhere = turn.Get(rotateTowards, to, from, 5.0F); // the first two swapped
    EXPECT_EQ(calls, 3);
    EXPECT_TRUE(SameBits(elsewhere, Quaternion::RotateTowards(to, from, 5.0F)));
}

} // namespace
} // namespace Engine
