#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <ostream>
#include <string>
#include <vector>

#include "app/PlayedWorld.h"
#include "engine/content/ObjectCopier.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/CharacterSelectRandomPositionAction.h"
#include "game/CreatureSpawner.h"
#include "loomwork/characters/ActionCharacterMoveTo.h"
#include "loomwork/characters/Character.h"

namespace
{

using namespace Quillmark;

// Discards what the bot says.
class NullBuffer : public std::streambuf
{
protected:
    int overflow(int c) override { return c; }
};

// The shipped world as `quillmark --headless --bot walk` plays it, with `extraCreatures` more
// creatures placed on the meadow after the scene loads, each as the scene places its own: a
// spawner, the creature (a slime or a beetle in turn) beside it and its wander behaviour.
class BenchWorld
{
public:
    explicit BenchWorld(int extraCreatures) : played("World", 20241224, &silent)
    {
        if (!played.Failure().empty())
            return;
        for (int index = 0; index < extraCreatures; ++index)
        {
            if (!AddNest(index))
            {
                failure = "the creature templates do not load";
                return;
            }
        }
    }

    const std::string& Failure() const { return failure.empty() ? played.Failure() : failure; }
    void Frame() { played.Frame(); }

private:
    bool AddNest(int index)
    {
        const Engine::GameObject* kind =
            Engine::Resources::LoadTemplate(index % 2 == 0 ? "World/Slime" : "World/Beetle");
        const Engine::GameObject* wander = Engine::Resources::LoadTemplate("World/Wander");
        if (kind == nullptr || wander == nullptr)
            return false;
        const Engine::Vector3 at(Engine::Random::Range(-14.0f, 14.0f), 0.0f,
                                 Engine::Random::Range(-14.0f, 14.0f));
        Engine::GameObject* nest = played.GetWorld().CreateGameObject("Nest");
        nest->GetTransform().SetPosition(at);
        auto* spawner = nest->AddComponent<CreatureSpawner>();
        spawner->_walkableAreaRadius = 3.0f;
        spawner->_respawnDelayRange = Engine::Vector2(4.0f, 8.0f);
        Engine::GameObject* creature =
            Engine::ObjectCopier::Instantiate(*kind, at, Engine::Quaternion::Identity());
        spawner->_creatureGameObject = Engine::Ref<Engine::GameObject>(creature);
        Engine::GameObject* behaviour = Engine::ObjectCopier::Instantiate(*wander, &nest->GetTransform());
        behaviour->GetComponent<CharacterSelectRandomPositionAction>()->creatureSpawner =
            Engine::Ref<CreatureSpawner>(spawner);
        auto* go = behaviour->GetComponent<Loomwork::Characters::ActionCharacterMoveTo>();
        go->target.target = Loomwork::Core::TargetCharacter::Target::Character;
        go->target.character = Engine::Ref<Loomwork::Characters::Character>(
            creature->GetComponent<Loomwork::Characters::Character>());
        return true;
    }

    NullBuffer nothing;
    std::ostream silent{&nothing};
    PlayedWorld played;
    std::string failure;
};

// Frames per wall second (items per second) of the world with the hero, the bot and 20 + extra
// creatures; "times_real_time" is that over 60 frames per game second.
void WorldFrames(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    BenchWorld played(static_cast<int>(state.range(0)));
    if (!played.Failure().empty())
    {
        state.SkipWithError(played.Failure().c_str());
        return;
    }
    // The first second: the start sequence and every lazily built piece (the navigation mesh,
    // the animation graphs).
    for (int frame = 0; frame < 60; ++frame)
        played.Frame();
    for (auto _ : state)
        played.Frame();
    state.SetItemsProcessed(state.iterations());
    state.counters["times_real_time"] =
        benchmark::Counter(static_cast<double>(state.iterations()) / 60.0, benchmark::Counter::kIsRate);
    state.counters["creatures"] = static_cast<double>(20 + state.range(0));
}
BENCHMARK(WorldFrames)->Arg(0)->Arg(80)->Unit(benchmark::kMicrosecond)->MinTime(3.0);

// From nothing to the first frame of the world, in-process: content, the scene, the systems and
// one frame (types are registered once, before the first; the program's own start-up is measured
// below).
void ColdStartToFirstFrame(benchmark::State& state)
{
    Engine::Log::SetConsoleEnabled(false);
    for (auto _ : state)
    {
        BenchWorld played(0);
        if (!played.Failure().empty())
        {
            state.SkipWithError(played.Failure().c_str());
            return;
        }
        played.Frame();
    }
}
BENCHMARK(ColdStartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The executable from nothing to its first frame, and out again: `quillmark --headless --frames 1`
// on the world, with the navigation mesh cached (the run before the timing fills the cache) and a
// preference database that already exists. Start-up, content, scene, the first frame, the save
// at quit and the process's exit are all inside.
int RunProgramOnce(const std::string& prefs)
{
    std::vector<std::string> arguments = {QUILLMARK_BINARY, "--headless", "--frames",  "1",
                                          "--scene",        "World",      "--seed",    "1",
                                          "--log-level",    "off",        "--content", QUILLMARK_CONTENT,
                                          "--prefs",        prefs};
    std::vector<char*> argv;
    for (std::string& argument : arguments)
        argv.push_back(argument.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0)
        return -1;
    int status = 0;
    if (waitpid(child, &status, 0) != child || !WIFEXITED(status))
        return -1;
    return WEXITSTATUS(status);
}

void ProgramStartToFirstFrame(benchmark::State& state)
{
    const std::filesystem::path prefs =
        std::filesystem::temp_directory_path() / "quillmark-bench-start.sqlite3";
    std::filesystem::remove(prefs);
    if (RunProgramOnce(prefs.string()) != 0)
    {
        state.SkipWithError("quillmark --headless --frames 1 failed");
        return;
    }
    for (auto _ : state)
    {
        if (RunProgramOnce(prefs.string()) != 0)
        {
            state.SkipWithError("quillmark --headless --frames 1 failed");
            break;
        }
    }
    std::filesystem::remove(prefs);
}
BENCHMARK(ProgramStartToFirstFrame)->Unit(benchmark::kMillisecond)->MinTime(3.0)->UseRealTime();

} // namespace
