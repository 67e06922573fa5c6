#include "engine/navigation/AgentAvoidance.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "engine/navigation/NavMeshAgent.h"

namespace Engine
{

namespace
{

constexpr float TWO_PI = 6.28318531F;
constexpr float COLLISION_WEIGHT = 2.5F;
// Of two mirror-image ways round, the one to the right: two agents meeting head-on then both
// turn the same way as seen by each, and so pass instead of mirroring each other.
constexpr float LEFT_PENALTY = 0.05F;

struct Pattern
{
    int rings;
    int directions;
};

Pattern PatternFor(ObstacleAvoidanceType quality)
{
    switch (quality)
    {
    case ObstacleAvoidanceType::NoObstacleAvoidance:
        return {0, 0};
    case ObstacleAvoidanceType::LowQualityObstacleAvoidance:
        return {1, 8};
    case ObstacleAvoidanceType::MedQualityObstacleAvoidance:
        return {2, 8};
    case ObstacleAvoidanceType::GoodQualityObstacleAvoidance:
        return {2, 12};
    case ObstacleAvoidanceType::HighQualityObstacleAvoidance:
        return {3, 16};
    }
    return {3, 16}; // numbers beyond the known levels avoid as well as the best
}

float FlatDot(const Vector3& a, const Vector3& b)
{
    return a.x * b.x + a.z * b.z;
}

constexpr int MAX_DIRECTIONS = 16;

// The cosines and sines of one ring's sample directions, worked out once: every other ring is
// turned by half a step, so that the rings fill the gaps of each other.
struct RingDirections
{
    float cos[MAX_DIRECTIONS];
    float sin[MAX_DIRECTIONS];
};

const RingDirections& DirectionsOf(int directions, bool halfStep)
{
    auto make = [](int count, float offset)
    {
        RingDirections ring{};
        for (int k = 0; k < count; ++k)
        {
            const float angle = (static_cast<float>(k) + offset) * TWO_PI / static_cast<float>(count);
            ring.cos[k] = std::cos(angle);
            ring.sin[k] = std::sin(angle);
        }
        return ring;
    };
    // The direction counts of the quality levels.
    static const RingDirections table[3][2] = {
        {make(8, 0.0F), make(8, 0.5F)}, {make(12, 0.0F), make(12, 0.5F)}, {make(16, 0.0F), make(16, 0.5F)}};
    const int row = directions == 8 ? 0 : directions == 12 ? 1 : 2;
    return table[row][halfStep ? 1 : 0];
}

} // namespace

int AgentAvoidance::SampleCount(ObstacleAvoidanceType quality)
{
    const Pattern pattern = PatternFor(quality);
    // The preferred velocity and standing still are always tried as well.
    return pattern.rings == 0 ? 0 : 2 + pattern.rings * pattern.directions;
}

void AgentAvoidance::Gather(const std::vector<NavMeshAgent*>& agents)
{
    bodies.clear();
    bodies.reserve(agents.size());
    for (const NavMeshAgent* agent : agents)
    {
        if (!agent->IsOnNavMesh())
            continue;
        Body body;
        body.id = agent->GetInstanceId();
        body.position = agent->GetNextPosition();
        body.velocity = agent->GetVelocity();
        body.speed = body.velocity.Magnitude();
        body.radius = std::max(0.0F, agent->radius);
        body.height = std::max(0.0F, agent->height);
        body.reciprocal = agent->obstacleAvoidanceType != ObstacleAvoidanceType::NoObstacleAvoidance &&
                          agent->HasPath() && !agent->isStopped;
        bodies.push_back(body);
    }
    Index();
}

void AgentAvoidance::Gather(std::vector<Body> picture)
{
    bodies = std::move(picture);
    Index();
}

void AgentAvoidance::Clear()
{
    bodies.clear();
    places.clear();
    placesUsable = false;
}

void AgentAvoidance::Index()
{
    std::sort(bodies.begin(), bodies.end(), [](const Body& a, const Body& b) { return a.id < b.id; });
    places.clear();
    places.reserve(bodies.size());
    largestRadius = 0.0F;
    largestSpeed = 0.0F;
    placesUsable = bodies.size() <= std::numeric_limits<std::uint32_t>::max();
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        const Body& body = bodies[i];
        placesUsable = placesUsable && std::isfinite(body.position.x) && std::isfinite(body.position.z) &&
                       std::isfinite(body.radius) && std::isfinite(body.speed) && body.radius >= 0.0F &&
                       body.speed >= 0.0F;
        largestRadius = std::max(largestRadius, body.radius);
        largestSpeed = std::max(largestSpeed, body.speed);
        places.push_back({body.position.x, body.position.z, i});
    }
    keys.resize(bodies.size());
    if (!placesUsable)
    {
        places.clear();
        return;
    }
    std::sort(places.begin(), places.end(),
              [](const Place& a, const Place& b) { return a.x < b.x || (a.x == b.x && a.index < b.index); });
}

