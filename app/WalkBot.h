#pragma once

#include <cstdint>
#include <iosfwd>
#include <string>

#include "engine/math/Vector2.h"
#include "engine/scene/Ref.h"

namespace Engine
{
class GameObject;
class ScriptedInputSource;
class Transform;
class World;
} // namespace Engine

namespace Quillmark
{

class BotRoute;

// The headless player of `--bot walk`: walks the hero round the world's `BotRoute` for as long as
// the run lasts, through the same input path a thumb uses. Between frames it looks where the hero
// and the camera stand and puts a finger on the touch stick (the left half of the screen) pushed
// towards the next waypoint, turned into the camera's frame as the player's own input would be.
// It reports each waypoint reached with the game time, and fails the run when one is not reached
// in time.
class WalkBot
{
public:
    WalkBot(Engine::ScriptedInputSource& input, std::ostream& out);

    // Called before every frame. False when the run should stop: the route is missing or a
    // waypoint was not reached in time (Failed() then says so).
    bool BeforeFrame(Engine::World& world);

    bool Failed() const { return failed; }
    // Waypoints reached so far, laps included.
    std::int64_t Reached() const { return reached; }

    // Where the finger goes down, as a fraction of the screen from the bottom left, and how far
    // it is pushed from there, as a fraction of the screen's width: far enough past the stick's
    // edge for a full reading, near enough to stay on the left half.
    static constexpr float STICK_X = 0.25f;
    static constexpr float STICK_Y = 0.3f;
    static constexpr float PUSH = 0.2f;

private:
    bool Start(Engine::World& world);
    bool Fail(const std::string& line);
    void Push(Engine::Vector2 stick);

    Engine::ScriptedInputSource& input;
    std::ostream& out;
    Engine::Ref<BotRoute> route;
    Engine::Ref<Engine::GameObject> hero;
    bool started = false;
    bool failed = false;
    bool touching = false;
    std::size_t goal = 0;
    std::int64_t reached = 0;
    double goalSince = 0.0; // game time the current goal was set
    Engine::Vector2 lastFinger;
    Engine::Vector2 landedOn; // the screen's size when the finger went down
    int finger = 0;
};

} // namespace Quillmark
