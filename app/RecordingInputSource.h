#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "app/InputRecording.h"
#include "engine/input/InputSource.h"

namespace Quillmark
{

// Passes on what its sources report, first source first, and writes every event with the frame
// that receives it into a recording (when it has one). Frames are counted by polls, as the input
// system polls once per frame.
class RecordingInputSource : public Engine::InputSource
{
public:
    explicit RecordingInputSource(std::vector<std::unique_ptr<Engine::InputSource>> sources,
                                  InputRecording* recording = nullptr);

    void Poll(std::vector<Engine::InputEvent>& events) override;

    std::int64_t FramesServed() const { return served; }

private:
    std::vector<std::unique_ptr<Engine::InputSource>> sources;
    InputRecording* recording = nullptr;
    std::int64_t served = 0;
};

} // namespace Quillmark
