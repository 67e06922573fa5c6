#pragma once

#include <cstdint>

#include "engine/math/Random.h"
#include "engine/time/Clock.h"

namespace Engine
{

struct WorldSettings
{
    // Real seconds per frame when Step() is called without a delta (headless runs).
    float frameDelta = 1.0f / 60.0f;
    float fixedStep = Clock::DEFAULT_FIXED_STEP;
    int maxFixedStepsPerFrame = Clock::DEFAULT_MAX_FIXED_STEPS;
    bool headless = true;
    // The world's random stream starts from this seed.
    std::uint64_t randomSeed = Random::DEFAULT_SEED;
};

} // namespace Engine
