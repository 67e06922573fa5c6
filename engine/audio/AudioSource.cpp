/*
 * Drives one OpenAL source from a component's clip and fields. Play creates the device source on
 * first use, registers with the world's AudioSystem and attaches either the system's shared buffer
 * or a stream's queue. From then on the system calls Sync at each render step, and Pause when its
 * own pause changes. The playing flag gates both calls, and a zero sourceId means there is no
 * device source to talk to.
 */
#include "engine/audio/AudioSource.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioStream.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/ListenerPose.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{
namespace
{

float SafeGain(float value)
{
    return std::isfinite(value) ? std::max(0.0F, value) : 0.0F;
}

// The fields are public and can skip the setters, so the value is cleaned again when it is sent:
// -1 becomes 0.01, while NaN or infinity falls back to normal speed.
float SafePitch(float value)
{
    return std::isfinite(value) ? std::max(AudioSource::MIN_PITCH, value) : 1.0F;
}

} // namespace

AudioSource::AudioSource() = default;
AudioSource::~AudioSource() = default;

void AudioSource::SetClip(AudioClip* value)
{
    clip.asset = Ref<AudioClip>(value);
    clip.path = value != nullptr ? value->GetResourcePath() : std::string();
}

void AudioSource::SetVolume(float value)
{
    volume = SafeGain(value);
}

void AudioSource::SetPitch(float value)
{
    pitch = SafePitch(value);
}

float AudioSource::EffectiveGain() const
{
    if (mute)
        return 0.0F;
    // With no group assigned the bus counts as 1. A volume of 0.5 through buses that multiply to
    // 0.4 gives 0.2.
    const float bus = outputAudioMixerGroup ? outputAudioMixerGroup->EffectiveVolume() : 1.0F;
    return SafeGain(volume) * bus;
}

bool AudioSource::EnsureSource()
{
    if (sourceId != 0)
        return true;
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    if (!audio.MakeCurrent())
        return false;
    ALuint id = 0;
    alGenSources(1, &id);
    if (alGetError() != AL_NO_ERROR || id == 0)
        return false;
    sourceId = id;
    system = &audio;
    // A new device source has been given nothing yet, so the first placement must be sent in full.
    applied.reset();
    // PlaceSound gives positions relative to the listener, and this flag makes OpenAL read them
    // that way.
    alSourcei(sourceId, AL_SOURCE_RELATIVE, AL_TRUE);
    return true;
}

bool AudioSource::UseDevice() const
{
    return sourceId != 0 && system != nullptr && system->MakeCurrent();
}

void AudioSource::Play()
{
    AudioClip* playedClip = clip.Get();
    if (playedClip == nullptr || !EnsureSource())
    {
        Stop();
        return;
    }
    AudioSystem& audio = AudioSystem::Of(GetWorld());
    // OpenAL refuses a new AL_BUFFER on a playing or paused source, so the old sound is stopped
    // and detached first.
    Stop();
    audio.Register(*this);
    pausedByListener = false;
    if (playedClip->IsStreamed())
    {
        if (!stream)
            stream = std::make_unique<AudioStream>();
        // On failure the source stays registered but playing is still false, so Sync and Pause
        // pass over it.
        if (!stream->Start(playedClip->GetFilePath(), sourceId, loop))
            return;
        // A looping device source would repeat its queued buffers; the stream loops the file
        // itself as it refills.
        alSourcei(sourceId, AL_LOOPING, AL_FALSE);
    }
    else
    {
        const std::uint32_t buffer = audio.BufferFor(*playedClip);
        if (buffer == 0)
            return;
        alSourcei(sourceId, AL_BUFFER, static_cast<ALint>(buffer));
        alSourcei(sourceId, AL_LOOPING, loop ? AL_TRUE : AL_FALSE);
    }
    // Sent before playback begins, so that the first samples are not heard with an earlier gain or
    // place.
    ApplyPlacement(audio.Listener());
    alSourcePlay(sourceId);
    playing = true;
    // Pause ignores a source that is not playing, so this has to follow the line that sets the
    // flag.
    if (audio.IsPaused())
        Pause(true);
}

