#pragma once

#include <cstdint>

namespace Loomwork::Core
{

// The stored value of an easing choice; the numbers are part of the content format.
enum class EaseType : std::int32_t
{
    Linear = 0,
    QuadIn = 1,
    QuadOut = 2,
    QuadInOut = 3,
    QuadOutIn = 4,
    CubicIn = 5,
    CubicOut = 6,
    CubicInOut = 7,
    CubicOutIn = 8,
    QuartIn = 9,
    QuartOut = 10,
    QuartInOut = 11,
    QuartOutIn = 12,
    QuintIn = 13,
    QuintOut = 14,
    QuintInOut = 15,
    QuintOutIn = 16,
    SineIn = 17,
    SineOut = 18,
    SineInOut = 19,
    SineOutIn = 20,
    ExpoIn = 21,
    ExpoOut = 22,
    ExpoInOut = 23,
    ExpoOutIn = 24,
    CircIn = 25,
    CircOut = 26,
    CircInOut = 27,
    CircOutIn = 28,
    ElasticIn = 29,
    ElasticOut = 30,
    ElasticInOut = 31,
    ElasticOutIn = 32,
    BackIn = 33,
    BackOut = 34,
    BackInOut = 35,
    BackOutIn = 36,
    BounceIn = 37,
    BounceOut = 38,
    BounceInOut = 39,
    BounceOutIn = 40,
};

// Easing curves from `from` to `to` over t in [0, 1]. Every function returns exactly `from` for
// t <= 0 and exactly `to` for t >= 1, so a finished motion lands on its target without rounding
// error. Families: In is the plain curve, Out its mirror, InOut In then Out, OutIn Out then In,
// each half covering half of the distance.
class Easing
{
public:
    static constexpr float BACK_OVERSHOOT = 1.70158f;
    static constexpr float ELASTIC_PERIOD = 0.3f;
    static constexpr float BOUNCE_FACTOR = 7.5625f;

    // Any value outside the enumeration gives 0.
    static float GetEase(EaseType type, float from, float to, float t);

    static float Linear(float from, float to, float t);
    static float QuadIn(float from, float to, float t);
    static float QuadOut(float from, float to, float t);
    static float QuadInOut(float from, float to, float t);
    static float QuadOutIn(float from, float to, float t);
    static float CubicIn(float from, float to, float t);
    static float CubicOut(float from, float to, float t);
    static float CubicInOut(float from, float to, float t);
    static float CubicOutIn(float from, float to, float t);
    static float QuartIn(float from, float to, float t);
    static float QuartOut(float from, float to, float t);
    static float QuartInOut(float from, float to, float t);
    static float QuartOutIn(float from, float to, float t);
    static float QuintIn(float from, float to, float t);
    static float QuintOut(float from, float to, float t);
    static float QuintInOut(float from, float to, float t);
    static float QuintOutIn(float from, float to, float t);
    static float SineIn(float from, float to, float t);
    static float SineOut(float from, float to, float t);
    static float SineInOut(float from, float to, float t);
    static float SineOutIn(float from, float to, float t);
    static float ExpoIn(float from, float to, float t);
    static float ExpoOut(float from, float to, float t);
    static float ExpoInOut(float from, float to, float t);
    static float ExpoOutIn(float from, float to, float t);
    static float CircIn(float from, float to, float t);
    static float CircOut(float from, float to, float t);
    static float CircInOut(float from, float to, float t);
    static float CircOutIn(float from, float to, float t);
    static float ElasticIn(float from, float to, float t);
    static float ElasticOut(float from, float to, float t);
    static float ElasticInOut(float from, float to, float t);
    static float ElasticOutIn(float from, float to, float t);
    static float BackIn(float from, float to, float t);
    static float BackOut(float from, float to, float t);
    static float BackInOut(float from, float to, float t);
    static float BackOutIn(float from, float to, float t);
    static float BounceIn(float from, float to, float t);
    static float BounceOut(float from, float to, float t);
    static float BounceInOut(float from, float to, float t);
    static float BounceOutIn(float from, float to, float t);
};

} // namespace Loomwork::Core
