/*
 * Computes easing curves by combining small shape functions at compile time. A shape maps progress
 * t to a fraction of the distance, InOut and OutIn join two half-size copies of a shape, and Ease
 * scales the fraction to the range from `from` to `to`. GetEase picks a public function by its
 * stored enum value, and each public function instantiates Ease with one shape. No state is kept,
 * so the same arguments give the same result whatever the order of calls.
 */
#include "loomwork/core/Easing.h"

#include <cmath>
#include <numbers>

namespace Loomwork::Core
{

namespace
{

constexpr float PI = std::numbers::pi_v<float>;
constexpr float HALF_PI = PI / 2.0f;
constexpr float TWO_PI = PI * 2.0f;

// Each family gives its In curve and its mirror Out(t) = 1 - In(1 - t), both written out so that
// neither pays the rounding of the other. They are only called for t strictly inside (0, 1).

struct QuadShape
{
    static float In(float t) { return t * t; }
    // This is 1 - (1 - t)² multiplied out. At t = 0.25 In gives 0.0625 and Out 0.4375.
    static float Out(float t) { return t * (2.0f - t); }
};

struct CubicShape
{
    static float In(float t) { return t * t * t; }
    static float Out(float t)
    {
        // u lies between -1 and 0, and an odd power keeps its sign, so the cube is added to 1: t =
        // 0.5 gives -0.125 + 1 = 0.875.
        const float u = t - 1.0f;
        return u * u * u + 1.0f;
    }
};

struct QuartShape
{
    static float In(float t) { return t * t * t * t; }
    static float Out(float t)
    {
        const float u = t - 1.0f;
        // An even power loses the sign of u, so here it is subtracted: t = 0.5 gives 1 - 0.0625 =
        // 0.9375.
        return 1.0f - u * u * u * u;
    }
};

struct QuintShape
{
    static float In(float t) { return t * t * t * t * t; }
    static float Out(float t)
    {
        const float u = t - 1.0f;
        // Odd power again, so added: t = 0.5 gives -0.03125 + 1 = 0.96875.
        return u * u * u * u * u + 1.0f;
    }
};

struct SineShape
{
    // A quarter of a cosine wave: at t = 0.5 In is about 0.293 and Out about 0.707.
    static float In(float t) { return 1.0f - std::cos(t * HALF_PI); }
    static float Out(float t) { return std::sin(t * HALF_PI); }
};

struct ExpoShape
{
    // At t = 0 this would be 2^-10, about 0.001, and Out falls short of 1 by the same amount; the
    // callers' end checks hide both gaps.
    static float In(float t) { return std::exp2(10.0f * (t - 1.0f)); }
    static float Out(float t) { return 1.0f - std::exp2(-10.0f * t); }
};

struct CircShape
{
    // A quarter circle of radius 1: In(0.6) = 1 - 0.8 = 0.2 and its mirror Out(0.4) = √0.64 = 0.8.
    // Outside 0 to 1 the root could get a negative argument.
    static float In(float t) { return 1.0f - std::sqrt(1.0f - t * t); }
    static float Out(float t) { return std::sqrt(t * (2.0f - t)); }
};

// Amplitude 1 with the phase shifted by a quarter period, so the curve leaves 0 and reaches 1
// without a jump.
struct ElasticShape
{
    static constexpr float PERIOD = Easing::ELASTIC_PERIOD;
    // A quarter of 0.3 is 0.075, which puts the sine at -1 when Out starts, so Out(0) = -1 + 1 =
    // 0.
    static constexpr float SHIFT = PERIOD / 4.0f;

    static float In(float t)
    {
        const float u = t - 1.0f;
        return -std::exp2(10.0f * u) * std::sin((u - SHIFT) * TWO_PI / PERIOD);
    }
    static float Out(float t)
    {
        // The result overshoots: at t = 0.15 the sine is 1 and the decay 2^-1.5, giving about
        // 1.354.
        return std::exp2(-10.0f * t) * std::sin((t - SHIFT) * TWO_PI / PERIOD) + 1.0f;
    }
};

struct BackShape
{
    static constexpr float S = Easing::BACK_OVERSHOOT;

