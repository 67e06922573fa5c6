/*
 * Gives each test its own world and log capture, and puts the global log settings back afterwards.
 * SetUp saves those settings before changing them, and the step helpers drive the world in whole
 * frames.
 */
#include "tests/support/WorldFixture.h"

#include <cmath>
#include <iostream>

namespace Engine::Testing
{

WorldSettings WorldFixture::Settings() const
{
    WorldSettings settings;
    settings.frameDelta = FRAME_DELTA;
    settings.headless = true;
    settings.randomSeed = SEED;
    return settings;
}

void WorldFixture::SetUp()
{
    consoleWasEnabled = Log::IsConsoleEnabled();
    levelBefore = Log::GetLevel();
    Log::SetConsoleEnabled(false);
    capture = std::make_unique<LogCapture>();
    world = std::make_unique<World>(Settings());
    AddSystems(*world);
}

void WorldFixture::TearDown()
{
    // The world goes first, while the capture still exists, so messages from its teardown are in
    // the dump too.
    world.reset();
    if (HasFailure() && capture && !capture->Entries().empty())
    {
        std::cerr << "Captured log:\n";
        for (const LogEntry& entry : capture->Entries())
        {
            std::cerr << "  [" << LogLevelName(entry.level) << "] " << entry.line << '\n';
        }
    }
    capture.reset();
    Log::SetConsoleEnabled(consoleWasEnabled);
    Log::SetLevel(levelBefore);
}

void WorldFixture::RecreateWorld()
{
    // Without this reset the new world would be built while the old one still lived.
    world.reset();
    world = std::make_unique<World>(Settings());
    AddSystems(*world);
}

void WorldFixture::Step(int frames)
{
    for (int i = 0; i < frames; ++i)
        world->Step();
}

bool WorldFixture::StepUntil(const std::function<bool()>& done, double seconds)
{
    // Checks before each frame and once after the last, so zero seconds still tests `done`.
    for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame)
    {
        if (done())
            return true;
        world->Step();
    }
    return done();
}

void WorldFixture::Advance(double seconds)
{
    const double delta = world->GetSettings().frameDelta;
    if (delta <= 0.0)
        return;
    // Rounds up to whole frames; the 1e-6 keeps a quotient like 60.0000001 from becoming 61.
    const int frames = static_cast<int>(std::ceil(seconds / delta - 1e-6));
    Step(frames);
}

} // namespace Engine::Testing
