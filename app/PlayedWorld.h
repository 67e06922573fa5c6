#pragma once

#include <cstdint>
#include <iosfwd>
#include <memory>
#include <string>

namespace Engine
{
class ScriptedInputSource;
class World;
} // namespace Engine

namespace Quillmark
{

class WalkBot;

// A scene of the shipped content played in-process as `quillmark --headless` plays it: 1/60 s
// frames, an in-memory preference store, the game's systems and services, the scripted input
// (where the bot, when asked for, puts its finger). For benchmarks and scenario tests; one at a
// time.
class PlayedWorld
{
public:
    // `bot` receives what the bot says, or is null for no bot.
    PlayedWorld(const std::string& scene, std::uint64_t seed, std::ostream* bot);
    ~PlayedWorld();
    PlayedWorld(const PlayedWorld&) = delete;
    PlayedWorld& operator=(const PlayedWorld&) = delete;

    // Why the world is not there (the content or the scene does not load); empty when it is.
    const std::string& Failure() const { return failure; }
    Engine::World& GetWorld() { return *world; }
    Engine::ScriptedInputSource& Input() { return *input; }

    // One frame: the bot's touches first, then the world's step. False once the bot failed.
    bool Frame();

private:
    std::string failure;
    std::unique_ptr<Engine::World> world;
    Engine::ScriptedInputSource* input = nullptr;
    std::unique_ptr<WalkBot> walker;
};

} // namespace Quillmark