    // Negative until t passes S / (S + 1), about 0.63, so the motion first backs away: t = 0.5
    // gives about -0.088, and Out(0.5) mirrors it at about 1.088.
    static float In(float t) { return t * t * ((S + 1.0f) * t - S); }
    static float Out(float t)
    {
        const float u = t - 1.0f;
        return u * u * ((S + 1.0f) * u + S) + 1.0f;
    }
};

// Four parabolic arcs, each touching 1 where it starts and ends; the later arcs are lower.
struct BounceShape
{
    static float Out(float t)
    {
        // K equals 2.75², so the first arc reaches exactly 1 at t = 1 / 2.75. Changing K or 2.75
        // alone would break the joins between arcs.
        constexpr float K = Easing::BOUNCE_FACTOR;
        if (t < 1.0f / 2.75f)
        {
            return K * t * t;
        }
        if (t < 2.0f / 2.75f)
        {
            // u is measured from the middle of the arc and spans ±0.5 / 2.75, so K * u * u runs
            // from 0.25 down to 0 and back; adding 0.75 makes both ends 1. The next two arcs do
            // the same with 0.0625 + 0.9375 and 0.015625 + 0.984375.
            const float u = t - 1.5f / 2.75f;
            return K * u * u + 0.75f;
        }
        if (t < 2.5f / 2.75f)
        {
            const float u = t - 2.25f / 2.75f;
            return K * u * u + 0.9375f;
        }
        const float u = t - 2.625f / 2.75f;
        return K * u * u + 0.984375f;
    }
    // Derived from Out instead of being written out: Out(0.5) = 0.765625, so In(0.5) = 0.234375.
    static float In(float t) { return 1.0f - Out(1.0f - t); }
};

// The halves meet their joins exactly, as the whole curves do at their ends: Expo and Elastic do
// not reach 0 and 1 on their own.
template <float (*Curve)(float)> float Exact(float t)
{
    if (t <= 0.0f)
    {
        return 0.0f;
    }
    if (t >= 1.0f)
    {
        return 1.0f;
    }
    return Curve(t);
}

// Each half stretches its part of t to 0..1 and halves the result. With QuadShape t = 0.25 gives
// In(0.5) / 2 = 0.125 and t = 0.75 gives 0.5 + Out(0.5) / 2 = 0.875. At t = 0.5 the second branch
// yields exactly 0.5.
template <class Shape> float InOut(float t)
{
    return t < 0.5f ? Exact<&Shape::In>(2.0f * t) * 0.5f : 0.5f + Exact<&Shape::Out>(2.0f * t - 1.0f) * 0.5f;
}

template <class Shape> float OutIn(float t)
{
    return t < 0.5f ? Exact<&Shape::Out>(2.0f * t) * 0.5f : 0.5f + Exact<&Shape::In>(2.0f * t - 1.0f) * 0.5f;
}

template <float (*Shape)(float)> float Ease(float from, float to, float t)
{
    if (t <= 0.0f)
    {
        return from;
    }
    if (t >= 1.0f)
    {
        // Returned directly because from + (to - from) can round to something other than `to`.
        return to;
    }
    // The fraction is not clamped, so Elastic and Back can leave the range. A `from` above `to`
    // also works, as the difference is then negative.
    return from + (to - from) * Shape(t);
}

float LinearShape(float t)
{
    return t;
}

} // namespace

// The switch has no default, so a new EaseType needs its own case here or it falls through to the
// final 0, which ignores `from` and `to`.
float Easing::GetEase(EaseType type, float from, float to, float t)
{
    switch (type)
    {
    case EaseType::Linear:
        return Linear(from, to, t);
    case EaseType::QuadIn:
        return QuadIn(from, to, t);
    case EaseType::QuadOut:
        return QuadOut(from, to, t);
    case EaseType::QuadInOut:
        return QuadInOut(from, to, t);
    case EaseType::QuadOutIn:
        return QuadOutIn(from, to, t);
    case EaseType::CubicIn:
        return CubicIn(from, to, t);
    case EaseType::CubicOut:
        return CubicOut(from, to, t);
    case EaseType::CubicInOut:
        return CubicInOut(from, to, t);
    case EaseType::CubicOutIn:
        return CubicOutIn(from, to, t);
    case EaseType::QuartIn:
        return QuartIn(from, to, t);
    case EaseType::QuartOut:
        return QuartOut(from, to, t);
    case EaseType::QuartInOut:
        return QuartInOut(from, to, t);
    case EaseType::QuartOutIn:
        return QuartOutIn(from, to, t);
    case EaseType::QuintIn:
        return QuintIn(from, to, t);
    case EaseType::QuintOut:
        return QuintOut(from, to, t);
    case EaseType::QuintInOut:
        return QuintInOut(from, to, t);
    case EaseType::QuintOutIn:
        return QuintOutIn(from, to, t);
    case EaseType::SineIn:
        return SineIn(from, to, t);
    case EaseType::SineOut:
        return SineOut(from, to, t);
    case EaseType::SineInOut:
        return SineInOut(from, to, t);
    case EaseType::SineOutIn:
        return SineOutIn(from, to, t);
    case EaseType::ExpoIn:
        return ExpoIn(from, to, t);
    case EaseType::ExpoOut:
        return ExpoOut(from, to, t);
    case EaseType::ExpoInOut:
        return ExpoInOut(from, to, t);
    case EaseType::ExpoOutIn:
        return ExpoOutIn(from, to, t);
    case EaseType::CircIn:
        return CircIn(from, to, t);
    case EaseType::CircOut:
        return CircOut(from, to, t);
    case EaseType::CircInOut:
        return CircInOut(from, to, t);
    case EaseType::CircOutIn:
        return CircOutIn(from, to, t);
    case EaseType::ElasticIn:
        return ElasticIn(from, to, t);
    case EaseType::ElasticOut:
        return ElasticOut(from, to, t);
    case EaseType::ElasticInOut:
        return ElasticInOut(from, to, t);
    case EaseType::ElasticOutIn:
        return ElasticOutIn(from, to, t);
    case EaseType::BackIn:
        return BackIn(from, to, t);
    case EaseType::BackOut:
        return BackOut(from, to, t);
    case EaseType::BackInOut:
        return BackInOut(from, to, t);
    case EaseType::BackOutIn:
        return BackOutIn(from, to, t);
    case EaseType::BounceIn:
        return BounceIn(from, to, t);
    case EaseType::BounceOut:
        return BounceOut(from, to, t);
    case EaseType::BounceInOut:
        return BounceInOut(from, to, t);
    case EaseType::BounceOutIn:
        return BounceOutIn(from, to, t);
    }
    return 0.0f;
}

float Easing::Linear(float from, float to, float t)
{
    // Even the straight line goes through Ease, so it gets the same exact end values as the
    // curves.
    return Ease<&LinearShape>(from, to, t);
}
float Easing::QuadIn(float from, float to, float t)
{
    return Ease<&QuadShape::In>(from, to, t);
}
float Easing::QuadOut(float from, float to, float t)
{
    return Ease<&QuadShape::Out>(from, to, t);
}
float Easing::QuadInOut(float from, float to, float t)
{
    // InOut<QuadShape> has the same signature as a plain shape, so Ease needs no special handling
    // for joined curves.
    return Ease<&InOut<QuadShape>>(from, to, t);
}
float Easing::QuadOutIn(float from, float to, float t)
{
    return Ease<&OutIn<QuadShape>>(from, to, t);
}
float Easing::CubicIn(float from, float to, float t)
{
    return Ease<&CubicShape::In>(from, to, t);
}
float Easing::CubicOut(float from, float to, float t)
{
    return Ease<&CubicShape::Out>(from, to, t);
}
float Easing::CubicInOut(float from, float to, float t)
{
    return Ease<&InOut<CubicShape>>(from, to, t);
}
float Easing::CubicOutIn(float from, float to, float t)
{
    return Ease<&OutIn<CubicShape>>(from, to, t);
}
float Easing::QuartIn(float from, float to, float t)
{
    return Ease<&QuartShape::In>(from, to, t);
}
float Easing::QuartOut(float from, float to, float t)
{
    return Ease<&QuartShape::Out>(from, to, t);
}
float Easing::QuartInOut(float from, float to, float t)
{
    return Ease<&InOut<QuartShape>>(from, to, t);
}
float Easing::QuartOutIn(float from, float to, float t)
{
    return Ease<&OutIn<QuartShape>>(from, to, t);
}
float Easing::QuintIn(float from, float to, float t)
{
    return Ease<&QuintShape::In>(from, to, t);
}
float Easing::QuintOut(float from, float to, float t)
{
    return Ease<&QuintShape::Out>(from, to, t);
}
float Easing::QuintInOut(float from, float to, float t)
{
    return Ease<&InOut<QuintShape>>(from, to, t);
}
float Easing::QuintOutIn(float from, float to, float t)
{
    return Ease<&OutIn<QuintShape>>(from, to, t);
}
float Easing::SineIn(float from, float to, float t)
{
    return Ease<&SineShape::In>(from, to, t);
}
float Easing::SineOut(float from, float to, float t)
{
    return Ease<&SineShape::Out>(from, to, t);
}
float Easing::SineInOut(float from, float to, float t)
{
    return Ease<&InOut<SineShape>>(from, to, t);
}
float Easing::SineOutIn(float from, float to, float t)
{
    return Ease<&OutIn<SineShape>>(from, to, t);
}
float Easing::ExpoIn(float from, float to, float t)
{
    return Ease<&ExpoShape::In>(from, to, t);
}
float Easing::ExpoOut(float from, float to, float t)
{
    return Ease<&ExpoShape::Out>(from, to, t);
}
float Easing::ExpoInOut(float from, float to, float t)
{
    return Ease<&InOut<ExpoShape>>(from, to, t);
}
// Exact matters at the join: without it, t = 0.5 from 0 to 100 would give about 50.05 instead of
// 50.
float Easing::ExpoOutIn(float from, float to, float t)
{
    return Ease<&OutIn<ExpoShape>>(from, to, t);
}
float Easing::CircIn(float from, float to, float t)
{
    return Ease<&CircShape::In>(from, to, t);
}
float Easing::CircOut(float from, float to, float t)
{
    return Ease<&CircShape::Out>(from, to, t);
}
float Easing::CircInOut(float from, float to, float t)
{
    return Ease<&InOut<CircShape>>(from, to, t);
}
float Easing::CircOutIn(float from, float to, float t)
{
    return Ease<&OutIn<CircShape>>(from, to, t);
}
float Easing::ElasticIn(float from, float to, float t)
{
    return Ease<&ElasticShape::In>(from, to, t);
}
// From 0 to 100 this peaks near 135 at t = 0.15, so callers must accept values beyond `to`.
float Easing::ElasticOut(float from, float to, float t)
{
    return Ease<&ElasticShape::Out>(from, to, t);
}
float Easing::ElasticInOut(float from, float to, float t)
{
    return Ease<&InOut<ElasticShape>>(from, to, t);
}
float Easing::ElasticOutIn(float from, float to, float t)
{
    return Ease<&OutIn<ElasticShape>>(from, to, t);
}
// From 0 to 100 this is about -8.8 at t = 0.5, below `from`.
float Easing::BackIn(float from, float to, float t)
{
    return Ease<&BackShape::In>(from, to, t);
}
float Easing::BackOut(float from, float to, float t)
{
    return Ease<&BackShape::Out>(from, to, t);
}
float Easing::BackInOut(float from, float to, float t)
{
    return Ease<&InOut<BackShape>>(from, to, t);
}
float Easing::BackOutIn(float from, float to, float t)
{
    return Ease<&OutIn<BackShape>>(from, to, t);
}
float Easing::BounceIn(float from, float to, float t)
{
    return Ease<&BounceShape::In>(from, to, t);
}
float Easing::BounceOut(float from, float to, float t)
{
    return Ease<&BounceShape::Out>(from, to, t);
}
float Easing::BounceInOut(float from, float to, float t)
{
    return Ease<&InOut<BounceShape>>(from, to, t);
}
// Bounces against the halfway value first: from 0 to 100, t = 0.25 gives 100 * 0.765625 / 2, about
// 38.3.
float Easing::BounceOutIn(float from, float to, float t)
{
    return Ease<&OutIn<BounceShape>>(from, to, t);
}

} // namespace Loomwork::Core
