/*
 * Drives one engine audio source through fade-in, playback and fade-out. Play and Stop only set
 * the start and goal of the fade; Update moves the level each frame, writes the gain and releases
 * the clip once a fade-out ends. A player without a clip counts as idle.
 */
#include "loomwork/presentation/AudioBuffer.h"

#include <cmath>

#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "loomwork/presentation/AudioManager.h"

namespace Loomwork::Core
{

AudioBuffer::AudioBuffer(Engine::AudioSource& source, int32_t volumeIndex)
    : audio(&source), indexVolume(volumeIndex)
{
}

void AudioBuffer::Play(Engine::AudioClip* audioClip, float fadeDuration, float volume,
                       Engine::AudioMixerGroup* mixer)
{
    Engine::AudioSource* source = audio.Get();
    if (source == nullptr)
        return;
    clipVolume = volume;
    smoothTime = fadeDuration;
    source->SetClip(audioClip);
    source->SetOutput(mixer);
    // A fade of 0.001 s or less starts at level 1; one of 0.5 s starts silent and rises.
    opacityValue = fadeDuration <= ZERO ? 1.0F : 0.0F;
    opacityTarget = 1.0F;
    opacityVelocity = 0.0F;
    // The first frame's gain is the starting level, not the source's last one.
    source->SetVolume(opacityValue * clipVolume * AudioManager::GetGlobalVolume(indexVolume) *
                      AudioManager::GetGlobalMastrVolume());
    source->Play();
}

void AudioBuffer::Stop(float fadeDuration)
{
    smoothTime = fadeDuration;
    // The current level is kept, so a stop at level 0.4 during a fade-in falls from 0.4 without a
    // jump.
    opacityTarget = 0.0F;
    opacityVelocity = 0.0F;
    if (fadeDuration <= ZERO)
        StopNow();
}

void AudioBuffer::StopNow()
{
    if (Engine::AudioSource* source = audio.Get())
    {
        source->Stop();
        // Clearing the clip marks the player idle: Update skips it and searches by clip no longer
        // find it.
        source->SetClip(nullptr);
    }
}

void AudioBuffer::Update(float deltaTime)
{
    Engine::AudioSource* source = audio.Get();
    if (source == nullptr || source->GetClip() == nullptr || !source->IsPlaying())
        return;
    opacityValue =
        Engine::Mathf::SmoothDamp(opacityValue, opacityTarget, opacityVelocity, smoothTime, deltaTime);
    // The smoothing only settles on its own a millionth away, long after the fade time; a level
    // a thousandth (60 dB) away is already inaudible, so the fade ends there.
    if (std::fabs(opacityValue - opacityTarget) < SETTLED)
    {
        // With goal 0, a level of 0.0008 becomes exactly 0 here, and the check below stops the
        // source in the same frame.
        opacityValue = opacityTarget;
        opacityVelocity = 0.0F;
    }
    // Level 0.5, clip volume 0.8, channel 0.5 and master 1 give a gain of 0.2. Reading the globals
    // each frame lets volume changes reach clips already playing.
    source->SetVolume(opacityValue * clipVolume * AudioManager::GetGlobalVolume(indexVolume) *
                      AudioManager::GetGlobalMastrVolume());
    // The sum is near 0 only when both goal and level are; a fade-in at level 0 still sums to 1.
    if (Engine::Mathf::Approximately(opacityTarget + opacityValue, 0.0F))
        StopNow();
}

Engine::AudioClip* AudioBuffer::GetAudioClip() const
{
    const Engine::AudioSource* source = audio.Get();
    return source != nullptr ? source->GetClip() : nullptr;
}

void AudioBuffer::SetPosition(const Engine::Vector3& position)
{
    if (Engine::AudioSource* source = audio.Get())
        source->GetTransform().SetPosition(position);
}

void AudioBuffer::SetPitch(float pitch)
{
    if (Engine::AudioSource* source = audio.Get())
        source->SetPitch(pitch);
}

void AudioBuffer::SetSpatialBlend(float spatialBlend)
{
    if (Engine::AudioSource* source = audio.Get())
    {
        source->spatialBlend = spatialBlend;
        source->spatialize = !Engine::Mathf::Approximately(spatialBlend, 0.0F);
    }
}

} // namespace Loomwork::Core
