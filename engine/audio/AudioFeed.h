#pragma once

#include <array>
#include <cstdint>
#include <deque>
#include <optional>
#include <vector>

#include "engine/audio/SoundPlacement.h"
#include "engine/math/Vector3.h"

namespace Engine
{

class AudioSystem;
struct ListenerPose;

// Where a fed sound's samples come from: 16-bit interleaved frames, mono or stereo, at one rate.
class SampleReader
{
public:
    virtual ~SampleReader() = default;
    virtual int Channels() const = 0;
    virtual int SampleRate() const = 0;
    // Up to `frames` frames into `out`; fewer (down to 0) once the samples have run out.
    virtual std::int64_t Read(std::int16_t* out, std::int64_t frames) = 0;
};

// A sound played from samples its owner reads for it (the sound track of a video): a few short
// buffers queued on one device source of the world's audio system and refilled from the reader
// at the system's render step, so at most BUFFER_COUNT × BUFFER_FRAMES frames are read in one
// frame. The owner sets the gain, pitch and place it is heard with (sent at the render step, like
// a sound source's), holds and resumes it, and asks how far it has been heard. The sound ends when
// the feed goes; a paused audio system holds it like every source.
class AudioFeed
{
public:
    static constexpr int BUFFER_COUNT = 4;
    static constexpr std::int64_t BUFFER_FRAMES = 2048;

    explicit AudioFeed(AudioSystem& system);
    ~AudioFeed();
    AudioFeed(const AudioFeed&) = delete;
    AudioFeed& operator=(const AudioFeed&) = delete;

    // What the sound is heard with, from the next render step.
    float gain = 1.0F;
    float pitch = 1.0F; // above 0
    float spatialBlend = 0.0F;
    Vector3 position;
    float minDistance = 1.0F;
    float maxDistance = 500.0F;

    // Plays the reader's samples from where it stands, `seconds` into the sound; false when the
    // device takes nothing (no device, or the reader has nothing).
    bool Start(SampleReader& reader, double seconds);
    // Silences the sound and lets go of the reader.
    void Stop();
    // Holds the sound where it is, or plays on.
    void Hold(bool held);
    bool IsStarted() const { return reader != nullptr; }
    bool IsHeld() const { return held; }
    // Seconds into the sound heard so far: where it started plus what the device has played.
    double Position() const;

    // Called by the audio system.
    void Sync(const ListenerPose& listener);
    void Pause(bool paused);
    void ReleaseDevice();

private:
    bool FillBuffer(std::uint32_t buffer);
    bool UseDevice() const;
    // Pauses or plays the device source for the owner's hold and the system's pause together.
    void ApplyHold();

    AudioSystem* system;
    SampleReader* reader = nullptr;
    std::uint32_t sourceId = 0;
    std::array<std::uint32_t, BUFFER_COUNT> buffers{};
    std::optional<SoundPlacement> applied;
    std::vector<std::int16_t> scratch;
    // Frames in each buffer queued on the source, oldest first.
    std::deque<std::int64_t> queuedFrames;
    // Seconds into the sound of the oldest queued buffer's first frame.
    double queuedStart = 0.0;
    int channels = 1;
    int rate = 44100;
    bool ended = false;
    bool held = false;
    bool pausedBySystem = false;
};

} // namespace Engine
