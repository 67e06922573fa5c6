#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/SoundFile.h"

namespace Engine
{

// A long clip played from its file: a few short buffers queued on the source and refilled as
// the device finishes them, so the clip is never decoded whole.
class AudioStream
{
public:
    static constexpr int BUFFER_COUNT = 4;
    static constexpr std::int64_t BUFFER_FRAMES = 8192;

    AudioStream() = default;
    ~AudioStream();
    AudioStream(const AudioStream&) = delete;
    AudioStream& operator=(const AudioStream&) = delete;

    // Opens the file and queues its first buffers on the source; false when it does not open.
    bool Start(const std::string& path, std::uint32_t source, bool loop);
    // Refills the buffers the device has played; false once a clip that does not loop has
    // nothing more to queue and the source has run dry.
    bool Refill(std::uint32_t source, bool loop);
    // Unqueues everything from the source (it must be stopped first).
    void Release(std::uint32_t source);
    // The device is gone: nothing to delete any more.
    void Forget() { created = false; }

private:
    bool FillBuffer(std::uint32_t buffer, bool loop);

    SoundFile file;
    std::array<std::uint32_t, BUFFER_COUNT> buffers{};
    std::vector<std::int16_t> scratch;
    bool created = false;
    bool ended = false;
};

} // namespace Engine
