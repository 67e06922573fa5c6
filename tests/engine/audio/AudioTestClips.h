/*
 * Makes short mono tones for audio tests and measures how loud stereo output is. SineTone computes
 * the samples; ToneClip hands them to AudioClip in memory, while WriteTone encodes them to disk
 * through libsndfile. ChannelPeaks works on the result side, taking interleaved float samples.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <utility>

#include <sndfile.h>

#include "engine/audio/AudioClip.h"

namespace Engine::Testing
{

// A mono sine tone at half scale, seconds long.
inline PcmData SineTone(float seconds, float frequency = 440.0F, int sampleRate = 44100)
{
    PcmData data;
    data.channels = 1;
    data.sampleRate = sampleRate;
    // The product is cut to whole frames: 0.5 seconds at 44100 gives 22050.
    const auto frames = static_cast<std::size_t>(seconds * static_cast<float>(sampleRate));
    data.samples.resize(frames);
    for (std::size_t i = 0; i < frames; ++i)
    {
        const double phase = 2.0 * std::numbers::pi * frequency * static_cast<double>(i) / sampleRate;
        data.samples[i] = static_cast<std::int16_t>(16000.0 * std::sin(phase));
    }
    return data;
}

// The loudness of each channel of interleaved stereo samples.
inline std::pair<float, float> ChannelPeaks(std::span<const float> samples)
{
    float left = 0.0F;
    float right = 0.0F;
    // Requiring i + 1 to be in range drops an unpaired last sample, and an empty span gives {0,
    // 0}.
    for (std::size_t i = 0; i + 1 < samples.size(); i += 2)
    {
        left = std::max(left, std::abs(samples[i]));
        right = std::max(right, std::abs(samples[i + 1]));
    }
    return {left, right};
}

inline std::unique_ptr<AudioClip> ToneClip(const std::string& name, float seconds)
{
    return AudioClip::FromData(name, SineTone(seconds));
}

// Writes the tone as a sound file of the given libsndfile format (WAV, OGG/Vorbis, FLAC).
inline bool WriteTone(const std::filesystem::path& file, float seconds, int format)
{
    const PcmData data = SineTone(seconds);
    SF_INFO info{};
    info.channels = 1;
    info.samplerate = data.sampleRate;
    info.format = format;
    SNDFILE* out = sf_open(file.string().c_str(), SFM_WRITE, &info);
    if (out == nullptr)
        return false;
    // The count is in frames, which equals the number of samples because the tone is mono.
    sf_writef_short(out, data.samples.data(), static_cast<sf_count_t>(data.samples.size()));
    sf_close(out);
    return true;
}

} // namespace Engine::Testing
