/*
 * Wraps one libsndfile handle, read as 16-bit interleaved samples in pieces or, through ReadAll,
 * whole.
 */
#include "engine/audio/SoundFile.h"

#include <sndfile.h>

namespace Engine
{

SoundFile::~SoundFile()
{
    Close();
}

bool SoundFile::Open(const std::string& path, std::string& error)
{
    // Reopening closes the earlier handle first, which would otherwise leak.
    Close();
    SF_INFO info{};
    file = sf_open(path.c_str(), SFM_READ, &info);
    if (file == nullptr)
    {
        error = sf_strerror(nullptr);
        return false;
    }
    if (info.channels <= 0 || info.samplerate <= 0)
    {
        error = "no sound channels";
        Close();
        return false;
    }
    channels = info.channels;
    sampleRate = info.samplerate;
    frames = info.frames;
    return true;
}

void SoundFile::Close()
{
    if (file != nullptr)
        sf_close(file);
    // Cleared so that a second Close, or the destructor after Close, does nothing.
    file = nullptr;
}

std::int64_t SoundFile::Read(std::int16_t* out, std::int64_t maxFrames)
{
    if (file == nullptr || maxFrames <= 0)
        return 0;
    return sf_readf_short(file, out, maxFrames);
}

void SoundFile::Rewind()
{
    if (file != nullptr)
        sf_seek(file, 0, SEEK_SET);
}

bool SoundFile::ReadAll(const std::string& path, PcmData& data, std::string& error)
{
    SoundFile sound;
    if (!sound.Open(path, error))
        return false;
    data.channels = sound.Channels();
    data.sampleRate = sound.SampleRate();
    data.samples.assign(static_cast<std::size_t>(sound.Frames() * sound.Channels()), 0);
    const std::int64_t read = sound.Read(data.samples.data(), sound.Frames());
    // The count of frames in the header may exceed what is decoded, so the tail is cut: 1000
    // stereo frames announced and 900 read leave 1800 samples.
    data.samples.resize(static_cast<std::size_t>(read * sound.Channels()));
    return true;
}

} // namespace Engine
