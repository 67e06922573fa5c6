/*
 * Shows frame times, render counters, recent log lines and skeletons in a Dear ImGui panel. Events
 * come in through ProcessEvent and frame times through RecordFrame, which fills a ring buffer that
 * Draw reads. Log lines arrive through a listener, which shares logTail with Draw under logMutex.
 * While the overlay is hidden it takes no events and starts no ImGui frame, but frame times and
 * log lines keep collecting, so the panel has a history as soon as it is shown.
 */
#include "app/DebugOverlay.h"

#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>
#include <imgui.h>

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/graphics/RenderStats.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/world/World.h"

namespace Quillmark
{

// The order matters: the ImGui context has to exist before the style and the two backends are set
// up, and the OpenGL backend needs the window's GL context.
DebugOverlay::DebugOverlay(SDL_Window* window, void* glContext)
{
    IMGUI_CHECKVERSION();
    ImGui::CreateContext();
    ImGui::GetIO().IniFilename = nullptr; // nothing written next to the game
    ImGui::StyleColorsDark();
    ImGui_ImplSDL2_InitForOpenGL(window, glContext);
    ImGui_ImplOpenGL3_Init("#version 330 core");
    // The tail keeps the newest LOG_LINES entries: with 12, the thirteenth line pushes out the
    // first. The lock covers lines logged on a thread other than the drawing one.
    logListener = Engine::Log::AddListener(
        [this](const Engine::LogEntry& entry)
        {
            std::lock_guard<std::mutex> lock(logMutex);
            logTail.push_back(entry.line);
            while (logTail.size() > LOG_LINES)
                logTail.pop_front();
        });
}

DebugOverlay::~DebugOverlay()
{
    // The listener holds this object's address, so it goes first, before the members it writes to
    // are destroyed. The backends shut down while the ImGui context still exists.
    Engine::Log::RemoveListener(logListener);
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
}

bool DebugOverlay::ProcessEvent(const SDL_Event& event)
{
    if (!visible)
        return false;
    ImGui_ImplSDL2_ProcessEvent(&event);
    const ImGuiIO& io = ImGui::GetIO();
    const bool mouse = event.type == SDL_MOUSEBUTTONDOWN || event.type == SDL_MOUSEBUTTONUP ||
                       event.type == SDL_MOUSEMOTION || event.type == SDL_MOUSEWHEEL;
    const bool keys = event.type == SDL_KEYDOWN || event.type == SDL_KEYUP || event.type == SDL_TEXTINPUT;
    // Input counts as used only when ImGui wants that kind of device. Other events, such as window
    // ones, are seen by ImGui but still passed on, so a resize reaches the caller.
    return (mouse && io.WantCaptureMouse) || (keys && io.WantCaptureKeyboard);
}

void DebugOverlay::RecordFrame(float seconds)
{
    frameMilliseconds[nextFrame] = seconds * 1000.0f;
    // nextFrame is the slot to write next and so also the oldest sample; after slot 119 it returns
    // to 0.
    nextFrame = (nextFrame + 1) % FRAME_HISTORY;
}

void DebugOverlay::Draw(const Engine::RenderStats& stats, const Engine::World& world)
{
    if (!visible)
        return;
    ImGui_ImplOpenGL3_NewFrame();
    ImGui_ImplSDL2_NewFrame();
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(8, 8), ImGuiCond_FirstUseEver);
    ImGui::SetNextWindowBgAlpha(0.75f);
    ImGui::Begin("Quillmark (F1)", nullptr, ImGuiWindowFlags_AlwaysAutoResize);
    // The newest sample lies just before nextFrame. FRAME_HISTORY is added before subtracting
    // because the index is unsigned: at nextFrame 0 this gives 119 instead of wrapping below zero.
    float latest = frameMilliseconds[(nextFrame + FRAME_HISTORY - 1) % FRAME_HISTORY];
    float worst = *std::max_element(frameMilliseconds.begin(), frameMilliseconds.end());
    ImGui::Text("frame %.2f ms (worst of %zu: %.2f ms)", latest, FRAME_HISTORY, worst);
    // Starting at nextFrame plots the samples from oldest to newest. The scale reaches at least 33
    // ms, so small jitter stays small, and grows when the worst frame is longer.
    ImGui::PlotLines("##frames", frameMilliseconds.data(), static_cast<int>(FRAME_HISTORY),
                     static_cast<int>(nextFrame), nullptr, 0.0f, std::max(33.0f, worst), ImVec2(260, 60));
    ImGui::Text("draw calls %zu, triangles %zu", stats.drawCalls, stats.triangles);
    ImGui::Text("meshes drawn %zu, culled %zu, shadow casters %zu", stats.objectsDrawn, stats.objectsCulled,
                stats.shadowCasters);
    ImGui::Text("UI quads %zu, glyphs %zu", stats.uiQuads, stats.glyphs);
    std::size_t components = 0;
    world.VisitLoadedObjects(true,
                             [this, &components](const Engine::GameObject& object)
                             {
                                 scratch.clear();
                                 object.GetComponents<Engine::Component>(scratch);
                                 components += scratch.size();
                                 return true;
                             });
    ImGui::Text("objects %zu, components %zu", world.GetObjectCount(), components);
    ImGui::Checkbox("skeletons", &showSkeletons);
    // Has to run between NewFrame and Render, because the bones go into the current frame's draw
    // list.
    if (showSkeletons)
        DrawSkeletons(world);
    ImGui::Separator();
    {
        std::lock_guard<std::mutex> lock(logMutex);
        for (const std::string& line : logTail)
            ImGui::TextUnformatted(line.c_str());
    }
    ImGui::End();
    ImGui::Render();
    ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
}

void DebugOverlay::DrawSkeletons(const Engine::World& world)
{
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr)
        return;
    // On a 540 by 960 display the viewport point (0.5, 0.25) lands at pixel (270, 720).
    const ImVec2 size = ImGui::GetIO().DisplaySize;
    // The background list is drawn behind ImGui's windows, so the bones do not cover the panel.
    ImDrawList* draw = ImGui::GetBackgroundDrawList();
    // Viewport points have their origin at the bottom left, the overlay's pixels at the top left.
    auto toScreen = [&](const Engine::Vector3& viewport)
    { return ImVec2(viewport.x * size.x, (1.0f - viewport.y) * size.y); };
    for (const Engine::Animator* animator : world.FindObjectsOfType<Engine::Animator>())
    {
        animator->GetSkeleton().CollectBoneLines(boneLines);
        for (const auto& [from, to] : boneLines)
        {
            const Engine::Vector3 a = camera->WorldToViewportPoint(from);
            const Engine::Vector3 b = camera->WorldToViewportPoint(to);
            // A bone with either end not in front of the camera is dropped whole, as such a point
            // has no meaningful place on the screen.
            if (a.z <= 0.0f || b.z <= 0.0f)
                continue;
            draw->AddLine(toScreen(a), toScreen(b), IM_COL32(80, 255, 120, 255), 2.0f);
        }
    }
}

} // namespace Quillmark
