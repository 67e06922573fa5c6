/*
 * Times whole world frames for 200 characters in a walled yard, once steered by direction and once
 * walking the navigation mesh. Each benchmark builds its own Yard outside the timed loop; the Yard
 * owns the world and keeps plain pointers to the characters living in it. Each pass reads the
 * clock around the steering or sending on plus the world step, and reports that time itself. In
 * the navigation run the arrival callbacks fill a list in the Yard, which the loop empties to send
 * those characters on.
 */
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/log/Log.h"
#include "engine/math/RandomStream.h"
#include "engine/navigation/NavMeshAgent.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/CharacterController.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "loomwork/characters/Character.h"

namespace
{

using namespace Engine;
using Loomwork::Characters::Character;
using Loomwork::Characters::TargetRotation;

constexpr int CHARACTERS = 200;
constexpr int OBSTACLES = 150;

// A 200 x 200 ground walled in, 150 box obstacles, the navigation mesh baked from them and 200
// characters (capsule controller, character and motor) standing between the obstacles.
struct Yard
{
    // Obstacles come before characters because FreeSpot tests against the finished obstacle list.
    // The flag changes no random draw here, so both benchmarks start from the same yard and the
    // same standing places.
    explicit Yard(bool navigation)
    {
        Log::SetConsoleEnabled(false);
        world = std::make_unique<World>();
        world->SetFrameDelta(1.0F / 60.0F);
        PhysicsSystem& physics = PhysicsSystem::Of(*world);
        NavigationSystem& navmesh = NavigationSystem::Of(*world);
        navmesh.cacheDirectory.clear();
        // The ground's top face lies at y = 0, where the characters' feet are put. The walls'
        // inner faces lie at 100, flush with its edge, and their length of 202 closes the corners.
        Box({0, -0.5F, 0}, {200, 1, 200});
        Box({100.5F, 1, 0}, {1, 2, 202});
        Box({-100.5F, 1, 0}, {1, 2, 202});
        Box({0, 1, 100.5F}, {202, 2, 1});
        Box({0, 1, -100.5F}, {202, 2, 1});
        for (int i = 0; i < OBSTACLES; ++i)
        {
            // A centre at 94 plus the largest half size of 2.5 reaches 96.5, so an obstacle never
            // touches a wall. The braces also fix the order of the random draws, left to right.
            const Vector3 c{random.Range(-94.0F, 94.0F), 1.0F, random.Range(-94.0F, 94.0F)};
            const Vector3 size{random.Range(1.0F, 5.0F), 2.0F, random.Range(1.0F, 5.0F)};
            obstacles.push_back({c, size * 0.5F});
            Box(c, size);
        }
        physics.SyncTransforms();
        navmesh.Build();
        while (characters.size() < CHARACTERS)
        {
            const Vector3 feet = FreeSpot();
            GameObject* object = world->CreateGameObject("Character");
            // Kept inactive until position, capsule and navigation flag are set, so the character
            // becomes active with its settings complete.
            object->SetActive(false);
            object->GetTransform().SetPosition(feet);
            auto* controller = object->AddComponent<CharacterController>();
            controller->center = {0, 1, 0};
            auto* character = object->AddComponent<Character>();
            character->characterLocomotion.canUseNavigationMesh = navigation;
            object->SetActive(true);
            controller->Refresh();
            characters.push_back(character);
            headings.push_back(random.Range(0.0F, 6.2831853F));
        }
        physics.SyncTransforms();
        world->Step(); // everyone set up and standing
    }

    void Box(const Vector3& center, const Vector3& size)
    {
        GameObject* object = world->CreateGameObject("Box");
        object->GetTransform().SetPosition(center);
        auto* box = object->AddComponent<BoxCollider>();
        box->size = size;
        box->Refresh();
    }

    // Draws points until one lies outside every obstacle grown by 1 on each side; being clear on x
    // or on z is enough. With a centre x of 10 and a half size of 2, x = 13 passes and x = 12.5
    // needs z to be clear. The grown boxes cover at most 150 x 49 of the 194 x 194 area, about a
    // fifth, so few draws are needed. Other characters are not considered.
    Vector3 FreeSpot()
    {
        while (true)
        {
            const Vector3 p{random.Range(-97.0F, 97.0F), 0.0F, random.Range(-97.0F, 97.0F)};
            bool free = true;
            for (const auto& [c, h] : obstacles)
                free = free && (std::fabs(p.x - c.x) >= h.x + 1.0F || std::fabs(p.z - c.z) >= h.z + 1.0F);
            if (free)
                return p;
        }
    }

    // Sends a character to a random free spot; once there it is sent on again.
    void SendOn(Character& character)
    {
        // The callback only records the arrival; the next target is chosen by the benchmark loop.
        // It captures the Yard's address, so the Yard must stay where it is while targets are
        // pending.
        character.characterLocomotion.SetTarget(FreeSpot(), TargetRotation(), 0.5F,
                                                [this, &character] { arrived.push_back(&character); });
    }

    std::unique_ptr<World> world;
    RandomStream random{19};
    std::vector<std::pair<Vector3, Vector3>> obstacles; // centre, half size
    std::vector<Character*> characters;
    std::vector<float> headings;
    std::vector<Character*> arrived;
};

// Every character steered by the directional strategy each frame (as the player's input does),
// turning slowly so the crowd walks into obstacles, walls and each other; the whole frame is timed.
void BM_DirectionalCharactersFrame(benchmark::State& state)
{
    Yard yard(false);
    long frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (std::size_t i = 0; i < yard.characters.size(); ++i)
        {
            // Each character keeps its own starting angle and turns 0.01 radians a frame, a full
            // circle in about 628 frames.
            const float heading = yard.headings[i] + static_cast<float>(frames) * 0.01F;
            yard.characters[i]->characterLocomotion.SetDirectionalDirection(
                {std::cos(heading), 0.0F, std::sin(heading)});
        }
        yard.world->Step();
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
    }
    state.counters["characters"] = CHARACTERS;
}
BENCHMARK(BM_DirectionalCharactersFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

// Every character going along the navigation mesh, with avoidance, to a random destination and on
// to the next once there (new paths are found inside the timed frames); the whole frame is timed.
void BM_NavigationGoToCharactersFrame(benchmark::State& state)
{
    Yard yard(true);
    for (Character* character : yard.characters)
        yard.SendOn(*character);
    double arrivals = 0;
    double walking = 0;
    long frames = 0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        yard.world->Step();
        // Swapping empties the Yard's list before anyone is sent on, so an arrival reported during
        // SendOn is kept for the next frame and cannot disturb the loop below.
        std::vector<Character*> arrived;
        arrived.swap(yard.arrived);
        arrivals += static_cast<double>(arrived.size());
        for (Character* character : arrived)
            yard.SendOn(*character);
        state.SetIterationTime(
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        ++frames;
        // Counted after the time is reported, so this check costs the result nothing. Divided by
        // the frames it gives the average number of characters on the mesh, 200 at most.
        for (Character* character : yard.characters)
        {
            walking +=
                character->characterLocomotion.GetCurrentLocomotionType() ==
                        Loomwork::Characters::CharacterLocomotion::LOCOMOTION_SYSTEM::NavigationMeshAgent
                    ? 1.0
                    : 0.0;
        }
    }
    state.counters["characters"] = CHARACTERS;
    state.counters["on_the_mesh"] = walking / static_cast<double>(frames);
    state.counters["arrivals_per_frame"] = arrivals / static_cast<double>(frames);
}
BENCHMARK(BM_NavigationGoToCharactersFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->MinTime(3.0);

} // namespace
