#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <unordered_map>
#include <vector>

#include "engine/audio/AudioDevice.h"
#include "engine/audio/ListenerPose.h"
#include "engine/world/WorldSystem.h"

namespace Engine
{

class AudioClip;
class AudioFeed;
class AudioMixerGroup;
class AudioSource;

// The world's sound output. At the render step of every frame (after animation and the
// after-frame callbacks, so every object is where the frame leaves it) it places the listener on
// the main camera, moves the buses through their snapshot transitions, sends every playing
// source its gain, pitch and place, and refills the streamed clips. On the loopback device it
// then mixes exactly the frame's time of sound, which tests read back (LastFrame).
class AudioSystem : public WorldSystem
{
public:
    explicit AudioSystem(AudioOutput output = AudioOutput::Loopback);
    ~AudioSystem() override;

    static AudioSystem& Of(World& world);

    bool MakeCurrent() const;
    bool IsLoopback() const { return device.IsLoopback(); }
    const ListenerPose& Listener() const { return listener; }

    void Register(AudioSource& source);
    void Unregister(AudioSource& source);
    std::size_t SourceCount() const { return sources.size(); }
    // Fed sounds (a video's sound track) are paused, updated and let go with the sources.
    void RegisterFeed(AudioFeed& feed);
    void UnregisterFeed(AudioFeed& feed);

    // The device buffer holding a clip's samples (made once per clip); 0 when it has none.
    std::uint32_t BufferFor(const AudioClip& clip);

    // Every source paused (held where it is) or resumed; sources started while paused wait too.
    void SetPaused(bool paused);
    bool IsPaused() const { return paused; }

    // Moves a bus's gain to target in a straight line over seconds of real time.
    void FadeGroup(AudioMixerGroup& group, float target, float seconds);

    // Places the listener and updates every source (what the render step does before mixing).
    void UpdateSources();
    // Mixes frames of sound from the loopback device into the last-frame buffer.
    void RenderFrames(std::int32_t frames);
    // Interleaved stereo float samples mixed by the last frame (loopback only).
    std::span<const float> LastFrame() const { return {mixed.data(), mixedSamples}; }
    // The largest absolute sample of the last frame.
    float LastFramePeak() const;

    void Render() override;
    void OnTeardown() override;

private:
    struct GroupFade
    {
        AudioMixerGroup* group = nullptr;
        float from = 0.0F;
        float to = 0.0F;
        float seconds = 0.0F;
        float elapsed = 0.0F;
    };

    void StepFades(float delta);
    void PlaceListener();

    AudioDevice device;
    ListenerPose listener;
    std::vector<AudioSource*> sources;
    std::vector<AudioFeed*> feeds;
    std::unordered_map<const AudioClip*, std::uint32_t> buffers;
    std::vector<GroupFade> fades;
    std::vector<float> mixed;
    std::size_t mixedSamples = 0;
    double pendingFrames = 0.0;
    bool paused = false;
};

} // namespace Engine
