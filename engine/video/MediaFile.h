#pragma once

#include <cstdint>
#include <filesystem>
#include <string>

struct AVCodecContext;
struct AVFormatContext;
struct AVFrame;
struct AVPacket;

namespace Engine
{

// Opens a video file for reading its tracks: only through the file protocol (no network, no other
// protocols, no references to other files) and only as one of the container formats a game ships
// (WebM/Matroska, MP4/QuickTime, AVI); the track list is read. Null with the reason ("not a video
// file (…)", …) when it cannot be; close it with avformat_close_input.
AVFormatContext* OpenMediaFile(const std::filesystem::path& file, std::string& error);

// The library's text for an error code.
std::string MediaReason(int code);

// One track of a media file with its decoder (one thread: decoding stays on the caller's thread
// and time budget); the demuxer drops every other track's packets.
struct MediaTrack
{
    enum class Opened
    {
        Yes,
        NoTrack, // the file has no track of that kind
        Failed   // the reason is in `error`
    };

    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    int stream = -1;
    double secondsPerTick = 0.0;
    std::int64_t startTimestamp = 0;
    // Set once the demuxer ran dry and the decoder was told so; cleared by a seek.
    bool draining = false;

    MediaTrack() = default;
    ~MediaTrack();
    MediaTrack(const MediaTrack&) = delete;
    MediaTrack& operator=(const MediaTrack&) = delete;

    // Opens the file and the decoder of its best track of `type` (an AVMediaType); `kind` names
    // it in the reasons ("its vp8 video cannot be decoded (…)").
    Opened Open(const std::filesystem::path& file, int type, const char* kind, std::string& error);
    // The next decoded frame into `frame`, reading and sending packets as the decoder wants them:
    // 0, AVERROR_EOF once the track has no more, or the error code (`readFailed` when a packet
    // could not be read, else the data did not decode).
    int Receive(AVFrame* frame, bool& readFailed);
    // Seconds from the track's start of a timestamp of the track.
    double Seconds(std::int64_t stamp) const
    {
        return static_cast<double>(stamp - startTimestamp) * secondsPerTick;
    }
    // Goes back to the key frame at or before `seconds` and empties the decoder; the error code or 0.
    int Seek(double seconds);
};

} // namespace Engine
