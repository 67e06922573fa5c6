#pragma once

#include <cstdint>

namespace Engine
{
class World;
}

namespace Quillmark
{

// What every played world is made of, shared by the program, its tests and its benchmarks.
class GameStart
{
public:
    // The engine systems a played world runs with, in the frame order they serve: input
    // (scripted while headless, so an empty script means no touches), physics, navigation, the
    // UI and audio (the speakers with a window; headless, the loopback device, which mixes the
    // frame's time of sound into memory and plays it nowhere). Headless, animators leave the
    // bones alone (see AnimationSystem).
    static void AddEngineSystems(Engine::World& world);
    // The managers that exist before the first scene's objects, so every saving component finds
    // them, made after the preference store is in place (they read the saved profiles from it),
    // and the seed of the world's random numbers.
    static void StartServices(std::uint64_t seed);
};

} // namespace Quillmark
