#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFeed.h"

namespace Engine
{

// Reads the sound track of a video file (its best audio track) as 16-bit interleaved samples for
// an AudioFeed: libavformat demuxes (with the same file and container limits as the picture),
// libavcodec decodes and libswresample converts to mono (a mono track) or stereo (any other) at
// the track's own rate. Decoded on demand on the calling thread, one packet at a time: a Read
// decodes just enough packets for the frames asked. Seconds are from the track's first sample.
class VideoAudioDecoder : public SampleReader
{
public:
    // Rates outside this are refused, so a file cannot ask for an absurd resampling.
    static constexpr int MIN_RATE = 8000;
    static constexpr int MAX_RATE = 192000;

    ~VideoAudioDecoder() override;
    VideoAudioDecoder(const VideoAudioDecoder&) = delete;
    VideoAudioDecoder& operator=(const VideoAudioDecoder&) = delete;

    // The decoder for the file's sound track. Null with an empty `error` when the file has none;
    // null with the reason when it has one that cannot be decoded.
    static std::unique_ptr<VideoAudioDecoder> Open(const std::filesystem::path& file, std::string& error);

    int Channels() const override { return channels; }
    int SampleRate() const override { return rate; }
    // Fewer frames than asked at the end of the track, or when the data stops decoding (then
    // Failure() says why and nothing more is read until the next Seek).
    std::int64_t Read(std::int16_t* out, std::int64_t frames) override;
    // The next Read starts `seconds` into the track.
    bool Seek(double seconds, std::string& error);
    const std::string& Failure() const { return failure; }
    std::string CodecName() const;

private:
    struct Impl;
    VideoAudioDecoder();
    // Decodes the next frame of sound into `pending`; false at the end or on an error.
    bool DecodeMore();

    std::unique_ptr<Impl> impl;
    int channels = 1;
    int rate = 44100;
    std::vector<std::int16_t> pending; // converted frames not yet read
    std::size_t pendingOffset = 0;     // samples of `pending` already read
    double skipUntil = 0.0;            // after a seek: samples before this are dropped
    double decodedUntil = 0.0;         // seconds of track converted so far
    std::string failure;
    bool ended = false;
};

} // namespace Engine