void AgentAvoidance::FindNear(const Body& self, float ownReach) const
{
    near.clear();
    // Whether `other` can come within reach over the horizon; `d2` is its squared distance.
    auto reaches = [&](const Body& other, float& d2)
    {
        const float dx = other.position.x - self.position.x;
        const float dz = other.position.z - self.position.z;
        const float range = ownReach + other.radius + other.speed * TIME_HORIZON;
        d2 = dx * dx + dz * dz;
        // (A NaN in a comparison lets the body in.)
        return !(d2 >= range * range) & (other.id != self.id) &
               !(std::fabs(other.position.y - self.position.y) > 0.5F * (self.height + other.height));
    };
    // No body's range is longer than this: it is the same sum over numbers at least as large, and
    // rounding keeps that order. So a body this far away along x or z, whose squared distance is
    // then at least the square of its range, is out of reach.
    const float widest = ownReach + largestRadius + largestSpeed * TIME_HORIZON;
    if (!placesUsable || !(ownReach >= 0.0F) || !std::isfinite(widest) || !std::isfinite(self.position.x) ||
        !std::isfinite(self.position.z))
    {
        for (std::size_t i = 0; i < bodies.size(); ++i)
        {
            float d2 = 0.0F;
            if (reaches(bodies[i], d2))
                near.emplace_back(d2, i);
        }
        if (near.size() > MAX_NEIGHBOURS)
        {
            // Nearest first; equal distances by instance id (the index follows it).
            std::partial_sort(near.begin(), near.begin() + MAX_NEIGHBOURS, near.end());
            near.resize(MAX_NEIGHBOURS);
        }
        return;
    }

    // Here every squared distance is finite and not negative, so its bits order as the numbers
    // do, and the key (distance above, index below) orders as the (distance, index) pair.
    std::size_t found = 0; // keys has room for every body
    const float x = self.position.x;
    const float z = self.position.z;
    // The distance along x grows with the place's x, so those out of reach on the low side come
    // first and those on the high side last.
    auto place = std::partition_point(places.begin(), places.end(),
                                      [&](const Place& p) { return p.x - x <= -widest; });
    for (; place != places.end() && place->x - x < widest; ++place)
    {
        // Every one in the window is written, and counted only when it is near: no guessing
        // which way a test goes.
        float d2 = 0.0F;
        const bool inReach = reaches(bodies[place->index], d2) & (std::fabs(place->z - z) < widest);
        keys[found] = (static_cast<std::uint64_t>(std::bit_cast<std::uint32_t>(d2)) << 32) | place->index;
        found += inReach ? 1U : 0U;
    }
    auto sortFrom = [&](std::size_t first, std::size_t last, auto before)
    {
        for (std::size_t i = first + 1; i < last; ++i)
        {
            const std::uint64_t key = keys[i];
            std::size_t j = i;
            for (; j > first && before(key, keys[j - 1]); --j)
                keys[j] = keys[j - 1];
            keys[j] = key;
        }
    };
    if (found <= MAX_NEIGHBOURS)
    {
        // In the order of bodies, as a look at every one in turn finds them.
        sortFrom(0, found,
                 [](std::uint64_t a, std::uint64_t b)
                 { return static_cast<std::uint32_t>(a) < static_cast<std::uint32_t>(b); });
    }
    else
    {
        // The nearest, nearest first: what sorting them all by (distance, index) puts in front.
        sortFrom(0, MAX_NEIGHBOURS, [](std::uint64_t a, std::uint64_t b) { return a < b; });
        for (std::size_t i = MAX_NEIGHBOURS; i < found; ++i)
        {
            const std::uint64_t key = keys[i];
            if (key >= keys[MAX_NEIGHBOURS - 1])
                continue;
            std::size_t j = MAX_NEIGHBOURS - 1;
            for (; j > 0 && key < keys[j - 1]; --j)
                keys[j] = keys[j - 1];
            keys[j] = key;
        }
        found = MAX_NEIGHBOURS;
    }
    for (std::size_t i = 0; i < found; ++i)
        near.emplace_back(std::bit_cast<float>(static_cast<std::uint32_t>(keys[i] >> 32)),
                          static_cast<std::size_t>(static_cast<std::uint32_t>(keys[i])));
}

