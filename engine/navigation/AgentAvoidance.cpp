#include "engine/navigation/AgentAvoidance.h"

#include <algorithm>
#include <cmath>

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
    std::sort(bodies.begin(), bodies.end(), [](const Body& a, const Body& b) { return a.id < b.id; });
}

float AgentAvoidance::Penalty(const Vector3& candidate, const Vector3& preferred, const Vector3& right,
                              float maxSpeed) const
{
    float penalty = Vector3::Distance(candidate, preferred) / maxSpeed;
    const float side = FlatDot(candidate, right);
    if (side < 0.0F)
        penalty += LEFT_PENALTY * (-side / maxSpeed);

    float soonest = TIME_HORIZON;
    for (const Neighbour& n : neighbours)
    {
        // How fast self closes on the neighbour with this candidate.
        const float wx = n.share * candidate.x - n.baseX;
        const float wz = n.share * candidate.z - n.baseZ;
        const float b = n.x * wx + n.z * wz;
        if (b <= 0.0F)
            continue; // drawing apart (or keeping the distance)
        if (n.gap <= 0.0F)
        {
            // Already too close: anything that brings them closer is as bad as it gets.
            soonest = 0.0F;
            break;
        }
        const float disc = b * b - (wx * wx + wz * wz) * n.gap;
        if (disc <= 0.0F)
            continue;                                  // passes by
        const float t = n.gap / (b + std::sqrt(disc)); // the smaller root, written to stay accurate
        soonest = std::min(soonest, t);
    }
    return penalty + COLLISION_WEIGHT * (TIME_HORIZON - soonest) / TIME_HORIZON;
}

Vector3 AgentAvoidance::Choose(const Body& self, const Vector3& preferred, float maxSpeed,
                               ObstacleAvoidanceType quality) const
{
    const Pattern pattern = PatternFor(quality);
    const Vector3 flat{preferred.x, 0.0F, preferred.z};
    if (pattern.rings == 0 || maxSpeed <= 0.0F || flat.SqrMagnitude() < 1e-8F)
        return preferred;

    near.clear();
    const float ownReach = self.radius + CLEARANCE + maxSpeed * TIME_HORIZON;
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        const Body& other = bodies[i];
        const float dx = other.position.x - self.position.x;
        const float dz = other.position.z - self.position.z;
        // Only those that can come within reach over the horizon.
        const float range = ownReach + other.radius + other.speed * TIME_HORIZON;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= range * range || other.id == self.id)
            continue;
        if (std::fabs(other.position.y - self.position.y) > 0.5F * (self.height + other.height))
            continue;
        near.emplace_back(d2, i);
    }
    if (near.empty())
        return preferred;
    if (near.size() > MAX_NEIGHBOURS)
    {
        // Nearest first; equal distances by instance id (the index follows it).
        std::partial_sort(near.begin(), near.begin() + MAX_NEIGHBOURS, near.end());
        near.resize(MAX_NEIGHBOURS);
    }

    neighbours.clear();
    for (const auto& [distance, index] : near)
    {
        const Body& other = bodies[index];
        Neighbour n;
        n.x = other.position.x - self.position.x;
        n.z = other.position.z - self.position.z;
        // Between two that both avoid, each takes half of the turn: the closing velocity is
        // then 2 * candidate - own velocity - other's velocity.
        n.share = other.reciprocal ? 2.0F : 1.0F;
        n.baseX = other.reciprocal ? self.velocity.x + other.velocity.x : other.velocity.x;
        n.baseZ = other.reciprocal ? self.velocity.z + other.velocity.z : other.velocity.z;
        const float reach = self.radius + other.radius + CLEARANCE;
        n.gap = distance - reach * reach;
        neighbours.push_back(n);
    }

    const Vector3 forward = flat.Normalized();
    const Vector3 right{forward.z, 0.0F, -forward.x};
    Vector3 best = flat;
    float bestPenalty = Penalty(flat, flat, right, maxSpeed);
    auto consider = [&](const Vector3& candidate)
    {
        const float penalty = Penalty(candidate, flat, right, maxSpeed);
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
