/*
 * Checks, prepares and samples a track of keys whose times and values lie in two parallel arrays.
 * Sampling goes in two steps: Locate turns a time into a key index and a fraction towards the next
 * key, then the Sample...At methods blend the values there. The split lets one located position
 * serve several samples. Prepare caches the key spacing that Locate uses, so it has to run again
 * after the times change.
 */
#include "engine/animation/KeyframeTrack.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

// Numbers per key for a value of `components` numbers.
std::size_t Stride(KeyInterpolation interpolation, int components)
{
    const auto count = static_cast<std::size_t>(components);
    return interpolation == KeyInterpolation::CubicSpline ? count * 3 : count;
}

} // namespace

// Returns an empty string when the track is sound, otherwise the first problem found. A track with
// no keys and no values passes.
std::string KeyframeTrack::Check(int components) const
{
    if (static_cast<int>(interpolation) > static_cast<int>(KeyInterpolation::CubicSpline))
        return "interpolation must be 0 (step), 1 (linear) or 2 (cubic spline)";
    // A cubic key holds three sets of numbers, so a Vector3 track needs 9 values per key instead
    // of 3.
    const std::size_t stride = Stride(interpolation, components);
    if (values.size() != times.size() * stride)
    {
        return "expected " + std::to_string(times.size() * stride) + " values (" + std::to_string(stride) +
               " per key) for " + std::to_string(times.size()) + " keys, found " +
               std::to_string(values.size());
    }
    for (std::size_t i = 0; i < times.size(); ++i)
    {
        if (!std::isfinite(times[i]) || times[i] < 0.0F)
            return "key time " + std::to_string(i) + " is not a finite time of 0 or more";
        // Equal times are refused as well, since Locate divides by the gap between neighbouring
        // keys.
        if (i > 0 && times[i] <= times[i - 1])
            return "key times must increase (key " + std::to_string(i) + ")";
    }
    for (float value : values)
    {
        if (!std::isfinite(value))
            return "values must be finite numbers";
    }
    return {};
}

// Detects evenly spaced keys so that Locate can compute the index instead of searching. Times 0,
// 0.5, 1 and 1.5 give a step of 0.5 and an inverseStep of 2; uneven tracks, or those under three
// keys, keep 0 and are searched.
void KeyframeTrack::Prepare()
{
    inverseStep = 0.0F;
    firstTime = times.empty() ? 0.0F : times.front();
    if (times.size() < 3)
        return;
    const float step = (times.back() - times.front()) / static_cast<float>(times.size() - 1);
    if (!(step > 0.0F))
        return;
    for (std::size_t i = 1; i < times.size(); ++i)
    {
        // Each gap may differ from the average by a thousandth of it, which absorbs float rounding
        // in the stored times.
        if (std::fabs(times[i] - times[i - 1] - step) > step * 1e-3F)
            return;
    }
    inverseStep = 1.0F / step;
}

// Returns true when the time lies between two keys; false means the key at index applies alone,
// which holds the first or last value outside the track. With no keys the index is 0 and names no
// key, so callers test for an empty track first.
bool KeyframeTrack::Locate(float time, std::size_t& index, float& fraction) const
{
    const std::size_t count = times.size();
    // Written as a negation so that a NaN time also takes the first key.
    if (count < 2 || !(time > times.front()))
    {
        index = 0;
        fraction = 0.0F;
        return false;
    }
    if (time >= times.back())
    {
        index = count - 1;
        fraction = 0.0F;
        return false;
    }
    std::size_t i;
    if (inverseStep > 0.0F)
    {
        const float guess = (time - firstTime) * inverseStep;
        // With keys at 0, 0.5, 1 and 1.5, time 1.2 gives a guess of 2.4, so key 2 and a fraction
        // of 0.4. The limit of count - 2 keeps a next key available.
        i = std::min(static_cast<std::size_t>(guess), count - 2);
        // Rounding can put the guess one key off.
        while (i > 0 && times[i] > time)
            --i;
        while (i + 2 < count && times[i + 1] <= time)
            ++i;
    }
    else
    {
        // upper_bound finds the first key later than the time, so the one before it starts the
        // interval. The early returns ensure that both exist.
        const auto upper = std::upper_bound(times.begin(), times.end(), time);
        i = static_cast<std::size_t>(upper - times.begin()) - 1;
    }
    index = i;
    fraction = (time - times[i]) / (times[i + 1] - times[i]);
    return true;
}