void AudioSource::Stop()
{
    playing = false;
    pausedByListener = false;
    if (!UseDevice())
        return;
    // Stopping comes first because OpenAL only lets go of buffers on a source that is no longer
    // playing.
    alSourceStop(sourceId);
    if (stream)
        stream->Release(sourceId);
    else
        alSourcei(sourceId, AL_BUFFER, 0);
}

bool AudioSource::IsPlaying() const
{
    if (!playing || sourceId == 0)
        return false;
    // The answer comes from the flag here, without asking the device.
    if (pausedByListener)
        return true;
    if (!UseDevice())
        return false;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    // A streamed source can run dry and stop before the next Refill, so a stopped state still
    // counts as playing for it. For a clip held in one buffer, stopped means it has ended.
    return state == AL_PLAYING || state == AL_PAUSED || (stream != nullptr && state != AL_INITIAL);
}

float AudioSource::GetTime() const
{
    if (!UseDevice())
        return 0.0F;
    ALfloat seconds = 0.0F;
    alGetSourcef(sourceId, AL_SEC_OFFSET, &seconds);
    return seconds;
}

void AudioSource::ApplyPlacement(const ListenerPose& listener)
{
    const float blend = spatialize ? spatialBlend : 0.0F;
    SendPlacement(sourceId,
                  PlaceSound(listener, GetTransform().GetPosition(), EffectiveGain(), SafePitch(pitch), blend,
                             minDistance, maxDistance),
                  applied);
}

void AudioSource::Sync(const ListenerPose& listener)
{
    if (!playing || sourceId == 0)
        return;
    ApplyPlacement(listener);
    // While paused the stream is left alone. Once Refill reports that nothing is left, Stop clears
    // playing and releases the queue.
    if (stream && !pausedByListener && !stream->Refill(sourceId, loop))
        Stop();
}

void AudioSource::Pause(bool paused)
{
    // Repeated calls with the same value do nothing, so a source is not told to play again while
    // it is already running.
    if (!playing || sourceId == 0 || paused == pausedByListener)
        return;
    pausedByListener = paused;
    if (paused)
        alSourcePause(sourceId);
    else
        alSourcePlay(sourceId);
}

// Makes no OpenAL calls. With sourceId back at 0, a later Stop from OnDisabled or OnDestroyed
// touches no device, and a later Play would have to create a new source.
void AudioSource::ReleaseDevice()
{
    if (stream)
        stream->Forget();
    stream.reset();
    sourceId = 0;
    system = nullptr;
    applied.reset();
    playing = false;
    pausedByListener = false;
}

void AudioSource::OnEnabled()
{
    if (playOnEnable && clip)
        Play();
}

void AudioSource::OnDisabled()
{
    Stop();
}

void AudioSource::OnDestroyed()
{
    // Looks the system up without creating one, unlike AudioSystem::Of, so destroying a source
    // never brings up audio output.
    AudioSystem* audio = GetWorld().GetSystem<AudioSystem>();
    if (audio == nullptr)
        return;
    Stop();
    // The system holds plain pointers, so this one must leave its list before the component goes.
    audio->Unregister(*this);
    if (sourceId != 0 && audio->MakeCurrent())
    {
        stream.reset();
        ALuint id = sourceId;
        alDeleteSources(1, &id);
    }
    sourceId = 0;
    system = nullptr;
}

void AudioSource::Reflect(TypeBuilder<AudioSource>& type)
{
    type.Name("Engine.AudioSource")
        .Field("clip", &AudioSource::clip)
        .Field("outputAudioMixerGroup", &AudioSource::outputAudioMixerGroup)
        .Field("playOnEnable", &AudioSource::playOnEnable)
        .Field("loop", &AudioSource::loop)
        .Field("mute", &AudioSource::mute)
        .Field("volume", &AudioSource::volume)
        .Field("pitch", &AudioSource::pitch)
        .Field("spatialBlend", &AudioSource::spatialBlend)
        .Field("spatialize", &AudioSource::spatialize)
        .Field("minDistance", &AudioSource::minDistance)
        .Field("maxDistance", &AudioSource::maxDistance);
}

} // namespace Engine
