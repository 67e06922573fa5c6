/*
 * Walks the hero round the waypoints of a BotRoute by moving one scripted finger on the on-screen
 * stick. BeforeFrame must run before the world steps: it finds route and hero on its first call,
 * then on each call checks the distance to the current waypoint, turns the direction into the
 * camera's frame and hands it to Push. Reaching a waypoint selects the next, wrapping at the end.
 * The first failure is reported once and ends the walk for good.
 */
#include "app/WalkBot.h"

#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/world/World.h"
#include "game/BotRoute.h"
#include "loomwork/core/hooks/HookCamera.h"
#include "loomwork/core/hooks/HookPlayer.h"

#include <cmath>
#include <cstdio>
#include <ostream>

namespace Quillmark
{

namespace
{

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof text, "%.3f", seconds);
    return text;
}

Engine::GameObject* FindHero(Engine::World& world)
{
    if (auto* hook = Loomwork::Core::Hooks::HookPlayer::Instance())
        return &hook->GetGameObject();
    return world.FindWithTag("Player");
}

const Engine::Transform* FindCamera()
{
    if (auto* hook = Loomwork::Core::Hooks::HookCamera::Instance())
        return &hook->GetGameObject().GetTransform();
    if (auto* camera = Engine::Camera::Main())
        return &camera->GetGameObject().GetTransform();
    return nullptr;
}

// Height is ignored, so a waypoint above or below the hero's own position can still be reached.
float GroundDistance(const Engine::Vector3& a, const Engine::Vector3& b)
{
    const float x = a.x - b.x;
    const float z = a.z - b.z;
    return std::sqrt(x * x + z * z);
}

} // namespace

// Both are kept by reference and must outlive the bot.
WalkBot::WalkBot(Engine::ScriptedInputSource& input, std::ostream& out) : input(input), out(out) {}

// Returns false so that a caller can report and leave in one statement. `failed` is never cleared,
// so later frames stop at once.
bool WalkBot::Fail(const std::string& line)
{
    out << "bot: " << line << '\n';
    failed = true;
    return false;
}

bool WalkBot::Start(Engine::World& world)
{
    started = true;
    BotRoute* found = world.FindObjectOfType<BotRoute>();
    if (found == nullptr)
        return Fail("the scene has no Quillmark.BotRoute to walk");
    if (found->GetGameObject().GetTransform().GetChildCount() == 0)
        return Fail("the route '" + std::string(found->GetGameObject().GetName()) + "' has no waypoints");
    route = Engine::Ref<BotRoute>(found);
    Engine::GameObject* player = FindHero(world);
    if (player == nullptr)
        return Fail("the scene has no player to walk with");
    hero = Engine::Ref<Engine::GameObject>(player);
    // The time allowed for the first waypoint runs from here, not from the start of the world.
    goalSince = world.GetClock().GameTime();
    out << "bot: walking '" << player->GetName() << "' round "
        << found->GetGameObject().GetTransform().GetChildCount() << " waypoints of '"
        << found->GetGameObject().GetName() << "'\n";
    return true;
}

void WalkBot::Push(Engine::Vector2 stick)
{
    const Engine::Vector2 screen = Engine::Screen::Size();
    // A window reports its size with the first frame's input, after the bot has already touched
    // down for that frame: a finger put down on a screen of another size may have missed the stick,
    // so it is lifted and put down again, as a new finger, on the screen as it now is.
    if (touching && (screen.x != landedOn.x || screen.y != landedOn.y))
    {
        input.TouchUp(finger, lastFinger);
        ++finger;
        touching = false;
    }
    const Engine::Vector2 centre(screen.x * STICK_X, screen.y * STICK_Y);
    // Both axes scale by the screen's width, so a full push covers the same number of pixels in
    // every direction, whatever the screen's shape.
    const Engine::Vector2 pushed(centre.x + stick.x * screen.x * PUSH, centre.y + stick.y * screen.x * PUSH);
    if (!touching)
    {
        // The stick re-centres under a finger that lands, so it lands on the centre and is then
        // pushed, as a thumb does.
        input.TouchDown(finger, centre);
        touching = true;
        landedOn = screen;
        // The push itself waits for the next call, which finds `pushed` differing from the centre
        // and sends the move.
        lastFinger = centre;
        return;
    }
    // A steady direction sends no further events; the finger simply stays down.
    if (pushed.x != lastFinger.x || pushed.y != lastFinger.y)
    {
        input.TouchMove(finger, pushed);
        lastFinger = pushed;
    }
}

bool WalkBot::BeforeFrame(Engine::World& world)
{
    if (failed)
        return false;
    if (!started && !Start(world))
        return false;
    BotRoute* walked = route.Get();
    Engine::GameObject* player = hero.Get();
    if (walked == nullptr || player == nullptr)
        return Fail("the route or the player is gone");
    const Engine::Transform& waypoints = walked->GetGameObject().GetTransform();
    if (waypoints.GetChildCount() == 0)
        return Fail("the route has no waypoints any more");
    // Keeps the index valid if the route has lost waypoints since the last frame.
    goal %= waypoints.GetChildCount();
    const double now = world.GetClock().GameTime();
    const Engine::Vector3 at = player->GetTransform().GetPosition();
    const Engine::Transform* target = waypoints.GetChild(goal);
    float distance = GroundDistance(at, target->GetPosition());
    // Tested before the time limit, so a hero who arrives just as time runs out still succeeds.
    if (distance <= walked->reachDistance)
    {
        ++reached;
        out << "bot: waypoint " << goal + 1 << "/" << waypoints.GetChildCount() << " '"
            << target->GetGameObject().GetName() << "' reached at " << Seconds(now) << " s\n";
        // With four waypoints, goal 3 is printed as 4/4 and is followed by goal 0.
        goal = (goal + 1) % waypoints.GetChildCount();
        goalSince = now;
        target = waypoints.GetChild(goal);
        distance = GroundDistance(at, target->GetPosition());
    }
    else if (now - goalSince > walked->secondsPerWaypoint)
    {
        char away[32];
        std::snprintf(away, sizeof away, "%.1f", distance);
        return Fail("waypoint " + std::to_string(goal + 1) + "/" + std::to_string(waypoints.GetChildCount()) +
                    " '" + std::string(target->GetGameObject().GetName()) + "' not reached within " +
                    Seconds(walked->secondsPerWaypoint) + " s (at " + Seconds(now) + " s the hero is " +
                    away + " m away)");
    }

    // The player's input is turned by the camera's yaw into the world, so the world direction is
    // turned back by it into the stick's frame.
    const Engine::Vector3 target3 = target->GetPosition();
    Engine::Vector3 toward(target3.x - at.x, 0.0f, target3.z - at.z);
    const float length = std::sqrt(toward.x * toward.x + toward.z * toward.z);
    Engine::Vector2 stick(0.0f, 0.0f);
    // On top of the target there is no direction to normalise, so the stick stays centred and no
    // division by zero occurs.
    if (length > 1e-4f)
    {
        const Engine::Transform* camera = FindCamera();
        // Only the yaw is used: the camera's pitch would tilt the direction out of the ground
        // plane and shorten the push.
        const float yaw = camera != nullptr ? camera->GetEulerAngles().y : 0.0f;
        // With a yaw of a quarter turn, a target along +x becomes local (0, 0, 1), which is the
        // stick pushed along +y.
        const Engine::Vector3 local =
            Engine::Quaternion::Euler(Engine::Vector3(0.0f, -yaw, 0.0f)) * (toward * (1.0f / length));
        stick = Engine::Vector2(local.x, local.z);
    }
    Push(stick);
    return true;
}

} // namespace Quillmark
