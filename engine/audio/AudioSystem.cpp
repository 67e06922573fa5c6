/*
 * Runs a world's audio once per frame and owns the device and the clip buffers. Render steps the
 * bus fades first, so the gains that UpdateSources then sends already include them, and mixes
 * last, on the loopback device only. Sources, feeds and faded groups are held as plain pointers
 * that are not owned, so each must outlive its entry. Without an open device the fades still run,
 * but nothing is sent or mixed.
 */
#include "engine/audio/AudioSystem.h"

#include <AL/al.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioFeed.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"

namespace Engine
{

AudioSystem::AudioSystem(AudioOutput output)
{
    if (device.Open(output))
    {
        device.MakeCurrent();
        // The distance model belongs to the current context, hence the order. At OpenAL's default
        // rolloff, a fully placed sound with a minimum distance of 1 is heard at a quarter of its
        // gain from 4 away.
        alDistanceModel(AL_INVERSE_DISTANCE_CLAMPED);
    }
}

AudioSystem::~AudioSystem()
{
    // Harmless after an earlier teardown, because that run left every list empty.
    OnTeardown();
}

AudioSystem& AudioSystem::Of(World& world)
{
    if (AudioSystem* existing = world.GetSystem<AudioSystem>())
        return *existing;
    return world.AddSystem<AudioSystem>();
}

bool AudioSystem::MakeCurrent() const
{
    if (!device.IsOpen())
        return false;
    device.MakeCurrent();
    return true;
}

void AudioSystem::Register(AudioSource& source)
{
    // Play registers on every start, and a second entry would sync the source twice per frame.
    if (std::find(sources.begin(), sources.end(), &source) == sources.end())
        sources.push_back(&source);
}

void AudioSystem::Unregister(AudioSource& source)
{
    sources.erase(std::remove(sources.begin(), sources.end(), &source), sources.end());
}

void AudioSystem::RegisterFeed(AudioFeed& feed)
{
    feeds.push_back(&feed);
}

void AudioSystem::UnregisterFeed(AudioFeed& feed)
{
    feeds.erase(std::remove(feeds.begin(), feeds.end(), &feed), feeds.end());
}

// The result is stored even when it is 0, so a clip that cannot play is tried, and its error
// logged, only once.
std::uint32_t AudioSystem::BufferFor(const AudioClip& clip)
{
    if (auto found = buffers.find(&clip); found != buffers.end())
        return found->second;
    std::uint32_t made = 0;
    const PcmData& data = clip.GetData();
    if (MakeCurrent() && !data.samples.empty())
    {
        if (data.channels > 2)
        {
            Log::ErrorFormat("Audio clip '{}' has {} channels; only mono and stereo play", clip.GetName(),
                             data.channels);
        }
        else
        {
            ALuint buffer = 0;
            alGenBuffers(1, &buffer);
            // The size is in bytes and counts the samples of both channels: 100 stereo frames are
            // 200 samples, or 400 bytes. OpenAL copies the data.
            alBufferData(buffer, data.channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16,
                         data.samples.data(),
                         static_cast<ALsizei>(data.samples.size() * sizeof(std::int16_t)), data.sampleRate);
            if (alGetError() == AL_NO_ERROR)
                made = buffer;
            else
                alDeleteBuffers(1, &buffer);
        }
    }
    buffers.emplace(&clip, made);
    return made;
}

void AudioSystem::SetPaused(bool value)
{
    // Without a device only the flag is kept; AudioSource::Play reads it when a source starts
    // later.
    if (paused == value || !MakeCurrent())
    {
        paused = value;
        return;
    }
    paused = value;
    for (AudioSource* source : sources)
        source->Pause(paused);
    for (AudioFeed* feed : feeds)
        feed->Pause(paused);
}

void AudioSystem::FadeGroup(AudioMixerGroup& group, float target, float seconds)
{
    // Dropping the running fade leaves at most one per bus, so two fades never pull the same gain
    // in different directions.
    fades.erase(std::remove_if(fades.begin(), fades.end(),
                               [&](const GroupFade& fade) { return fade.group == &group; }),
                fades.end());
    // Written this way round so that NaN is caught along with zero and negative times; StepFades
    // divides by this value.
    if (!(seconds > 0.0F))
    {
        group.SetVolume(target);
        return;
    }
    // Starts from the current gain, so replacing a fade halfway causes no jump.
    fades.push_back({&group, group.GetVolume(), target, seconds, 0.0F});
}

void AudioSystem::StepFades(float delta)
{
    for (GroupFade& fade : fades)
    {
        // Elapsed time is capped at the duration, so a long frame cannot overshoot the target.
        // Going from 1 to 0.2 over 2 seconds, the gain after 0.5 seconds is 1 - 0.8 × 0.25 = 0.8.
        fade.elapsed = std::min(fade.seconds, fade.elapsed + delta);
        fade.group->SetVolume(fade.from + (fade.to - fade.from) * (fade.elapsed / fade.seconds));
    }
    // Finished fades go only after their last gain has been set.
    fades.erase(std::remove_if(fades.begin(), fades.end(),
                               [](const GroupFade& fade) { return fade.elapsed >= fade.seconds; }),
                fades.end());
}

void AudioSystem::PlaceListener()
{
    // With no main camera the listener stays where it last was.
    if (Camera* camera = Camera::Main())
    {
        listener.position = camera->GetTransform().GetPosition();
        listener.rotation = camera->GetTransform().GetRotation();
    }
}

void AudioSystem::UpdateSources()
{
    if (!MakeCurrent())
        return;
    PlaceListener();
    // Sync must not register or unregister anything, since that would change the list during this
    // loop. A source that ends here only stops and stays listed.
    for (AudioSource* source : sources)
        source->Sync(listener);
    for (AudioFeed* feed : feeds)
        feed->Sync(listener);
}

void AudioSystem::RenderFrames(std::int32_t frames)
{
    const std::size_t samples = static_cast<std::size_t>(std::max(0, frames)) * AudioDevice::CHANNELS;
    // The buffer grows but never shrinks; mixedSamples marks how much of it belongs to the last
    // frame. A count of zero or less leaves LastFrame empty.
    if (mixed.size() < samples)
        mixed.resize(samples);
    mixedSamples = samples;
    if (frames > 0 && MakeCurrent())
        device.Render(mixed.data(), frames);
}

float AudioSystem::LastFramePeak() const
{
    float peak = 0.0F;
    for (float sample : LastFrame())
        peak = std::max(peak, std::abs(sample));
    return peak;
}

void AudioSystem::Render()
{
    const float delta = GetWorld().GetClock().RealDeltaTime();
    StepFades(delta);
    UpdateSources();
    if (!device.IsLoopback())
        return;
    // The fraction of a sample frame left over is carried on, so the sound does not drift from the
    // clock. Two steps of 735.6 mix 735 and then 736, leaving 0.2.
    pendingFrames += static_cast<double>(std::max(0.0F, delta)) * AudioDevice::SAMPLE_RATE;
    const auto frames = static_cast<std::int32_t>(std::floor(pendingFrames));
    pendingFrames -= frames;
    RenderFrames(frames);
}

void AudioSystem::OnTeardown()
{
    // Without a device no source was given an id and no clip a buffer, so there is nothing to
    // release here.
    if (MakeCurrent())
    {
        for (AudioSource* source : sources)
            source->ReleaseDevice();
        for (const auto& [clip, buffer] : buffers)
        {
            // Zero entries are clips that got no buffer.
            if (buffer != 0)
            {
                ALuint id = buffer;
                alDeleteBuffers(1, &id);
            }
        }
    }
    // Fed sounds hold on to the system itself: they let go of it even without a device.
    for (AudioFeed* feed : feeds)
        feed->ReleaseDevice();
    sources.clear();
    feeds.clear();
    buffers.clear();
    fades.clear();
}

} // namespace Engine
