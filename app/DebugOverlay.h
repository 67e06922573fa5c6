#pragma once

#include <SDL2/SDL_events.h>

#include <array>
#include <deque>
#include <mutex>
#include <string>
#include <utility>
#include <vector>

#include "engine/math/Vector3.h"

struct SDL_Window;

namespace Engine
{
class Component;
struct RenderStats;
class World;
} // namespace Engine

namespace Quillmark
{

// The developer's overlay over the game (Dear ImGui), toggled with F1: frame times as a plot,
// draw calls, object and component counts, the last lines of the log and, when ticked, every
// animated skeleton's bones as lines over the scene. Not the game's UI.
class DebugOverlay
{
public:
    static constexpr std::size_t FRAME_HISTORY = 120;
    static constexpr std::size_t LOG_LINES = 12;

    DebugOverlay(SDL_Window* window, void* glContext);
    ~DebugOverlay();
    DebugOverlay(const DebugOverlay&) = delete;
    DebugOverlay& operator=(const DebugOverlay&) = delete;

    bool IsVisible() const { return visible; }
    void SetVisible(bool value) { visible = value; }
    // The "skeletons" tick: every animator's bones drawn as lines.
    bool IsShowingSkeletons() const { return showSkeletons; }
    void SetShowSkeletons(bool value) { showSkeletons = value; }
    // Lets the overlay's widgets see the event; true when they used it.
    bool ProcessEvent(const SDL_Event& event);
    void RecordFrame(float seconds);
    void Draw(const Engine::RenderStats& stats, const Engine::World& world);

private:
    bool visible = false;
    int logListener = 0;
    std::array<float, FRAME_HISTORY> frameMilliseconds{};
    std::size_t nextFrame = 0;
    std::mutex logMutex;
    std::deque<std::string> logTail;
    std::vector<Engine::Component*> scratch;
    bool showSkeletons = false;
    std::vector<std::pair<Engine::Vector3, Engine::Vector3>> boneLines;

    void DrawSkeletons(const Engine::World& world);
};

} // namespace Quillmark
