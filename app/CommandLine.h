#pragma once

#include "engine/log/LogLevel.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace Quillmark
{

// What the user asked the executable to do.
struct CommandLine
{
    enum class Command
    {
        Play,
        Check,
        Saves,
        Analytics,
        Types,
        Help,
        Version
    };

    Command command = Command::Play;
    bool headless = false;
    std::optional<int64_t> frames;
    std::optional<double> seconds; // game time
    double deltaTime = 1.0 / 60.0;
    std::optional<uint64_t> seed;
    std::optional<std::string> contentDirectory;
    std::optional<std::string> scene;
    // The platform whose igniters the triggers enable (by its number); a phone build's when unset.
    std::optional<int32_t> platform;
    std::optional<std::string> prefsPath;
    std::optional<Engine::LogLevel> logLevel;
    std::optional<int32_t> showProfile;       // saves --show N
    std::optional<std::string> dumpAnimation; // the object whose animation is printed at the end
    // check SCENE: only that scene; types NAME: only that type.
    std::optional<std::string> subject;
    bool json = false;     // check --json
    bool markdown = false; // types --markdown: the documentation's tables
    // The window: its size in window units, fullscreen, mouse presses also as touches.
    int windowWidth = 540;
    int windowHeight = 960;
    bool fullscreen = false;
    bool touch = false;
    // Where the last frame goes as a PNG; rendered offscreen when there is no display.
    std::optional<std::string> screenshotPath;
    // The debug overlay shown from the start and kept in screenshots.
    bool overlay = false;
    // Break actions in action lists pause the game (they do nothing otherwise).
    bool debugBreaks = false;
    // A bot that plays instead of a person ("walk").
    std::optional<std::string> bot;
    // Where the run's seed and input events are written, or the recording that is played back.
    std::optional<std::string> recordPath;
    std::optional<std::string> replayPath;

    // The options, or the one line that says what is wrong with them.
    struct Parsed;
    static Parsed Parse(const std::vector<std::string>& arguments);

    static std::string Usage();
};

struct CommandLine::Parsed
{
    CommandLine options;
    std::string error; // empty when the arguments are fine
};

} // namespace Quillmark
