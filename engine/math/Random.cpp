/*
 * Looks up the current world's random stream and can re-seed it from random_device.
 */
#include "engine/math/Random.h"

#include <random>

#include "engine/services/WorldServices.h"

namespace Engine
{

namespace
{

struct CurrentStream
{
    RandomStream stream{Random::DEFAULT_SEED};
};

} // namespace

RandomStream& Random::Global()
{
    return WorldServices::Current().Get<CurrentStream>().stream;
}

void Random::Randomize()
{
    std::random_device device;
    // Two 32-bit draws fill the upper and lower halves.
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32U) ^ device();
    Seed(seed);
}

} // namespace Engine
