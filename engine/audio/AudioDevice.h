#pragma once

#include <cstdint>

struct ALCdevice_struct;
struct ALCcontext_struct;

namespace Engine
{

enum class AudioOutput : std::uint8_t
{
    Speakers = 0, // the system's default device; the loopback when there is none
    Loopback = 1  // rendered into memory on request (headless runs and tests)
};

// The OpenAL Soft device and context of one world. The loopback device mixes only when asked
// (Render), so a headless world advances its sounds by exactly the frame's time.
class AudioDevice
{
public:
    static constexpr std::int32_t SAMPLE_RATE = 44100; // frames per second
    static constexpr std::int32_t CHANNELS = 2;        // the loopback renders stereo

    AudioDevice() = default;
    ~AudioDevice();
    AudioDevice(const AudioDevice&) = delete;
    AudioDevice& operator=(const AudioDevice&) = delete;

    // False (with an error line) only when not even the loopback device opens.
    bool Open(AudioOutput output);
    void Close();
    bool IsOpen() const { return context != nullptr; }
    bool IsLoopback() const { return loopback; }

    // Makes this context the one OpenAL calls on the calling thread use.
    void MakeCurrent() const;

    // Mixes frames stereo frames of float samples into out (loopback only).
    void Render(float* out, std::int32_t frames) const;

private:
    ALCdevice_struct* device = nullptr;
    ALCcontext_struct* context = nullptr;
    std::uint64_t contextNumber = 0; // see MakeCurrent
    bool loopback = false;
};

} // namespace Engine
