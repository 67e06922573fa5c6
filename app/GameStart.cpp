/*
 * Sets up what a played world needs before it runs: the engine systems, chosen to suit a windowed
 * or a headless world, and then the save and variable managers with the random seed.
 */
#include "app/GameStart.h"

#include "engine/animation/AnimationSystem.h"
#include "engine/audio/AudioSystem.h"
#include "engine/input/InputSystem.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavigationSystem.h"
#include "engine/physics/PhysicsSystem.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/GlobalVariablesManager.h"

#include <string>

namespace Quillmark
{

void GameStart::AddEngineSystems(Engine::World& world)
{
    world.AddSystem<Engine::InputSystem>();
    world.AddSystem<Engine::PhysicsSystem>();
    world.AddSystem<Engine::NavigationSystem>();
    world.AddSystem<Engine::UISystem>();
    // The headless setting is read from the world at this moment, here and for the bones below, so
    // it has to be set before this call.
    world.AddSystem<Engine::AudioSystem>(world.GetSettings().headless ? Engine::AudioOutput::Loopback
                                                                      : Engine::AudioOutput::Speakers);
    // Nobody sees a headless world's bones: its animators leave them alone, while their timing,
    // events and parameters stay exactly as in a window.
    if (world.GetSettings().headless)
        Engine::AnimationSystem::SetPosesBones(world, false);
}

void GameStart::StartServices(std::uint64_t seed)
{
    Loomwork::Core::SaveLoadManager::InitializeOnLoad();
    Loomwork::Variables::GlobalVariablesManager::InitializeOnLoad();
    // The logged number is in the form --seed takes, so a run can be started again with the same
    // seed.
    Engine::Random::Seed(seed);
    Engine::Log::Info("Random seed " + std::to_string(seed));
}

} // namespace Quillmark
