/*
 * Plays a long file through a small ring of OpenAL buffers. Start fills and queues them, then
 * regular Refill calls take back the played ones, decode the next frames into them through
 * `scratch` and queue them again. `ended` stops further reading once the file has nothing left,
 * after which the queue drains. The calls need the source's context to be current.
 */
#include "engine/audio/AudioStream.h"

#include <AL/al.h>

#include "engine/log/Log.h"

namespace Engine
{

AudioStream::~AudioStream()
{
    if (created)
        alDeleteBuffers(BUFFER_COUNT, buffers.data());
}

bool AudioStream::Start(const std::string& path, std::uint32_t source, bool loop)
{
    std::string error;
    if (!file.Open(path, error))
    {
        Log::ErrorFormat("Audio: {} does not stream: {}", path, error);
        return false;
    }
    if (file.Channels() > 2)
    {
        Log::ErrorFormat("Audio: {} has {} channels; only mono and stereo play", path, file.Channels());
        return false;
    }
    if (!created)
    {
        alGenBuffers(BUFFER_COUNT, buffers.data());
        created = alGetError() == AL_NO_ERROR;
        if (!created)
            return false;
    }
    scratch.assign(static_cast<std::size_t>(BUFFER_FRAMES * file.Channels()), 0);
    ended = false;
    int queued = 0;
    // A short file may fill only the first few buffers. Filling in order keeps those at the front
    // of the array, so queueing the first `queued` of them is right.
    for (std::uint32_t buffer : buffers)
    {
        if (!FillBuffer(buffer, loop))
            break;
        ++queued;
    }
    if (queued > 0)
        alSourceQueueBuffers(source, queued, buffers.data());
    return queued > 0;
}

bool AudioStream::FillBuffer(std::uint32_t buffer, bool loop)
{
    if (ended)
        return false;
    std::int64_t frames = file.Read(scratch.data(), BUFFER_FRAMES);
    if (frames < BUFFER_FRAMES && loop)
    {
        file.Rewind();
        // With 100 frames left in a stereo file, the restart is written after the first 200
        // samples, so the loop has no gap.
        frames += file.Read(scratch.data() + frames * file.Channels(), BUFFER_FRAMES - frames);
    }
    if (frames <= 0)
    {
        ended = true;
        return false;
    }
    const ALenum format = file.Channels() == 1 ? AL_FORMAT_MONO16 : AL_FORMAT_STEREO16;
    // The size is in bytes: 1000 stereo frames take 4000. A short last buffer passes only the
    // frames read, not stale samples behind them.
    alBufferData(
        buffer, format, scratch.data(),
        static_cast<ALsizei>(frames * file.Channels() * static_cast<std::int64_t>(sizeof(std::int16_t))),
        file.SampleRate());
    return true;
}

bool AudioStream::Refill(std::uint32_t source, bool loop)
{
    ALint processed = 0;
    alGetSourcei(source, AL_BUFFERS_PROCESSED, &processed);
    while (processed-- > 0)
    {
        ALuint buffer = 0;
        alSourceUnqueueBuffers(source, 1, &buffer);
        // After the end the buffer stays off the queue, so the count below falls to 0 when the
        // rest has played.
        if (FillBuffer(buffer, loop))
            alSourceQueueBuffers(source, 1, &buffer);
    }
    ALint queued = 0;
    alGetSourcei(source, AL_BUFFERS_QUEUED, &queued);
    if (queued == 0)
        return false;
    // A source that ran dry while buffers were still coming is started again.
    ALint state = 0;
    alGetSourcei(source, AL_SOURCE_STATE, &state);
    if (state == AL_STOPPED)
        alSourcePlay(source);
    return true;
}

void AudioStream::Release(std::uint32_t source)
{
    // Detaches the whole queue, which OpenAL allows only on a stopped or unstarted source. The
    // buffers themselves are kept for the next Start.
    alSourcei(source, AL_BUFFER, 0);
    file.Close();
}

} // namespace Engine
