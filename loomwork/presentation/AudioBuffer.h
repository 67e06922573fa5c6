#pragma once

#include <cstdint>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Ref.h"

namespace Loomwork::Core
{

// One player of the audio manager's pools: an engine source with its own fade. Its level moves
// towards 1 while playing and towards 0 while fading out, and the source's gain is that level
// times the caller's volume, the channel's volume and the master volume.
class AudioBuffer
{
public:
    // Fade durations at or below it count as no fade (seconds).
    static constexpr float ZERO = 0.001F;
    // How close to its goal a fade level counts as arrived.
    static constexpr float SETTLED = 0.001F;

    Engine::Ref<Engine::AudioSource> audio;
    int32_t indexVolume = 0;
    float clipVolume = 1.0F;
    float smoothTime = 1.0F; // seconds
    float opacityValue = 1.0F;
    float opacityTarget = 1.0F;
    float opacityVelocity = 0.0F;

    AudioBuffer() = default;
    AudioBuffer(Engine::AudioSource& source, int32_t volumeIndex);

    void Play(Engine::AudioClip* audioClip, float fadeDuration, float volume, Engine::AudioMixerGroup* mixer);
    void Stop(float fadeDuration);
    // One frame of the fade, over deltaTime seconds of game time.
    void Update(float deltaTime);

    Engine::AudioClip* GetAudioClip() const;
    void SetPosition(const Engine::Vector3& position);
    void SetPitch(float pitch);
    void SetSpatialBlend(float spatialBlend);

private:
    void StopNow();
};

} // namespace Loomwork::Core