void KeyframeTrack::SampleComponents(std::size_t i, float u, bool between, int components, float* out) const
{
    const auto n = static_cast<std::size_t>(components);
    if (interpolation == KeyInterpolation::CubicSpline)
    {
        // Each cubic key stores its incoming tangent, then its value, then its outgoing tangent, n
        // numbers each. For a Vector3, key 2 starts at 18 and its value at 21.
        const float* key = values.data() + i * n * 3;
        if (!between)
        {
            std::copy(key + n, key + 2 * n, out);
            return;
        }
        const float* next = key + n * 3;
        const float d = times[i + 1] - times[i];
        const float u2 = u * u;
        const float u3 = u2 * u;
        // Hermite weights. The tangents are slopes per second, so theirs are scaled by the
        // interval d. At u = 0.5 both values weigh 0.5 and the tangents 0.125 d and -0.125 d.
        const float h00 = 2.0F * u3 - 3.0F * u2 + 1.0F;
        const float h10 = (u3 - 2.0F * u2 + u) * d;
        const float h01 = -2.0F * u3 + 3.0F * u2;
        const float h11 = (u3 - u2) * d;
        for (std::size_t c = 0; c < n; ++c)
            out[c] = h00 * key[n + c] + h10 * key[2 * n + c] + h01 * next[n + c] + h11 * next[c];
        return;
    }
    const float* key = values.data() + i * n;
    // Returning here when not between keys also keeps the last key from reading a next one past
    // the end of the array.
    if (!between || interpolation == KeyInterpolation::Step)
    {
        std::copy(key, key + n, out);
        return;
    }
    const float* next = key + n;
    for (std::size_t c = 0; c < n; ++c)
        out[c] = key[c] + (next[c] - key[c]) * u;
}

float KeyframeTrack::SampleFloatAt(std::size_t index, float fraction, bool between) const
{
    float value = 0.0F;
    SampleComponents(index, fraction, between, 1, &value);
    return value;
}

Vector3 KeyframeTrack::SampleVector3At(std::size_t index, float fraction, bool between) const
{
    float value[3];
    SampleComponents(index, fraction, between, 3, value);
    return {value[0], value[1], value[2]};
}

Quaternion KeyframeTrack::SampleRotationAt(std::size_t i, float u, bool between) const
{
    // Blending the four components of a cubic track does not keep unit length, hence the
    // normalization.
    if (interpolation != KeyInterpolation::Linear || !between)
    {
        float value[4];
        SampleComponents(i, u, between, 4, value);
        return Quaternion(value[0], value[1], value[2], value[3]).Normalized();
    }
    const float* key = values.data() + i * 4;
    const Quaternion a(key[0], key[1], key[2], key[3]);
    Quaternion b(key[4], key[5], key[6], key[7]);
    float cosine = Quaternion::Dot(a, b);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way round.
    if (cosine < 0.0F)
    {
        b = Quaternion(-b.x, -b.y, -b.z, -b.w);
        cosine = -cosine;
    }
    float wa = 1.0F - u;
    float wb = u;
    // Keys less than about 11° apart (every frame of a baked clip) are blended along the chord,
    // which strays from the great circle by under 0.01°, and skip the trigonometry.
    if (cosine < 0.995F)
    {
        // Here the angle is well away from zero, so dividing by its sine is sound. For keys 90°
        // apart it is 45°, and halfway each weight is about 0.541.
        const float angle = std::acos(std::min(cosine, 1.0F));
        const float inverseSine = 1.0F / std::sin(angle);
        wa = std::sin(wa * angle) * inverseSine;
        wb = std::sin(wb * angle) * inverseSine;
    }
    // A chord blend comes out slightly short, about 0.9987 at worst for unit keys, and is not
    // normalized here; SampleRotation does that.
    return Quaternion(a.x * wa + b.x * wb, a.y * wa + b.y * wb, a.z * wa + b.z * wb, a.w * wa + b.w * wb);
}

float KeyframeTrack::SampleFloat(float time) const
{
    if (times.empty())
        return 0.0F;
    std::size_t i = 0;
    float u = 0.0F;
    const bool between = Locate(time, i, u);
    return SampleFloatAt(i, u, between);
}

Vector3 KeyframeTrack::SampleVector3(float time) const
{
    if (times.empty())
        return Vector3::Zero();
    std::size_t i = 0;
    float u = 0.0F;
    const bool between = Locate(time, i, u);
    return SampleVector3At(i, u, between);
}

Quaternion KeyframeTrack::SampleRotation(float time) const
{
    if (times.empty())
        return Quaternion::Identity();
    std::size_t i = 0;
    float u = 0.0F;
    const bool between = Locate(time, i, u);
    return SampleRotationAt(i, u, between).Normalized();
}

// The AddKey overloads append one plain value per key, the layout of step and linear tracks. Keys
// have to be added in increasing time order, as nothing is sorted here.
void KeyframeTrack::AddKey(float time, float value)
{
    times.push_back(time);
    values.push_back(value);
}

void KeyframeTrack::AddKey(float time, const Vector3& value)
{
    times.push_back(time);
    values.insert(values.end(), {value.x, value.y, value.z});
}

void KeyframeTrack::AddKey(float time, const Quaternion& value)
{
    times.push_back(time);
    // The order x, y, z, w is the one SampleRotationAt reads back.
    values.insert(values.end(), {value.x, value.y, value.z, value.w});
}

void KeyframeTrack::Reflect(TypeBuilder<KeyframeTrack>& type)
{
    type.Name("Engine.KeyframeTrack")
        .Field("interpolation", &KeyframeTrack::interpolation)
        .Choices({"step", "linear", "cubic spline"})
        .Field("times", &KeyframeTrack::times)
        .Field("values", &KeyframeTrack::values);
}

} // namespace Engine
