/*
 * Times small pieces of the engine's math and random code, one benchmark each. The loops carry
 * something from pass to pass, such as a shifted position, a growing angle or the state of a
 * random stream, so they do not repeat one fixed input. Results go through DoNotOptimize, which
 * keeps the compiler from dropping the work.
 */
#include <benchmark/benchmark.h>

#include "engine/math/Mathf.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Random.h"
#include "engine/math/RandomStream.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

// A transform's world matrix and its inverse: done for every dirty transform each frame.
void BM_TrsAndInverse(benchmark::State& state)
{
    Vector3 position{1, 2, 3};
    const Quaternion rotation = Quaternion::Euler(10, 20, 30);
    for (auto _ : state)
    {
        const Matrix4x4 m = Matrix4x4::TRS(position, rotation, {2, 2, 2});
        benchmark::DoNotOptimize(m.Inverse());
        position.x += 1e-3F;
    }
}
BENCHMARK(BM_TrsAndInverse);

void BM_RotateVector(benchmark::State& state)
{
    const Quaternion q = Quaternion::Euler(10, 20, 30);
    Vector3 v{1, 0, 0};
    for (auto _ : state)
    {
        // The result is the next input, so each rotation has to wait for the one before and cannot
        // overlap with it.
        v = q * v;
        benchmark::DoNotOptimize(v);
    }
}
BENCHMARK(BM_RotateVector);

void BM_EulerRoundTrip(benchmark::State& state)
{
    float yaw = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Quaternion::Euler(30, yaw, 15).EulerAngles());
        yaw += 0.1F;
    }
}
BENCHMARK(BM_EulerRoundTrip);

void BM_PerlinNoise(benchmark::State& state)
{
    float x = 0;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Mathf::PerlinNoise(x, 17.5F));
        x += 0.013F;
    }
}
BENCHMARK(BM_PerlinNoise);

void BM_RandomRange(benchmark::State& state)
{
    // Seed 1 is fixed, so runs draw the same sequence; the time covers two draws, one integer and
    // one float.
    RandomStream stream{1};
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(stream.Range(0, 1000));
        benchmark::DoNotOptimize(stream.Range(-1.0F, 1.0F));
    }
}
BENCHMARK(BM_RandomRange);

// The same draws through the free functions, which find the stream of the world running on the
// calling thread first.
void BM_RandomRangeOfCurrentWorld(benchmark::State& state)
{
    World world;
    for (auto _ : state)
    {
        benchmark::DoNotOptimize(Random::Range(0, 1000));
        benchmark::DoNotOptimize(Random::Range(-1.0F, 1.0F));
    }
}
BENCHMARK(BM_RandomRangeOfCurrentWorld);

void BM_SmoothDampVector(benchmark::State& state)
{
    Vector3 current{0, 0, 0};
    Vector3 velocity;
    float sign = 1;
    for (auto _ : state)
    {
        current = Vector3::SmoothDamp(current, Vector3{10, 0, 5} * sign, velocity, 0.3F, Mathf::Infinity,
                                      1.0F / 60);
        // On arrival the target flips from (10, 0, 5) to (-10, 0, -5), so the damping has a
        // distance to cover again.
        if (current == Vector3{10, 0, 5} * sign)
        {
            sign = -sign;
        }
        benchmark::DoNotOptimize(current);
    }
}
BENCHMARK(BM_SmoothDampVector);

} // namespace
