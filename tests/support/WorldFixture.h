#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/log/LogCapture.h"
#include "engine/world/World.h"
#include "engine/world/WorldSettings.h"

namespace Engine::Testing
{

// A fresh headless world per test: fixed delta (1/60 s), seeded Random, captured log, and the
// class-wide state of every module reset when the world is torn down. Modules that need systems
// derive from it and override AddSystems (or Settings).
class WorldFixture : public ::testing::Test
{
public:
    static constexpr float FRAME_DELTA = 1.0f / 60.0f;
    static constexpr std::uint64_t SEED = 20240601;

protected:
    void SetUp() override;
    void TearDown() override;

    virtual WorldSettings Settings() const;
    virtual void AddSystems(World& world) { (void)world; }

    World& GetWorld() { return *world; }
    // Runs that many frames.
    void Step(int frames = 1);
    // Runs enough frames for at least that many seconds of real time to pass.
    void Advance(double seconds);
    // Runs frames until `done` holds, for at most `seconds` of 1/60 s frames; whether it came.
    bool StepUntil(const std::function<bool()>& done, double seconds);
    LogCapture& CapturedLog() { return *capture; }

    // A root object in the active scene.
    GameObject* Create(std::string_view name = "GameObject", Transform* parent = nullptr)
    {
        return world->CreateGameObject(name, parent);
    }

    // Tears the world down and makes a new one, e.g. to check that class-wide state resets.
    void RecreateWorld();

private:
    std::unique_ptr<LogCapture> capture;
    std::unique_ptr<World> world;
    bool consoleWasEnabled = true;
    LogLevel levelBefore = LogLevel::Info;
};

} // namespace Engine::Testing
