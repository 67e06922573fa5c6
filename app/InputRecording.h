#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "app/SavedRecords.h"
#include "engine/input/InputEvent.h"

namespace Quillmark
{

// Everything a run depends on besides the content: the scene, the seed, the frame time (or each
// frame's, in a window), the platform whose igniters the triggers enable, whether break actions pause the
// game, the save records the store held when it began, and every input event with the frame that received it
// (frames counted from 0). Replaying it from those records gives the same run again.
struct InputRecording
{
    struct Entry
    {
        std::int64_t frame = 0;
        Engine::InputEvent event;
    };

    // The format written. Format 1 kept no platform and no break switch: such a file reads as
    // the defaults (Mobile, no breaks).
    static constexpr int FORMAT = 2;
    // The platform of a recording that names none: Mobile (a Trigger::Platforms number), as on a phone.
    static constexpr std::int32_t DEFAULT_PLATFORM = 1;

    std::string scene;
    std::uint64_t seed = 0;
    double frameDelta = 1.0 / 60.0;
    std::int32_t platform = DEFAULT_PLATFORM;
    bool debugBreaks = false;
    std::int64_t frames = 0; // how long the recorded run lasted
    // What each frame stepped by, when not all by frameDelta (a window steps by the time each
    // frame took); empty otherwise. One for each frame when there are any.
    std::vector<float> frameTimes;
    SavedRecords::Records store;
    std::vector<Entry> events;

    // A JSON file; false with the reason.
    bool Write(const std::string& path, std::string& error) const;
    // False with the reason (the file, and the line, column and field that is wrong) when it
    // cannot be read or is not a recording; `recording` is then left as it was.
    static bool Read(const std::string& path, InputRecording& recording, std::string& error);
};

} // namespace Quillmark
