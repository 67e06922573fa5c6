/*
 * Runs the shipped world frame by frame and follows the creature of each spawner, recording how
 * far it gets from its starting point and from its spawner. The first distance proves that it
 * moves, the second that it stays in its area. Both are maxima over the whole run, so an excursion
 * counts even if the creature has returned by the end.
 */
#include "app/PlayedWorld.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/CreatureSpawner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Quillmark
{
namespace
{

// Distance on the ground plane; height is left out, so a slope or a hop does not count as
// wandering. From (0, 0, 0) to (3, 9, 4) it is 5.
float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    return std::hypot(a.x - b.x, a.z - b.z);
}

// The shipped world played in-process for 20 s of game time, nobody at the stick.
TEST(WorldCreatures, EveryCreatureWandersInsideTheCircleOfItsOwnSpawner)
{
    const bool consoleWasEnabled = Engine::Log::IsConsoleEnabled();
    Engine::Log::SetConsoleEnabled(false);
    {
        // The inner scope destroys the played world before the console is switched back on, so its
        // shutdown stays quiet too.
        PlayedWorld played("World", 5, nullptr);
        ASSERT_EQ(played.Failure(), "");
        const std::vector<CreatureSpawner*> spawners = played.GetWorld().FindObjectsOfType<CreatureSpawner>();
        ASSERT_EQ(spawners.size(), 20u);
        struct Track
        {
            const CreatureSpawner* spawner;
            Engine::GameObject* creature;
            Engine::Vector3 start;
            float farthestFromStart = 0.0f;
            float farthestFromNest = 0.0f;
        };
        std::vector<Track> tracks;
        int slimes = 0, beetles = 0;
        for (const CreatureSpawner* spawner : spawners)
        {
            Engine::GameObject* creature = spawner->_creatureGameObject.Get();
            ASSERT_NE(creature, nullptr) << spawner->GetGameObject().GetName();
            const std::string& name = creature->GetName();
            // Searching backwards from position 0 can match only at the very start, so this is a
            // prefix test: "Slime 3" counts, "Big Slime" does not.
            slimes += name.rfind("Slime", 0) == 0 ? 1 : 0;
            beetles += name.rfind("Beetle", 0) == 0 ? 1 : 0;
            // The two maxima are left to their initial 0.
            tracks.push_back({spawner, creature, creature->GetTransform().GetPosition()});
        }
        EXPECT_EQ(slimes, 10);
        EXPECT_EQ(beetles, 10);
        // 20 s at 60 frames a second, 1200 frames in all.
        for (int frame = 0; frame < 20 * 60; ++frame)
        {
            ASSERT_TRUE(played.Frame());
            for (Track& track : tracks)
            {
                const Engine::Vector3 at = track.creature->GetTransform().GetPosition();
                track.farthestFromStart = std::max(track.farthestFromStart, GroundDistance(at, track.start));
                track.farthestFromNest = std::max(
                    track.farthestFromNest, GroundDistance(at, track.spawner->GetTransform().GetPosition()));
            }
        }
        for (const Track& track : tracks)
        {
            SCOPED_TRACE(track.creature->GetName());
            // Measured from the start rather than the nest, as a creature may start away from its
            // nest and would then show a distance without ever moving.
            EXPECT_GT(track.farthestFromStart, 1.0f) << "it stood still";
            // Its circle, and a capsule's width for being pushed aside by the others.
            EXPECT_LT(track.farthestFromNest, track.spawner->_walkableAreaRadius + 1.0f);
        }
    }
    Engine::Log::SetConsoleEnabled(consoleWasEnabled);
}

} // namespace
} // namespace Quillmark