float AgentAvoidance::Penalty(const Vector3& candidate, const Vector3& preferred, const Vector3& right,
                              float maxSpeed, float bound) const
{
    float penalty = Vector3::Distance(candidate, preferred) / maxSpeed;
    const float side = FlatDot(candidate, right);
    if (side < 0.0F)
        penalty += LEFT_PENALTY * (-side / maxSpeed);
    // The part for coming too close is never negative, and adding it never lowers the sum.
    if (!(penalty < bound))
        return penalty;

    // The soonest meeting: none (TIME_HORIZON) unless a neighbour comes closer. Per neighbour,
    // with w the closing velocity and b how fast it closes in along the line between them:
    // drawing apart (b <= 0) or passing by (no root) never meets; already touching while closing in
    // meets at once; otherwise at the smaller root, written to stay accurate.
    float soonest = TIME_HORIZON;
#if defined(__SSE2__)
    // Four at a time, each with the same operations as one by one; the smallest of them does not
    // depend on the order taken.
    const __m128 cx = _mm_set1_ps(candidate.x);
    const __m128 cz = _mm_set1_ps(candidate.z);
    const __m128 zero = _mm_setzero_ps();
    const __m128 never = _mm_set1_ps(std::numeric_limits<float>::infinity());
    __m128 soonestOfFour = _mm_set1_ps(TIME_HORIZON);
    for (std::size_t i = 0; i < neighbours.count; i += 4)
    {
        const __m128 x = _mm_load_ps(neighbours.x + i);
        const __m128 z = _mm_load_ps(neighbours.z + i);
        const __m128 share = _mm_load_ps(neighbours.share + i);
        const __m128 gap = _mm_load_ps(neighbours.gap + i);
        const __m128 wx = _mm_sub_ps(_mm_mul_ps(share, cx), _mm_load_ps(neighbours.baseX + i));
        const __m128 wz = _mm_sub_ps(_mm_mul_ps(share, cz), _mm_load_ps(neighbours.baseZ + i));
        const __m128 b = _mm_add_ps(_mm_mul_ps(x, wx), _mm_mul_ps(z, wz));
        const __m128 disc =
            _mm_sub_ps(_mm_mul_ps(b, b), _mm_mul_ps(_mm_add_ps(_mm_mul_ps(wx, wx), _mm_mul_ps(wz, wz)), gap));
        const __m128 t = _mm_div_ps(gap, _mm_add_ps(b, _mm_sqrt_ps(disc)));
        const __m128 apart = _mm_cmple_ps(b, zero);
        const __m128 touching = _mm_cmple_ps(gap, zero);
        const __m128 passes = _mm_cmple_ps(disc, zero);
        __m128 meets = _mm_or_ps(_mm_and_ps(passes, never), _mm_andnot_ps(passes, t));
        meets = _mm_andnot_ps(touching, meets);
        meets = _mm_or_ps(_mm_and_ps(apart, never), _mm_andnot_ps(apart, meets));
        // The first operand when it is smaller, else the second: a NaN never wins.
        soonestOfFour = _mm_min_ps(meets, soonestOfFour);
    }
    soonestOfFour =
        _mm_min_ps(soonestOfFour, _mm_shuffle_ps(soonestOfFour, soonestOfFour, _MM_SHUFFLE(2, 3, 0, 1)));
    soonestOfFour =
        _mm_min_ps(soonestOfFour, _mm_shuffle_ps(soonestOfFour, soonestOfFour, _MM_SHUFFLE(1, 0, 3, 2)));
    soonest = _mm_cvtss_f32(soonestOfFour);
#else
    for (std::size_t i = 0; i < neighbours.count; ++i)
    {
        const float wx = neighbours.share[i] * candidate.x - neighbours.baseX[i];
        const float wz = neighbours.share[i] * candidate.z - neighbours.baseZ[i];
        const float b = neighbours.x[i] * wx + neighbours.z[i] * wz;
        if (b <= 0.0F)
            continue;
        const float gap = neighbours.gap[i];
        if (gap <= 0.0F)
        {
            soonest = 0.0F;
            break;
        }
        const float disc = b * b - (wx * wx + wz * wz) * gap;
        if (disc <= 0.0F)
            continue;
        const float t = gap / (b + std::sqrt(disc));
        if (t < soonest)
        {
            soonest = t;
            // Any sooner meeting still to come only adds to this.
            const float sofar = penalty + COLLISION_WEIGHT * (TIME_HORIZON - soonest) / TIME_HORIZON;
            if (!(sofar < bound))
                return sofar;
        }
    }
#endif
    return penalty + COLLISION_WEIGHT * (TIME_HORIZON - soonest) / TIME_HORIZON;
}

