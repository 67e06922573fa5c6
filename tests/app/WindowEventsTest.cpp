/*
 * Feeds hand-built SDL events to WindowEvents::Handle and compares the returned action with the
 * state left behind in the world and in the handler. A component placed in the fixture's world
 * logs pause callbacks, so the number and order of notifications can be checked as well as the
 * final flag.
 */
#include "app/WindowEvents.h"

#include <gtest/gtest.h>

#include "engine/scene/Component.h"
#include "tests/support/WorldFixture.h"

namespace Quillmark
{
namespace
{

class PauseRecorder : public Engine::Component
{
public:
    void OnApplicationPause(bool paused) override { calls.push_back(paused); }
    std::vector<bool> calls;
};

SDL_Event WindowEvent(Uint8 kind)
{
    // Value-initialisation clears the members the helper does not set.
    SDL_Event event{};
    event.type = SDL_WINDOWEVENT;
    event.window.event = kind;
    return event;
}

SDL_Event Plain(Uint32 type)
{
    SDL_Event event{};
    event.type = type;
    return event;
}

class WindowEventsTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        recorder = Create("Recorder")->AddComponent<PauseRecorder>();
        Step();
    }
    PauseRecorder* recorder = nullptr;
};

TEST_F(WindowEventsTest, FocusMinimiseAndBackgroundPauseOnceAndComingBackResumes)
{
    using Action = WindowEvents::Action;
    WindowEvents events(GetWorld());
    // The rows share one handler and run in order, so each starts from the state the previous one
    // left. Minimising returns None only because losing focus has already paused the world, yet it
    // still turns hidden on.
    const struct
    {
        SDL_Event event;
        Action action;
        bool paused;
        bool hidden;
    } steps[] = {
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_LOST), Action::Pause, true, false},
        {WindowEvent(SDL_WINDOWEVENT_MINIMIZED), Action::None, true, true}, // already paused
        {WindowEvent(SDL_WINDOWEVENT_RESTORED), Action::Resume, false, false},
        {WindowEvent(SDL_WINDOWEVENT_FOCUS_GAINED), Action::None, false, false},
        {Plain(SDL_APP_WILLENTERBACKGROUND), Action::Pause, true, true},
        {Plain(SDL_APP_DIDENTERBACKGROUND), Action::None, true, true},
        {Plain(SDL_APP_DIDENTERFOREGROUND), Action::Resume, false, false},
        {WindowEvent(SDL_WINDOWEVENT_SIZE_CHANGED), Action::Resize, false, false},
    };
    for (const auto& step : steps)
    {
        EXPECT_EQ(events.Handle(step.event), step.action);
        EXPECT_EQ(GetWorld().IsApplicationPaused(), step.paused);
        EXPECT_EQ(events.IsHidden(), step.hidden);
    }
    // Eight events give four callbacks: a second reason to pause, or a focus gain after resuming,
    // must not notify again.
    EXPECT_EQ(recorder->calls, (std::vector<bool>{true, false, true, false}));
    EXPECT_FALSE(GetWorld().IsQuitRequested());
}

TEST_F(WindowEventsTest, ClosingTheWindowOrTheAppEndingIsTheQuitPath)
{
    for (const SDL_Event& event :
         {WindowEvent(SDL_WINDOWEVENT_CLOSE), Plain(SDL_QUIT), Plain(SDL_APP_TERMINATING)})
    {
        // A fresh world for each event, otherwise the quit request from the first would satisfy
        // the check for the next two.
        RecreateWorld();
        WindowEvents events(GetWorld());
        EXPECT_EQ(events.Handle(event), WindowEvents::Action::Quit);
        EXPECT_TRUE(GetWorld().IsQuitRequested());
    }
}

TEST_F(WindowEventsTest, F1TogglesTheOverlayButHeldKeysDoNotRepeatIt)
{
    WindowEvents events(GetWorld());
    SDL_Event key = Plain(SDL_KEYDOWN);
    key.key.keysym.sym = SDLK_F1;
    EXPECT_EQ(events.Handle(key), WindowEvents::Action::ToggleOverlay);
    key.key.repeat = 1;
    EXPECT_EQ(events.Handle(key), WindowEvents::Action::None);
    key.key.keysym.sym = SDLK_a;
    // Clearing repeat leaves the key itself as the only reason for None.
    key.key.repeat = 0;
    EXPECT_EQ(events.Handle(key), WindowEvents::Action::None);
}

} // namespace
} // namespace Quillmark
