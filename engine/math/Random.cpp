#include "engine/math/Random.h"

#include <random>

namespace Engine
{

RandomStream& Random::Global()
{
    static RandomStream stream{DEFAULT_SEED};
    return stream;
}

void Random::Randomize()
{
    std::random_device device;
    const uint64_t seed = (static_cast<uint64_t>(device()) << 32U) ^ device();
    Seed(seed);
}

} // namespace Engine
