#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/scene/Object.h"

namespace Engine
{

class NavMeshAgent;
enum class ObstacleAvoidanceType : int;

// Local avoidance between the agents of one world. Once per frame it takes a picture of every
// agent (position, velocity, size, whether it avoids too); an agent then picks, from velocities
// sampled around the one its path asks for, the one that stays nearest to it while keeping
// clear of the others over the next TIME_HORIZON seconds. Two agents that both avoid each take
// half of the turn; anyone else (standing, arrived, not avoiding) is an obstacle to go around.
// Everything is read from the picture, ordered by instance id, so the outcome depends neither
// on the order the agents are steered in nor on how they are stored.
class AgentAvoidance
{
public:
    struct Body
    {
        Object::InstanceId id = 0;
        Vector3 position;
        Vector3 velocity;
        float speed = 0.0F; // of velocity
        float radius = 0.0F;
        float height = 0.0F;
        bool reciprocal = false; // avoids as well and is on its way
    };

    static constexpr float TIME_HORIZON = 2.0F;
    // Kept between capsules on top of their radii, so that turning late by a frame never overlaps.
    static constexpr float CLEARANCE = 0.05F;
    static constexpr std::size_t MAX_NEIGHBOURS = 10;

    void Gather(const std::vector<NavMeshAgent*>& agents);
    // A picture taken elsewhere (any order).
    void Gather(std::vector<Body> picture);
    void Clear();
    const std::vector<Body>& Bodies() const { return bodies; }

    // The velocity `self` should take instead of `preferred` (at most maxSpeed). With no
    // avoidance, no one near or nowhere to go: `preferred` itself.
    Vector3 Choose(const Body& self, const Vector3& preferred, float maxSpeed,
                   ObstacleAvoidanceType quality) const;

    // Velocities tried per step at a quality level (0 for none).
    static int SampleCount(ObstacleAvoidanceType quality);

private:
    // The neighbours as seen from the agent choosing: where each is, what the closing velocity is
    // made of (share * candidate - base), and gap, the squared distance less the squared reach
    // (below 0 they touch). One row per field, so that four neighbours are looked at at once; past
    // count, up to a multiple of four, the rows hold neighbours that neither come nor go.
    struct Neighbours
    {
        static constexpr std::size_t ROOM = (MAX_NEIGHBOURS + 3) / 4 * 4;
        alignas(16) float x[ROOM];
        alignas(16) float z[ROOM];
        alignas(16) float baseX[ROOM];
        alignas(16) float baseZ[ROOM];
        alignas(16) float share[ROOM];
        alignas(16) float gap[ROOM];
        std::size_t count = 0;
    };

    // Where the bodies stand along x, for finding those near an agent without looking at all.
    struct Place
    {
        float x = 0.0F;
        float z = 0.0F;
        std::size_t index = 0; // into bodies
    };

    // Orders the bodies and sorts their places.
    void Index();
    // Fills `near` with the bodies that can come within reach of `self`: in the order of bodies,
    // or, when there are more than MAX_NEIGHBOURS, the MAX_NEIGHBOURS nearest, nearest first
    // (equal distances in the order of bodies).
    void FindNear(const Body& self, float ownReach) const;
    // The candidate's penalty; once it is sure to be at least `bound`, it may stop early and
    // return any value not below `bound`.
    float Penalty(const Vector3& candidate, const Vector3& preferred, const Vector3& right, float maxSpeed,
                  float bound) const;

    std::vector<Body> bodies;  // by instance id
    std::vector<Place> places; // by x
    // No body reaches further than this past its centre: largest radius and largest speed.
    float largestRadius = 0.0F;
    float largestSpeed = 0.0F;
    // Every place, radius and speed is finite, so places can narrow the search.
    bool placesUsable = false;
    mutable std::vector<std::pair<float, std::size_t>> near; // squared distance, index into bodies
    mutable Neighbours neighbours;
    mutable std::vector<std::uint64_t> keys; // squared distance's bits above, index below
};

} // namespace Engine
