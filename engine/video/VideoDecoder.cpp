/*
 * Steps through a video track with two frames in hand, so a caller can see when the current
 * picture ends before giving it up. Peek decodes into the `next` slot and settles its timestamp,
 * Take moves that frame to the `current` slot, and ConvertCurrent turns the current frame into
 * RGBA pixels. The have flags and timestamps describe the two slots and must change together with
 * them. Rewind empties both slots and starts over.
 */
#include "engine/video/VideoDecoder.h"

#include <cmath>
#include <cstdio>
#include <utility>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

#include "engine/video/MediaFile.h"

namespace Engine
{

namespace
{

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f s", seconds);
    return text;
}

// A frame that fails has no timestamp of its own, so messages place it by its predecessor.
std::string FrameAfter(bool haveCurrent, double seconds)
{
    return haveCurrent ? "the frame after " + Seconds(seconds) : std::string("the first frame");
}

} // namespace

struct VideoDecoder::Impl
{
    MediaTrack track;
    AVFrame* current = nullptr; // the frame shown
    AVFrame* next = nullptr;    // decoded ahead: its timestamp ends the current one
    SwsContext* scaler = nullptr;
    bool ended = false;

    // These calls accept null, so a decoder that Open gave up halfway is destroyed the same way as
    // a complete one.
    ~Impl()
    {
        sws_freeContext(scaler);
        av_frame_free(&current);
        av_frame_free(&next);
    }
};

VideoDecoder::VideoDecoder() : impl(std::make_unique<Impl>()) {}

// Defined here, where Impl is complete, because unique_ptr needs its full type to delete it.
VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error)
{
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    Impl& d = *decoder->impl;
    switch (d.track.Open(file, AVMEDIA_TYPE_VIDEO, "video", error))
    {
    case MediaTrack::Opened::Yes:
        break;
    case MediaTrack::Opened::NoTrack:
        error = "has no video track";
        return nullptr;
    case MediaTrack::Opened::Failed:
        return nullptr;
    }
    const AVStream* stream = d.track.format->streams[d.track.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    // Checks the size the container declares; ConvertCurrent checks each frame again, since a
    // stream can change size midway.
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > MAX_SIDE ||
        parameters->height > MAX_SIDE)
    {
        error = "its video is " + std::to_string(parameters->width) + "x" +
                std::to_string(parameters->height) + " pixels (at most " + std::to_string(MAX_SIDE) +
                " a side)";
        return nullptr;
    }
    d.current = av_frame_alloc();
    d.next = av_frame_alloc();
    if (d.current == nullptr || d.next == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    const AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
                                ? stream->avg_frame_rate
                                : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
    {
        // The interval is the inverse of the rate: 25/1 gives 0.04 s. Values outside 0.0001 to 10
        // s are ignored and the default 1/30 stays, so the interval is always positive.
        const double interval = av_q2d(av_inv_q(rate));
        if (std::isfinite(interval) && interval > 1e-4 && interval < 10.0)
            decoder->frameInterval = interval;
    }
    return decoder;
}

int VideoDecoder::Width() const
{
    return impl->track.codec->width;
}

int VideoDecoder::Height() const
{
    return impl->track.codec->height;
}

std::string VideoDecoder::CodecName() const
{
    return impl->track.codec->codec != nullptr ? impl->track.codec->codec->name : "";
}

// Calling it again without Take decodes nothing more: a held frame is reported again, and so is
// the end until Rewind.
VideoDecoder::Result VideoDecoder::Peek(std::string& error)
{
    Impl& d = *impl;
    if (haveNext)
        return Result::Frame;
    if (d.ended)
        return Result::End;
    bool readFailed = false;
    const int code = d.track.Receive(d.next, readFailed);
    if (code == AVERROR_EOF)
    {
        d.ended = true;
        return Result::End;
    }
    if (code < 0)
    {
        const std::string after = FrameAfter(haveCurrent, currentTimestamp);
        error = readFailed ? "the data of " + after + " cannot be read (" + MediaReason(code) + ")"
                           : after + " does not decode (" + MediaReason(code) + ")";
        return Result::Error;
    }
    const std::int64_t stamp = d.next->best_effort_timestamp;
    const double previous = haveCurrent ? currentTimestamp : 0.0;
    // A frame without a stamp is placed one interval after its predecessor, or at 0 when it is the
    // first. The check below then keeps time from running back: after a frame at 2.0 s, a stamp of
    // 1.9 s becomes 2.0 s.
    double seconds =
        stamp != AV_NOPTS_VALUE ? d.track.Seconds(stamp) : previous + (haveCurrent ? frameInterval : 0.0);
    if (!std::isfinite(seconds) || seconds < previous)
        seconds = previous;
    nextTimestamp = seconds;
    haveNext = true;
    return Result::Frame;
}

bool VideoDecoder::Take()
{
    if (!haveNext)
        return false;
    // Swaps the frame pointers, so no pixels are copied. The old picture is then unreferenced,
    // which leaves an empty frame for the next Peek to fill.
    std::swap(impl->current, impl->next);
    av_frame_unref(impl->next);
    currentTimestamp = nextTimestamp;
    haveCurrent = true;
    haveNext = false;
    return true;
}

bool VideoDecoder::ConvertCurrent(ImageData& image, std::string& error)
{
    Impl& d = *impl;
    if (!haveCurrent)
    {
        error = "no frame has been decoded";
        return false;
    }
    const AVFrame& frame = *d.current;
    const int width = frame.width;
    const int height = frame.height;
    if (width <= 0 || height <= 0 || width > MAX_SIDE || height > MAX_SIDE)
    {
        error = "the frame at " + Seconds(currentTimestamp) + " is " + std::to_string(width) + "x" +
                std::to_string(height) + " pixels (at most " + std::to_string(MAX_SIDE) + " a side)";
        return false;
    }
    // Reuses the scaler while size and format stay the same, else frees it and makes another, so
    // the returned pointer must replace the old one. Both sizes are equal: only the pixel format
    // changes.
    d.scaler = sws_getCachedContext(d.scaler, width, height, static_cast<AVPixelFormat>(frame.format), width,
                                    height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (d.scaler == nullptr)
    {
        error = "the frame at " + Seconds(currentTimestamp) + " has a pixel format that cannot be converted";
        return false;
    }
    image.width = width;
    image.height = height;
    // With both sides at most 4096 this is at most 67,108,864 bytes.
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    // RGBA is one packed plane with no padding between rows: a 640 pixel wide frame has a stride
    // of 2560 bytes.
    std::uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(d.scaler, frame.data, frame.linesize, 0, height, planes, strides);
    return true;
}

bool VideoDecoder::Rewind(std::string& error)
{
    Impl& d = *impl;
    // The seek comes first, so when it fails the held frames and their timestamps are still
    // intact.
    const int code = d.track.Seek(0.0);
    if (code < 0)
    {
        error = "cannot go back to the start (" + MediaReason(code) + ")";
        return false;
    }
    av_frame_unref(d.current);
    av_frame_unref(d.next);
    d.ended = false;
    haveNext = false;
    // With this still set, Peek would lift the early frames to the old current timestamp.
    haveCurrent = false;
    nextTimestamp = 0.0;
    currentTimestamp = 0.0;
    return true;
}

} // namespace Engine
