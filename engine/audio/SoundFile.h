#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/AudioClip.h"

struct sf_private_tag;

namespace Engine
{

// One sound file open for reading through libsndfile (WAV, OGG/Vorbis, FLAC), read whole or in
// pieces (a streamed clip).
class SoundFile
{
public:
    SoundFile() = default;
    ~SoundFile();
    SoundFile(const SoundFile&) = delete;
    SoundFile& operator=(const SoundFile&) = delete;

    // False with the library's reason when the file is missing or not a sound it reads.
    bool Open(const std::string& path, std::string& error);
    void Close();
    bool IsOpen() const { return file != nullptr; }

    std::int32_t Channels() const { return channels; }
    std::int32_t SampleRate() const { return sampleRate; }
    std::int64_t Frames() const { return frames; }

    // Up to maxFrames frames into out (interleaved); returns the frames read, 0 at the end.
    std::int64_t Read(std::int16_t* out, std::int64_t maxFrames);
    void Rewind();

    // Opens, reads everything, closes.
    static bool ReadAll(const std::string& path, PcmData& data, std::string& error);

private:
    sf_private_tag* file = nullptr;
    std::int32_t channels = 0;
    std::int32_t sampleRate = 0;
    std::int64_t frames = 0;
};

} // namespace Engine
