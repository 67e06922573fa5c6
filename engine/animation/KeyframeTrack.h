#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// How values between two keys are found, as glTF defines it: the earlier key's value (Step), a
// straight line (Linear; rotations on the great circle, the short way round) or a cubic Hermite
// spline through the keys with their in- and out-tangents (CubicSpline).
enum class KeyInterpolation : std::uint8_t
{
    Step = 0,
    Linear = 1,
    CubicSpline = 2
};

// The keys of one animated value of 1, 3, 4 or (blend shape weights) any count of numbers at increasing times
// (seconds). `values` holds the numbers of each key one after the other; with CubicSpline every key holds
// three groups: in-tangent, value, out-tangent. Before the first key the first value holds, after the last
// the last value. Tangents are per second, so they are scaled by the time between keys.
struct KeyframeTrack
{
    KeyInterpolation interpolation = KeyInterpolation::Linear;
    std::vector<float> times;
    std::vector<float> values;

    bool IsEmpty() const { return times.empty(); }
    std::size_t KeyCount() const { return times.size(); }
    float LastTime() const { return times.empty() ? 0.0F : times.back(); }

    // What is wrong with the keys of a value of `components` numbers (empty when nothing):
    // values that do not match the keys, times that go back, numbers that are not finite.
    std::string Check(int components) const;

    // Finds the evenly spaced keys of baked clips so that sampling needs no search. Sampling
    // works without it; call again after changing the keys.
    void Prepare();

    float SampleFloat(float time) const;
    Vector3 SampleVector3(float time) const;
    // Linear keys interpolate along the shorter arc; the result is always of unit length.
    Quaternion SampleRotation(float time) const;

    // The segment holding `time`: key index and the fraction towards the next key; false when
    // time lies outside the keys (index is then the first or last key). Tracks with the same key
    // times share one look-up and sample with the *At forms.
    bool Locate(float time, std::size_t& index, float& fraction) const;
    Vector3 SampleVector3At(std::size_t index, float fraction, bool between) const;
    // Not renormalized when the keys are close: callers that blend normalize the sum once.
    Quaternion SampleRotationAt(std::size_t index, float fraction, bool between) const;
    float SampleFloatAt(std::size_t index, float fraction, bool between) const;
    // A value of `components` numbers into `out` (blend shape weights: one number per shape).
    void SampleComponents(std::size_t index, float fraction, bool between, int components, float* out) const;

    // Key builders for code and tests.
    void AddKey(float time, float value);
    void AddKey(float time, const Vector3& value);
    void AddKey(float time, const Quaternion& value);

    static void Reflect(TypeBuilder<KeyframeTrack>& type);

private:
    float firstTime = 0.0F;
    float inverseStep = 0.0F; // 0: keys not evenly spaced
};

} // namespace Engine
