/*
 * Holds the avoidance to a plain reference: Gather takes a crowd once, then Choose is asked for
 * each chooser at four quality levels, and its velocity must equal the reference's bit for bit.
 * The reference walks all bodies, keeps the nearest within range and scores a fixed fan of
 * candidate velocities. One test feeds hand-made crowds that sit on edges such as ties, touching
 * bodies and NaN, the other random ones from a fixed seed. A change to the scoring, the candidate
 * order or the tie breaking has to be made on both sides.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <utility>
#include <vector>

#include "engine/navigation/AgentAvoidance.h"
#include "engine/navigation/NavMeshAgent.h"

namespace Engine::Testing
{
namespace
{

using Body = AgentAvoidance::Body;

// The choice worked out the plain way: every body looked at, every candidate's penalty in full.
// The avoidance finds neighbours through where bodies stand and stops a penalty once it cannot
// win; whatever it skips, it must choose the very same velocity as this, to the bit.
Vector3 ChooseLookingAtEverything(std::vector<Body> bodies, const Body& self, const Vector3& preferred,
                                  float maxSpeed, ObstacleAvoidanceType quality)
{
    constexpr float HORIZON = AgentAvoidance::TIME_HORIZON;
    constexpr float TWO_PI = 6.28318531F;
    // The start values serve the high level, which lands in default: 3 rings of 16 directions and
    // standing still make 49 candidates beside the preferred velocity. The low level has 1 * 8 + 1
    // = 9.
    int rings = 3;
    int directions = 16;
    switch (quality)
    {
    case ObstacleAvoidanceType::NoObstacleAvoidance:
        rings = 0;
        break;
    case ObstacleAvoidanceType::LowQualityObstacleAvoidance:
        rings = 1, directions = 8;
        break;
    case ObstacleAvoidanceType::MedQualityObstacleAvoidance:
        rings = 2, directions = 8;
        break;
    case ObstacleAvoidanceType::GoodQualityObstacleAvoidance:
        rings = 2, directions = 12;
        break;
    default:
        break;
    }
    // Choices are made in the ground plane. Below 1e-8 squared, a speed of 1e-4, there is no
    // direction to build forward from, so the preferred velocity goes back untouched.
    const Vector3 flat{preferred.x, 0.0F, preferred.z};
    if (rings == 0 || maxSpeed <= 0.0F || flat.SqrMagnitude() < 1e-8F)
        return preferred;
    // Sorted by id, so that an index into bodies ranks by id and equal distances are settled the
    // same way whatever order the bodies came in.
    std::sort(bodies.begin(), bodies.end(), [](const Body& a, const Body& b) { return a.id < b.id; });

    std::vector<std::pair<float, std::size_t>> near;
    const float ownReach = self.radius + AgentAvoidance::CLEARANCE + maxSpeed * HORIZON;
    for (std::size_t i = 0; i < bodies.size(); ++i)
    {
        const Body& other = bodies[i];
        const float dx = other.position.x - self.position.x;
        const float dz = other.position.z - self.position.z;
        // The furthest apart two bodies can be and still touch within the horizon: both radii, the
        // clearance, and what self covers at maxSpeed and the other at its present speed. A NaN
        // distance or range fails the >= below, so such a body stays in the list.
        const float range = ownReach + other.radius + other.speed * HORIZON;
        const float d2 = dx * dx + dz * dz;
        if (d2 >= range * range || other.id == self.id)
            continue;
        if (std::fabs(other.position.y - self.position.y) > 0.5F * (self.height + other.height))
            continue;
        near.emplace_back(d2, i);
    }
    if (near.empty())
        return preferred;
    if (near.size() > AgentAvoidance::MAX_NEIGHBOURS)
    {
        // Pairs compare by squared distance first and by index second, which is id order.
        std::partial_sort(near.begin(), near.begin() + AgentAvoidance::MAX_NEIGHBOURS, near.end());
        near.resize(AgentAvoidance::MAX_NEIGHBOURS);
    }

    const Vector3 forward = flat.Normalized();
    // Forward turned a quarter to the right: forward (0, 0, 1) gives right (1, 0, 0).
    const Vector3 right{forward.z, 0.0F, -forward.x};
    auto penalty = [&](const Vector3& candidate)
    {
        // The cost of straying from the preferred velocity, in units of top speed. A candidate
        // leaning left pays up to 0.05 more, so an even choice between the two sides goes to the
        // right.
        float sum = Vector3::Distance(candidate, flat) / maxSpeed;
        const float side = candidate.x * right.x + candidate.z * right.z;
        if (side < 0.0F)
            sum += 0.05F * (-side / maxSpeed);
        float soonest = HORIZON;
        for (const auto& [distance, index] : near)
        {
            const Body& other = bodies[index];
            const float x = other.position.x - self.position.x;
            const float z = other.position.z - self.position.z;
            // A reciprocal body is taken to do half the dodging: the relative velocity is 2 *
            // candidate - (own + other). With own and candidate (2, 0, 0) and other (-2, 0, 0)
            // that is 4 along x, the same as candidate - other, but changing the candidate by 1
            // then counts as 2.
            const float share = other.reciprocal ? 2.0F : 1.0F;
            const float baseX = other.reciprocal ? self.velocity.x + other.velocity.x : other.velocity.x;
            const float baseZ = other.reciprocal ? self.velocity.z + other.velocity.z : other.velocity.z;
            const float reach = self.radius + other.radius + AgentAvoidance::CLEARANCE;
            const float gap = distance - reach * reach;
            const float wx = share * candidate.x - baseX;
            const float wz = share * candidate.z - baseZ;
            const float b = x * wx + z * wz;
            // Not closing in, so no hit, even when the two overlap already; moving out of an
            // overlap costs nothing here.
            if (b <= 0.0F)
                continue;
            // Overlapping and still closing: the time to contact is zero, and no other body can
            // make it worse.
            if (gap <= 0.0F)
            {
                soonest = 0.0F;
                break;
            }
            // Contact is the smaller root of |w|^2 t^2 - 2 b t + gap = 0; disc <= 0 is a miss or a
            // graze. At 6 apart along x with reach 1 and w = 4: gap 35, b 24, disc 576 - 560 = 16,
            // so t = 35 / (24 + 4) = 1.25, which is 5 / 4.
            const float disc = b * b - (wx * wx + wz * wz) * gap;
            if (disc <= 0.0F)
                continue;
            // With a NaN in b or disc none of the tests above skips, but std::min keeps its first
            // argument when the second is NaN, so such a body has no say.
            soonest = std::min(soonest, gap / (b + std::sqrt(disc)));
        }
        // A hit at once adds 2.5, one at half the horizon 1.25, none at all 0.
        return sum + 2.5F * (HORIZON - soonest) / HORIZON;
    };
    // The preferred velocity goes first and a candidate must be strictly better, so ties stay with
    // the earlier one: the preferred, then standing still, then the inner rings.
    Vector3 best = flat;
    float bestPenalty = penalty(flat);
    std::vector<Vector3> candidates{Vector3::Zero()};
    for (int ring = 1; ring <= rings; ++ring)
    {
        const float magnitude = maxSpeed * static_cast<float>(ring) / static_cast<float>(rings);
        // Even rings are turned by half a step, so their directions fall between those of the odd
        // ones: with 8 directions ring 2 starts at 22.5 degrees.
        const float offset = ring % 2 == 0 ? 0.5F : 0.0F;
        for (int k = 0; k < directions; ++k)
        {
            const float angle = (static_cast<float>(k) + offset) * TWO_PI / static_cast<float>(directions);
            candidates.push_back((forward * std::cos(angle) + right * std::sin(angle)) * magnitude);
        }
    }
    for (const Vector3& candidate : candidates)
    {
        const float value = penalty(candidate);
        if (value < bestPenalty)
        {
            bestPenalty = value;
            best = candidate;
        }
    }
    return {best.x, preferred.y, best.z};
}

Body At(Object::InstanceId id, Vector3 position, Vector3 velocity = Vector3::Zero(), bool reciprocal = false,
        float radius = 0.45F, float height = 0.9F)
{
    Body body;
    body.id = id;
    body.position = position;
    body.velocity = velocity;
    body.speed = velocity.Magnitude();
    body.radius = radius;
    body.height = height;
    body.reciprocal = reciprocal;
    return body;
}

// Bit for bit, so that a sign or the last bit shows.
::testing::AssertionResult SameBits(const Vector3& expected, const Vector3& actual)
{
    if (std::bit_cast<std::uint32_t>(expected.x) == std::bit_cast<std::uint32_t>(actual.x) &&
        std::bit_cast<std::uint32_t>(expected.y) == std::bit_cast<std::uint32_t>(actual.y) &&
        std::bit_cast<std::uint32_t>(expected.z) == std::bit_cast<std::uint32_t>(actual.z))
    {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure()
           << "expected (" << expected.x << ", " << expected.y << ", " << expected.z << ") got (" << actual.x
           << ", " << actual.y << ", " << actual.z << ")";
}

const ObstacleAvoidanceType LEVELS[] = {
    ObstacleAvoidanceType::LowQualityObstacleAvoidance, ObstacleAvoidanceType::MedQualityObstacleAvoidance,
    ObstacleAvoidanceType::GoodQualityObstacleAvoidance, ObstacleAvoidanceType::HighQualityObstacleAvoidance};

// Every body of the crowd that avoids chooses, at every level, as the plain computation does.
void ExpectSameChoices(const std::vector<Body>& crowd, const std::vector<Body>& choosers,
                       const Vector3& preferredDirection, float maxSpeed)
{
    AgentAvoidance avoidance;
    avoidance.Gather(crowd);
    for (const Body& self : choosers)
    {
        for (const ObstacleAvoidanceType level : LEVELS)
        {
            SCOPED_TRACE("agent " + std::to_string(self.id) + " level " +
                         std::to_string(static_cast<int>(level)));
            // The 0.25 upwards must come through untouched, as only x and z are chosen.
            const Vector3 preferred = preferredDirection * maxSpeed + Vector3{0, 0.25F, 0};
            EXPECT_TRUE(SameBits(ChooseLookingAtEverything(crowd, self, preferred, maxSpeed, level),
                                 avoidance.Choose(self, preferred, maxSpeed, level)));
        }
    }
}

struct Crowd
{
    const char* name;
    std::vector<Body> bodies;
    Vector3 direction; // where each chooser wants to go
    float maxSpeed;
};

TEST(AgentAvoidanceTest, FindsTheSameNeighboursAndChoosesTheSameVelocityAsLookingAtEveryone)
{
    std::vector<Crowd> crowds;
    crowds.push_back({"alone", {At(1, {0, 0, 0}, {2, 0, 0}, true)}, {1, 0, 0}, 2.2F});
    crowds.push_back({"head-on pair",
                      {At(1, {-3, 0, 0}, {2, 0, 0}, true), At(2, {3, 0, 0}, {-2, 0, 0}, true)},
                      {1, 0, 0},
                      2.0F});
    crowds.push_back({"touching",
                      {At(1, {0, 0, 0}, {1, 0, 0}, true), At(2, {0.8F, 0, 0.1F}), At(3, {-0.5F, 0, 0.6F})},
                      {1, 0, 0},
                      1.6F});
    crowds.push_back(
        {"standing on the way", {At(4, {0, 0, -4}, {0, 0, 2}, true), At(9, {0, 0, 0})}, {0, 0, 1}, 2.0F});
    {
        // Fourteen at exactly the same squared distance (25) round the middle one, more than are
        // looked at: which ten count is settled by instance id alone.
        std::vector<Body> ring{At(100, {0, 0, 0}, {0, 0, 1.5F}, true)};
        const float points[][2] = {{3, 4},   {4, 3}, {-3, 4}, {-4, 3}, {3, -4}, {4, -3}, {-3, -4},
                                   {-4, -3}, {5, 0}, {-5, 0}, {0, 5},  {0, -5}, {3, 4},  {-4, -3}};
        // Ids fall as the bodies are added, 140 to 127, so the lowest ten are the last ten added,
        // and going by order of arrival would pick others.
        Object::InstanceId id = 140;
        for (const auto& p : points)
        {
            ring.push_back(At(id, {p[0], 0, p[1]}, {}, id % 3 == 0));
            --id;
        }
        crowds.push_back({"equal distances", ring, {0, 0, 1}, 1.5F});
    }
    {
        // A crowd packed round the chooser, many more in range than are looked at, a few just in
        // and just out of reach, one far along x but fast enough to come near.
        std::vector<Body> packed{At(50, {0, 0, 0}, {2.2F, 0, 0}, true)};
        Object::InstanceId id = 1;
        for (int i = -3; i <= 3; ++i)
        {
            for (int j = -3; j <= 3; ++j)
            {
                if (i != 0 || j != 0)
                    packed.push_back(
                        At(id++, {1.1F * i, 0, 1.3F * j}, {0.3F * j, 0, -0.2F * i}, (i + j) % 2 == 0));
            }
        }
        // The range for a standing body: at exactly reach it is out, as the test is d2 >= range
        // squared; one float nearer it is in.
        const float reach = 0.45F + AgentAvoidance::CLEARANCE + 2.2F * AgentAvoidance::TIME_HORIZON + 0.45F;
        packed.push_back(At(200, {reach, 0, 0}));
        packed.push_back(At(201, {std::nextafter(reach, 0.0F), 0, 0}));
        packed.push_back(At(202, {0, 0, -reach}));
        packed.push_back(At(203, {0, 0, std::nextafter(-reach, 0.0F)}));
        packed.push_back(At(204, {30, 0, 0.5F}, {-14, 0, 0}, true));
        packed.push_back(At(205, {-30, 0, 0.5F}, {-14, 0, 0}, true));
        crowds.push_back({"packed", packed, {1, 0, 0}, 2.2F});
    }
    // For agent 1 and body 2 the height limit is 0.5 * (0.9 + 0.9) = 0.9, so 1.2 up is passed
    // over; body 3, 0.85 down, counts.
    crowds.push_back({"other heights",
                      {At(1, {0, 0, 0}, {1, 0, 0}, true), At(2, {1.2F, 1.2F, 0}), At(3, {1.4F, -0.85F, 0.2F}),
                       At(4, {2.5F, 0.3F, -0.4F}, {-1, 0, 0}, true, 0.3F, 0.4F)},
                      {1, 0, 0},
                      1.6F});
    crowds.push_back(
        {"one at no height",
         {At(1, {0, 0, 0}, {1, 0, 0}, true), At(2, {1.2F, std::numeric_limits<float>::quiet_NaN(), 0.1F}),
          At(3, {2.5F, 0, -0.3F}, {-1, 0, 0}, true)},
         {1, 0, 0},
         1.6F});
    {
        // One whose velocity is not a number among others, at each place in turn among them.
        for (int slot = 0; slot < 6; ++slot)
        {
            // Seen from agent 1 the six stand ever further off, so slot is also the NaN body's
            // rank by distance.
            std::vector<Body> among{At(1, {0, 0, 0}, {1.5F, 0, 0}, true)};
            for (int i = 0; i < 6; ++i)
            {
                const Vector3 velocity = i == slot ? Vector3{std::numeric_limits<float>::quiet_NaN(), 0, 0}
                                                   : Vector3{-0.4F * static_cast<float>(i), 0, 0.2F};
                among.push_back(At(10 + i,
                                   {1.0F + 0.6F * static_cast<float>(i), 0, 0.3F * static_cast<float>(i - 3)},
                                   velocity, i % 2 == 0));
            }
            crowds.push_back({"one moving nowhere", among, {1, 0, 0}, 1.6F});
        }
    }
    crowds.push_back({"one not where it can be placed",
                      {At(1, {0, 0, 0}, {1, 0, 0}, true),
                       At(2, {std::numeric_limits<float>::quiet_NaN(), 0, 1}), At(3, {1.5F, 0, 0.2F})},
                      {1, 0, 0},
                      1.6F});
    for (const Crowd& crowd : crowds)
    {
        SCOPED_TRACE(crowd.name);
        std::vector<Body> choosers;
        for (const Body& body : crowd.bodies)
        {
            if (body.reciprocal)
                choosers.push_back(body);
        }
        // One standing among them that does not avoid chooses too.
        choosers.push_back(At(999, {0.2F, 0, -0.1F}, {}, false, 0.5F, 2.0F));
        ExpectSameChoices(crowd.bodies, choosers, crowd.direction.Normalized(), crowd.maxSpeed);
    }
}

TEST(AgentAvoidanceTest, RandomCrowdsChooseAsLookingAtEveryone)
{
    std::mt19937 random(20250103);
    std::uniform_real_distribution<float> unit(0.0F, 1.0F);
    for (int round = 0; round < 250; ++round)
    {
        SCOPED_TRACE("round " + std::to_string(round));
        // From sparse to packed: 2 to 120 bodies on a square from 4 m to 40 m across.
        const int count = 2 + static_cast<int>(unit(random) * 118.0F);
        const float side = 4.0F + unit(random) * 36.0F;
        std::vector<Body> crowd;
        // The ids below do not repeat for fewer than 1009 bodies, 1009 being prime: i = 0, 1, 2
        // give 1, 857, 704.
        for (int i = 0; i < count; ++i)
        {
            const bool moving = unit(random) < 0.6F;
            const Vector3 velocity =
                moving ? Vector3{unit(random) * 4.4F - 2.2F, 0, unit(random) * 4.4F - 2.2F} : Vector3::Zero();
            // Ids out of order, as bodies arrive in any order.
            const auto id = static_cast<Object::InstanceId>((i * 7919) % 1009 + 1);
            crowd.push_back(At(id,
                               {(unit(random) - 0.5F) * side, unit(random) < 0.1F ? 1.5F : 0.0F,
                                (unit(random) - 0.5F) * side},
                               velocity, moving && unit(random) < 0.8F, 0.3F + unit(random) * 0.3F));
        }
        std::vector<Body> choosers(crowd.begin(), crowd.begin() + std::min(count, 24));
        const float angle = unit(random) * 6.2831853F;
        ExpectSameChoices(crowd, choosers, {std::cos(angle), 0, std::sin(angle)}, 1.0F + unit(random) * 3.0F);
    }
}

} // namespace
} // namespace Engine::Testing
