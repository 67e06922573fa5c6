#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "engine/assets/ImageData.h"

namespace Engine
{

// Reads the first video track of a file frame by frame: libavformat demuxes, libavcodec decodes
// and libswscale turns a frame into RGBA rows from the top. The file is outside input: it is read
// only through the file protocol (no network, no other protocols, no references to other files)
// and only as one of the container formats a game ships (WebM/Matroska, MP4/QuickTime, AVI).
// Frames are decoded on demand, one at a time, on the calling thread: the current frame (the one
// shown) and the next one (whose timestamp says when the current one ends); nothing else is read
// ahead but what the demuxer buffers. Timestamps are seconds from the track's first frame.
class VideoDecoder
{
public:
    // Sides larger than this are refused, so a file cannot ask for an unbounded picture.
    static constexpr int MAX_SIDE = 4096;

    ~VideoDecoder();
    VideoDecoder(const VideoDecoder&) = delete;
    VideoDecoder& operator=(const VideoDecoder&) = delete;

    // The decoder for the file, or nothing with the reason ("not a video file (…)", "has no video
    // track", …) when it cannot be read.
    static std::unique_ptr<VideoDecoder> Open(const std::filesystem::path& file, std::string& error);

    int Width() const;
    int Height() const;
    // Seconds between frames as the track declares its rate (1/30 when it declares none).
    double FrameInterval() const { return frameInterval; }
    // The codec's name ("vp8").
    std::string CodecName() const;

    enum class Result
    {
        Frame, // a frame is there
        End,   // the track has no more frames
        Error  // the data does not decode; the reason is in `error`
    };
    // Makes sure the next frame is decoded and held (decoding one when none is held yet); its
    // timestamp is NextTimestamp(). Timestamps never go backwards: a frame stamped before its
    // predecessor takes the predecessor's time.
    Result Peek(std::string& error);
    bool HasNext() const { return haveNext; }
    double NextTimestamp() const { return nextTimestamp; }
    // The held next frame becomes the current one (false when none is held).
    bool Take();
    bool HasCurrent() const { return haveCurrent; }
    double CurrentTimestamp() const { return currentTimestamp; }
    // Converts the current frame to RGBA into `image` (resized when the frame's size changed).
    bool ConvertCurrent(ImageData& image, std::string& error);

    // Goes back before the first frame; the next Peek gives it.
    bool Rewind(std::string& error);

private:
    struct Impl;
    VideoDecoder();

    std::unique_ptr<Impl> impl;
    double frameInterval = 1.0 / 30.0;
    bool haveNext = false;
    bool haveCurrent = false;
    double nextTimestamp = 0.0;
    double currentTimestamp = 0.0;
};

} // namespace Engine
