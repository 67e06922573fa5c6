/*
 * Builds simple curves and evaluates them: the two factories choose keys and tangents, and
 * Evaluate blends the two keys around a time with the cubic Hermite formula.
 */
#include "engine/reflection/AnimationCurve.h"

namespace Engine
{

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd)
{
    // Equal times would divide by zero in the slope, so a single key holds valueStart and valueEnd
    // is dropped.
    if (timeStart == timeEnd)
    {
        return AnimationCurve({Keyframe{timeStart, valueStart, 0.0f, 0.0f}});
    }
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe{timeStart, valueStart, 0.0f, slope}, Keyframe{timeEnd, valueEnd, slope, 0.0f}});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value)
{
    return AnimationCurve({Keyframe{timeStart, value, 0.0f, 0.0f}, Keyframe{timeEnd, value, 0.0f, 0.0f}});
}

float AnimationCurve::Evaluate(float time) const
{
    if (keys.empty())
    {
        return 0.0f;
    }
    if (time <= keys.front().time)
    {
        return keys.front().value;
    }
    if (time >= keys.back().time)
    {
        return keys.back().value;
    }
    // Times at or outside the ends have returned above, so with sorted keys the search stops at a
    // valid index.
    size_t next = 1;
    while (next < keys.size() && keys[next].time < time)
    {
        ++next;
    }
    const Keyframe& a = keys[next - 1];
    const Keyframe& b = keys[next];
    float span = b.time - a.time;
    if (span <= 0.0f)
    {
        return b.value;
    }
    // Tangents are slopes per unit of time, hence the factor `span`. Linear(0, 0, 2, 10) has slope
    // 5; at time 1, t is 0.5 and the result is 1.25 + 5 - 1.25 = 5.
    float t = (time - a.time) / span;
    float t2 = t * t;
    float t3 = t2 * t;
    float h00 = 2 * t3 - 3 * t2 + 1;
    float h10 = t3 - 2 * t2 + t;
    float h01 = -2 * t3 + 3 * t2;
    float h11 = t3 - t2;
    return h00 * a.value + h10 * span * a.outTangent + h01 * b.value + h11 * span * b.inTangent;
}

} // namespace Engine
