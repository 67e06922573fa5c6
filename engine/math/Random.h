#pragma once

#include <cstdint>

#include "engine/math/RandomStream.h"

namespace Engine
{

// The random source for game code: the stream of the world running on the calling thread (a
// thread without a world has a stream of its own). A C++ class cannot have a static and a member
// function with the same signature, so the instance form is RandomStream (also reachable as
// Random::Stream). Every world starts its stream from its settings' seed, so a run is
// reproducible and worlds on different threads never share draws.
class Random
{
public:
    using Stream = RandomStream;

    // The seed a fresh process starts from (runs are reproducible until someone re-seeds).
    static constexpr uint64_t DEFAULT_SEED = 0x5EED0F0A11ULL;

    static void Seed(uint64_t seed) { Global().Seed(seed); }
    // Re-seeds the current stream with DEFAULT_SEED.
    static void Reset() { Global().Seed(DEFAULT_SEED); }
    // Re-seeds from the operating system's entropy, for players who want varied runs.
    static void Randomize();

    // Uniform integer in [min, max); min when max <= min.
    static int Range(int min, int max) { return Global().Range(min, max); }
    // Uniform float between the two bounds, given in either order; both bounds can come out.
    static float Range(float a, float b) { return Global().Range(a, b); }
    // Uniform float in [0, 1], both ends included.
    static float Value() { return Global().Value(); }
    static Vector3 InsideUnitSphere() { return Global().InsideUnitSphere(); }
    static Vector2 InsideUnitCircle() { return Global().InsideUnitCircle(); }
    static Vector3 OnUnitSphere() { return Global().OnUnitSphere(); }
    static Quaternion Rotation() { return Global().Rotation(); }

    // The current stream (of the world running on this thread).
    static RandomStream& Global();
};

} // namespace Engine