Vector3 AgentAvoidance::Choose(const Body& self, const Vector3& preferred, float maxSpeed,
                               ObstacleAvoidanceType quality) const
{
    const Pattern pattern = PatternFor(quality);
    const Vector3 flat{preferred.x, 0.0F, preferred.z};
    if (pattern.rings == 0 || maxSpeed <= 0.0F || flat.SqrMagnitude() < 1e-8F)
        return preferred;

    FindNear(self, self.radius + CLEARANCE + maxSpeed * TIME_HORIZON);
    if (near.empty())
        return preferred;

    std::size_t count = 0;
    for (const auto& [distance, index] : near)
    {
        const Body& other = bodies[index];
        neighbours.x[count] = other.position.x - self.position.x;
        neighbours.z[count] = other.position.z - self.position.z;
        // Between two that both avoid, each takes half of the turn: the closing velocity is
        // then 2 * candidate - own velocity - other's velocity.
        neighbours.share[count] = other.reciprocal ? 2.0F : 1.0F;
        neighbours.baseX[count] = other.reciprocal ? self.velocity.x + other.velocity.x : other.velocity.x;
        neighbours.baseZ[count] = other.reciprocal ? self.velocity.z + other.velocity.z : other.velocity.z;
        const float reach = self.radius + other.radius + CLEARANCE;
        neighbours.gap[count] = distance - reach * reach;
        ++count;
    }
    neighbours.count = count;
    // Standing on the agent itself, apart and still: never met.
    for (; count % 4 != 0; ++count)
    {
        neighbours.x[count] = 0.0F;
        neighbours.z[count] = 0.0F;
        neighbours.share[count] = 1.0F;
        neighbours.baseX[count] = 0.0F;
        neighbours.baseZ[count] = 0.0F;
        neighbours.gap[count] = 1.0F;
    }

    const Vector3 forward = flat.Normalized();
    const Vector3 right{forward.z, 0.0F, -forward.x};
    Vector3 best = flat;
    float bestPenalty = Penalty(flat, flat, right, maxSpeed, std::numeric_limits<float>::infinity());
    auto consider = [&](const Vector3& candidate)
    {
        // Only a penalty below the best one found so far counts, so it needs working out only
        // that far.
        const float penalty = Penalty(candidate, flat, right, maxSpeed, bestPenalty);
        if (penalty < bestPenalty)
        {
            bestPenalty = penalty;
            best = candidate;
        }
    };
    consider(Vector3::Zero());
    for (int ring = 1; ring <= pattern.rings; ++ring)
    {
        const float magnitude = maxSpeed * static_cast<float>(ring) / static_cast<float>(pattern.rings);
        const RingDirections& ringDirections = DirectionsOf(pattern.directions, ring % 2 == 0);
        for (int k = 0; k < pattern.directions; ++k)
            consider((forward * ringDirections.cos[k] + right * ringDirections.sin[k]) * magnitude);
    }
    return {best.x, preferred.y, best.z};
}

} // namespace Engine
