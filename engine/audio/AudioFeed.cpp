/*
 * Streams sound from a SampleReader through one OpenAL source and a fixed set of buffers. Start
 * fills and queues the buffers, then repeated calls to Sync take back the ones already heard,
 * refill them and queue them again until the reader runs out. queuedFrames mirrors the source's
 * queue in order, and queuedStart is the time in seconds of its first frame; Position relies on
 * both. The reader is kept by pointer, so it must outlive playback or be dropped through Stop.
 */
#include "engine/audio/AudioFeed.h"

#include <AL/al.h>

#include <cmath>
#include <numeric>

#include "engine/audio/AudioSystem.h"
#include "engine/audio/ListenerPose.h"

namespace Engine
{

AudioFeed::AudioFeed(AudioSystem& owner) : system(&owner)
{
    system->RegisterFeed(*this);
}

AudioFeed::~AudioFeed()
{
    if (system == nullptr)
        return;
    // Stop detaches the buffers and the source is deleted first, because OpenAL will not delete a
    // buffer still attached to a source.
    Stop();
    if (sourceId != 0 && system->MakeCurrent())
    {
        ALuint id = sourceId;
        alDeleteSources(1, &id);
        alDeleteBuffers(BUFFER_COUNT, buffers.data());
    }
    system->UnregisterFeed(*this);
}

bool AudioFeed::UseDevice() const
{
    return sourceId != 0 && system != nullptr && system->MakeCurrent();
}

bool AudioFeed::Start(SampleReader& samples, double seconds)
{
    Stop();
    queuedStart = seconds;
    if (system == nullptr || !system->MakeCurrent())
        return false;
    if (sourceId == 0)
    {
        ALuint id = 0;
        alGenSources(1, &id);
        if (alGetError() != AL_NO_ERROR || id == 0)
            return false;
        alGenBuffers(BUFFER_COUNT, buffers.data());
        if (alGetError() != AL_NO_ERROR)
        {
            alDeleteSources(1, &id);
            return false;
        }
        // Stored only once both source and buffers exist, so a failed attempt leaves 0 and the
        // next Start tries again.
        sourceId = id;
        alSourcei(sourceId, AL_SOURCE_RELATIVE, AL_TRUE);
        // A looping source never reports buffers as processed, so Sync would get none back to
        // refill.
        alSourcei(sourceId, AL_LOOPING, AL_FALSE);
    }
    channels = samples.Channels();
    rate = samples.SampleRate();
    if ((channels != 1 && channels != 2) || rate <= 0)
        return false;
    reader = &samples;
    ended = false;
    scratch.assign(static_cast<std::size_t>(BUFFER_FRAMES * channels), 0);
    int queued = 0;
    for (std::uint32_t buffer : buffers)
    {
        if (!FillBuffer(buffer))
            break;
        ++queued;
    }
    if (queued == 0)
    {
        reader = nullptr;
        return false;
    }
    alSourceQueueBuffers(sourceId, queued, buffers.data());
    applied.reset();
    SendPlacement(
        sourceId,
        PlaceSound(system->Listener(), position, gain, pitch, spatialBlend, minDistance, maxDistance),
        applied);
    pausedBySystem = system->IsPaused();
    if (!held && !pausedBySystem)
        alSourcePlay(sourceId);
    return true;
}

bool AudioFeed::FillBuffer(std::uint32_t buffer)
{
    if (ended)
        return false;
    const std::int64_t frames = reader->Read(scratch.data(), BUFFER_FRAMES);
    if (frames <= 0)
    {
        ended = true;
        return false;
    }
    // OpenAL copies the samples, so scratch can be reused at once. The size is in bytes: 1000
    // stereo frames are 1000 x 2 x 2 = 4000.
    alBufferData(buffer, channels == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16, scratch.data(),
                 static_cast<ALsizei>(frames * channels * static_cast<std::int64_t>(sizeof(std::int16_t))),
                 rate);
    queuedFrames.push_back(frames);
    return true;
}

void AudioFeed::Stop()
{
    if (UseDevice())
    {
        alSourceStop(sourceId);
        alSourcei(sourceId, AL_BUFFER, 0);
    }
    queuedFrames.clear();
    reader = nullptr;
}

void AudioFeed::Hold(bool value)
{
    held = value;
    ApplyHold();
}

void AudioFeed::Pause(bool paused)
{
    pausedBySystem = paused;
    ApplyHold();
}

// The source is resumed only when neither flag is set, so releasing a hold during a system pause
// stays silent.
void AudioFeed::ApplyHold()
{
    if (reader == nullptr || !UseDevice())
        return;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (held || pausedBySystem)
    {
        if (state == AL_PLAYING)
            alSourcePause(sourceId);
    }
    // A source that ran dry is started again by the next refill, from its new buffers.
    else if (state == AL_PAUSED || state == AL_INITIAL)
        alSourcePlay(sourceId);
}

double AudioFeed::Position() const
{
    if (reader == nullptr || !UseDevice())
        return queuedStart;
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
    {
        // Ran dry: everything queued has been heard.
        const std::int64_t all = std::accumulate(queuedFrames.begin(), queuedFrames.end(), std::int64_t{0});
        return queuedStart + static_cast<double>(all) / rate;
    }
    ALint offset = 0;
    alGetSourcei(sourceId, AL_SAMPLE_OFFSET, &offset);
    // The offset counts from the head of the queue, including heard buffers not yet taken back: a
    // start of 2.0 s and 24000 frames at 48000 give 2.5 s.
    return queuedStart + static_cast<double>(offset) / rate;
}

// Makes no context current itself, so the caller must have done so.
void AudioFeed::Sync(const ListenerPose& listener)
{
    if (reader == nullptr || sourceId == 0)
        return;
    SendPlacement(sourceId,
                  PlaceSound(listener, position, gain, pitch, spatialBlend, minDistance, maxDistance),
                  applied);
    if (held || pausedBySystem)
        return;
    ALint processed = 0;
    alGetSourcei(sourceId, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0 && !queuedFrames.empty())
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(sourceId, 1, &buffer);
        // Unqueuing shortens the source's offset by this buffer's frames, so the start moves on by
        // as much: 4410 frames at 44100 add 0.1 s, and Position does not jump.
        queuedStart += static_cast<double>(queuedFrames.front()) / rate;
        queuedFrames.pop_front();
        if (FillBuffer(buffer))
            alSourceQueueBuffers(sourceId, 1, &buffer);
    }
    if (queuedFrames.empty())
        return;
    // A source that ran dry while buffers were still coming (a long frame) is started again.
    ALint state = 0;
    alGetSourcei(sourceId, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
        alSourcePlay(sourceId);
}

// Forgets the OpenAL names without deleting them. With system null, Start fails from then on and
// the destructor returns at once.
void AudioFeed::ReleaseDevice()
{
    reader = nullptr;
    queuedFrames.clear();
    sourceId = 0;
    buffers.fill(0);
    applied.reset();
    system = nullptr;
}

} // namespace Engine
