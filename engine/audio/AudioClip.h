#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

// Decoded sound: interleaved 16-bit samples.
struct PcmData
{
    std::int32_t channels = 0;
    std::int32_t sampleRate = 0; // frames per second
    std::vector<std::int16_t> samples;

    std::int64_t FrameCount() const
    {
        return channels > 0 ? static_cast<std::int64_t>(samples.size()) / channels : 0;
    }
};

// A sound to play, loaded by resource path like any data asset ("Audio/Coin" is
// content/Audio/Coin.asset.json). Its sound file (WAV, OGG/Vorbis or FLAC) is `file`, a resource
// path with its extension; empty means the asset's own path with .wav, .ogg or .flac. The file is
// read on first use. Clips longer than `streamAboveSeconds` are streamed from the file while they
// play instead of being decoded whole (long music). A missing or undecodable file gives one error
// line naming it and a clip that plays silence.
class AudioClip : public DataAsset
{
public:
    std::string file;
    float streamAboveSeconds = 20.0F; // seconds

    // Decodes the file (once). False when it is missing or does not decode.
    bool Prepare() const;
    bool IsStreamed() const;
    // The whole sound; empty for a streamed clip.
    const PcmData& GetData() const;
    // The file actually read (for streaming); empty when there is none.
    const std::string& GetFilePath() const;
    std::int32_t GetChannels() const;
    std::int32_t GetFrequency() const;
    float GetLength() const; // seconds

    // A clip made in code from samples already decoded (tests and tools).
    static std::unique_ptr<AudioClip> FromData(std::string name, PcmData data);

    static void Reflect(TypeBuilder<AudioClip>& type);

private:
    struct Loaded
    {
        bool tried = false;
        bool ok = false;
        bool streamed = false;
        std::string path;
        std::int64_t frames = 0;
        std::int32_t channels = 0;
        std::int32_t sampleRate = 0;
        PcmData data;
    };
    mutable Loaded loaded;
};

} // namespace Engine
