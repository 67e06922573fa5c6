#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/StandaloneInputModule.h"
#include "engine/ui/TextMarkup.h"
#include "engine/ui/UISystem.h"
#include "engine/world/World.h"

namespace
{

using namespace Engine;

// A headless world with one overlay canvas of 1,000 buttons: 40 columns x 25 rows of 20 x 20
// pixels, each in its own panel, so the pointer always lands on something and crosses element
// borders as it moves.
struct CanvasOfThousand
{
    static constexpr int COLUMNS = 40;
    static constexpr int ROWS = 25;

    CanvasOfThousand()
    {
        input = &world.AddSystem<InputSystem>();
        world.AddSystem<UISystem>();
        input->GetScript()->SetScreenSize(800, 600);
        GameObject* events = world.CreateGameObject("EventSystem");
        eventSystem = events->AddComponent<EventSystem>();
        events->AddComponent<StandaloneInputModule>();
        GameObject* root = world.CreateGameObjectWith<RectTransform>("Canvas");
        root->AddComponent<Canvas>();
        root->AddComponent<GraphicRaycaster>();
        world.Step();
        for (int row = 0; row < ROWS; ++row)
        {
            for (int column = 0; column < COLUMNS; ++column)
            {
                GameObject* cell = world.CreateGameObjectWith<RectTransform>("Cell", &root->GetTransform());
                auto& rect = static_cast<RectTransform&>(cell->GetTransform());
                rect.SetAnchors(Vector2::Zero(), Vector2::Zero());
                rect.SetPivot(Vector2::Zero());
                rect.SetSizeDelta(Vector2(20, 20));
                rect.SetAnchoredPosition(Vector2(20.0f * column, 20.0f * row));
                cell->AddComponent<Image>();
                cell->AddComponent<Button>();
            }
        }
        world.Step();
    }

    World world;
    InputSystem* input = nullptr;
    EventSystem* eventSystem = nullptr;
};

// One frame in which the mouse moves to another button: raycast over the 1,000 graphics, exit
// and enter events, the colour transitions they start, and the rest of an otherwise idle frame.
void BM_PointerMoveFrame(benchmark::State& state)
{
    CanvasOfThousand scene;
    ScriptedInputSource& script = *scene.input->GetScript();
    int step = 0;
    for (auto _ : state)
    {
        const float x = 10.0f + 20.0f * static_cast<float>(step % CanvasOfThousand::COLUMNS);
        const float y =
            10.0f + 20.0f * static_cast<float>((step / CanvasOfThousand::COLUMNS) % CanvasOfThousand::ROWS);
        ++step;
        script.MoveMouse(Vector2(x, y));
        scene.world.Step();
    }
}
BENCHMARK(BM_PointerMoveFrame)->Unit(benchmark::kMicrosecond);

// A click: press in one frame, release in the next (two frames per iteration).
void BM_ClickFrames(benchmark::State& state)
{
    CanvasOfThousand scene;
    ScriptedInputSource& script = *scene.input->GetScript();
    for (auto _ : state)
    {
        script.ClickMouse(Vector2(395, 295));
        scene.world.Step();
        scene.world.Step();
    }
}
BENCHMARK(BM_ClickFrames)->Unit(benchmark::kMicrosecond);

// The raycast alone: every raycaster, sorted hits.
void BM_RaycastAll(benchmark::State& state)
{
    CanvasOfThousand scene;
    PointerEventData data(scene.eventSystem);
    data.position = Vector2(405, 305);
    std::vector<RaycastResult> results;
    for (auto _ : state)
    {
        scene.eventSystem->RaycastAll(data, results);
        benchmark::DoNotOptimize(results.data());
    }
}
BENCHMARK(BM_RaycastAll)->Unit(benchmark::kMicrosecond);

// An empty frame of the same world, to tell the frame's own cost from the event routing.
void BM_IdleFrame(benchmark::State& state)
{
    CanvasOfThousand scene;
    for (auto _ : state)
        scene.world.Step();
}
BENCHMARK(BM_IdleFrame)->Unit(benchmark::kMicrosecond);

} // namespace

namespace
{

// 1.4 MB of colour tags left open: the text a hostile or broken message could hand a label.
void BM_MarkupLeftOpen(benchmark::State& state)
{
    std::string text;
    while (text.size() < 1400 * 1024)
        text += "<color=";
    for (auto _ : state)
        benchmark::DoNotOptimize(Engine::TextMarkup::Parse(text, Engine::Color::White()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_MarkupLeftOpen)->Unit(benchmark::kMillisecond);

} // namespace
