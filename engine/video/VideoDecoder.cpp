#include "engine/video/VideoDecoder.h"

#include <cmath>
#include <cstdio>
#include <mutex>
#include <utility>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/imgutils.h>
#include <libswscale/swscale.h>
}

namespace Engine
{

namespace
{

// Demuxers a shipped video may use. Anything else (playlists, image sequences, raw streams, formats
// that open further files) is refused before a byte of it is interpreted.
constexpr const char* FORMAT_WHITELIST = "matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,avi";

std::string Reason(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

std::string Seconds(double seconds)
{
    char text[32];
    std::snprintf(text, sizeof(text), "%.3f s", seconds);
    return text;
}

// The library's own log lines would go to the console beside ours; what failed is reported by the
// caller from the codes, so the library is kept quiet.
void QuietLibraryLog()
{
    static std::once_flag once;
    std::call_once(once, [] { av_log_set_level(AV_LOG_QUIET); });
}

// Why a file the format whitelist refused is refused: the format it is, when it is one at all.
std::string RefusedFormat(const std::string& url)
{
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    AVIOContext* io = nullptr;
    const int code = avio_open2(&io, url.c_str(), AVIO_FLAG_READ, nullptr, &options);
    av_dict_free(&options);
    if (code < 0)
        return "not a video file (" + Reason(code) + ")";
    const AVInputFormat* format = nullptr;
    const int probed = av_probe_input_buffer2(io, &format, url.c_str(), nullptr, 0, 0);
    avio_closep(&io);
    if (probed < 0 || format == nullptr)
        return "not a video file (" + Reason(probed) + ")";
    return std::string("not a video file (it is ") +
           (format->long_name != nullptr ? format->long_name : format->name) +
           "; videos are WebM, Matroska, MP4, QuickTime or AVI files)";
}

std::string FrameAfter(bool haveCurrent, double seconds)
{
    return haveCurrent ? "the frame after " + Seconds(seconds) : std::string("the first frame");
}

} // namespace

struct VideoDecoder::Impl
{
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVPacket* packet = nullptr;
    AVFrame* current = nullptr; // the frame shown
    AVFrame* next = nullptr;    // decoded ahead: its timestamp ends the current one
    SwsContext* scaler = nullptr;
    int stream = -1;
    AVRational timeBase{1, 1};
    std::int64_t startTimestamp = 0;
    // Set once the demuxer ran dry and the decoder was told so; cleared by a seek.
    bool draining = false;
    bool ended = false;

    ~Impl()
    {
        sws_freeContext(scaler);
        av_frame_free(&current);
        av_frame_free(&next);
        av_packet_free(&packet);
        avcodec_free_context(&codec);
        avformat_close_input(&format);
    }
};

VideoDecoder::VideoDecoder() : impl(std::make_unique<Impl>()) {}

VideoDecoder::~VideoDecoder() = default;

std::unique_ptr<VideoDecoder> VideoDecoder::Open(const std::filesystem::path& file, std::string& error)
{
    QuietLibraryLog();
    std::unique_ptr<VideoDecoder> decoder(new VideoDecoder());
    Impl& d = *decoder->impl;

    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", FORMAT_WHITELIST, 0);
    // The "file:" prefix keeps a name with a colon in it from being read as another protocol.
    const std::string url = "file:" + file.string();
    int code = avformat_open_input(&d.format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code == AVERROR(EINVAL))
    {
        // What the format whitelist refuses; anything else is a file that does not read.
        error = RefusedFormat(url);
        return nullptr;
    }
    if (code < 0)
    {
        error = "not a video file (" + Reason(code) + ")";
        return nullptr;
    }
    code = avformat_find_stream_info(d.format, nullptr);
    if (code < 0)
    {
        error = "its tracks cannot be read (" + Reason(code) + ")";
        return nullptr;
    }
    const AVCodec* codec = nullptr;
    code = av_find_best_stream(d.format, AVMEDIA_TYPE_VIDEO, -1, -1, &codec, 0);
    if (code == AVERROR_STREAM_NOT_FOUND)
    {
        error = "has no video track";
        return nullptr;
    }
    if (code < 0 || codec == nullptr)
    {
        const AVCodecDescriptor* descriptor =
            code >= 0 ? avcodec_descriptor_get(d.format->streams[code]->codecpar->codec_id) : nullptr;
        error = std::string("its video cannot be decoded (no decoder for ") +
                (descriptor != nullptr ? descriptor->name : "its codec") + ")";
        return nullptr;
    }
    d.stream = code;
    AVStream* stream = d.format->streams[d.stream];
    const AVCodecParameters* parameters = stream->codecpar;
    if (parameters->width <= 0 || parameters->height <= 0 || parameters->width > MAX_SIDE ||
        parameters->height > MAX_SIDE)
    {
        error = "its video is " + std::to_string(parameters->width) + "x" +
                std::to_string(parameters->height) + " pixels (at most " + std::to_string(MAX_SIDE) +
                " a side)";
        return nullptr;
    }
    // Only the video track is read; the demuxer drops every other track's packets.
    for (unsigned i = 0; i < d.format->nb_streams; ++i)
    {
        if (static_cast<int>(i) != d.stream)
            d.format->streams[i]->discard = AVDISCARD_ALL;
    }

    d.codec = avcodec_alloc_context3(codec);
    d.packet = av_packet_alloc();
    d.current = av_frame_alloc();
    d.next = av_frame_alloc();
    if (d.codec == nullptr || d.packet == nullptr || d.current == nullptr || d.next == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    code = avcodec_parameters_to_context(d.codec, parameters);
    if (code >= 0)
    {
        // One thread: a frame comes out for each packet that goes in, and decoding stays on the
        // caller's thread and time budget.
        d.codec->thread_count = 1;
        code = avcodec_open2(d.codec, codec, nullptr);
    }
    if (code < 0)
    {
        error = std::string("its ") + codec->name + " video cannot be decoded (" + Reason(code) + ")";
        return nullptr;
    }

    d.timeBase = stream->time_base;
    d.startTimestamp = stream->start_time != AV_NOPTS_VALUE ? stream->start_time : 0;
    const AVRational rate = stream->avg_frame_rate.num > 0 && stream->avg_frame_rate.den > 0
                                ? stream->avg_frame_rate
                                : stream->r_frame_rate;
    if (rate.num > 0 && rate.den > 0)
    {
        const double interval = av_q2d(av_inv_q(rate));
        if (std::isfinite(interval) && interval > 1e-4 && interval < 10.0)
            decoder->frameInterval = interval;
    }
    return decoder;
}

int VideoDecoder::Width() const
{
    return impl->codec->width;
}

int VideoDecoder::Height() const
{
    return impl->codec->height;
}

std::string VideoDecoder::CodecName() const
{
    return impl->codec->codec != nullptr ? impl->codec->codec->name : "";
}

VideoDecoder::Result VideoDecoder::Peek(std::string& error)
{
    Impl& d = *impl;
    if (haveNext)
        return Result::Frame;
    if (d.ended)
        return Result::End;
    for (;;)
    {
        int code = avcodec_receive_frame(d.codec, d.next);
        if (code == 0)
        {
            const std::int64_t stamp = d.next->best_effort_timestamp;
            const double previous = haveCurrent ? currentTimestamp : 0.0;
            double seconds = stamp != AV_NOPTS_VALUE
                                 ? static_cast<double>(stamp - d.startTimestamp) * av_q2d(d.timeBase)
                                 : previous + (haveCurrent ? frameInterval : 0.0);
            if (!std::isfinite(seconds) || seconds < previous)
                seconds = previous;
            nextTimestamp = seconds;
            haveNext = true;
            return Result::Frame;
        }
        if (code == AVERROR_EOF)
        {
            d.ended = true;
            return Result::End;
        }
        const std::string after = FrameAfter(haveCurrent, currentTimestamp);
        if (code != AVERROR(EAGAIN))
        {
            error = after + " does not decode (" + Reason(code) + ")";
            return Result::Error;
        }
        if (d.draining)
        {
            // The decoder wants input after it was told the input ended: nothing more is coming.
            d.ended = true;
            return Result::End;
        }
        code = av_read_frame(d.format, d.packet);
        if (code == AVERROR_EOF)
        {
            d.draining = true;
            avcodec_send_packet(d.codec, nullptr);
            continue;
        }
        if (code < 0)
        {
            error = "the data of " + after + " cannot be read (" + Reason(code) + ")";
            return Result::Error;
        }
        if (d.packet->stream_index != d.stream)
        {
            av_packet_unref(d.packet);
            continue;
        }
        code = avcodec_send_packet(d.codec, d.packet);
        av_packet_unref(d.packet);
        if (code < 0 && code != AVERROR(EAGAIN))
        {
            error = after + " does not decode (" + Reason(code) + ")";
            return Result::Error;
        }
    }
}

bool VideoDecoder::Take()
{
    if (!haveNext)
        return false;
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
    d.scaler = sws_getCachedContext(d.scaler, width, height, static_cast<AVPixelFormat>(frame.format), width,
                                    height, AV_PIX_FMT_RGBA, SWS_POINT, nullptr, nullptr, nullptr);
    if (d.scaler == nullptr)
    {
        error = "the frame at " + Seconds(currentTimestamp) + " has a pixel format that cannot be converted";
        return false;
    }
    image.width = width;
    image.height = height;
    image.pixels.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    std::uint8_t* planes[4] = {image.pixels.data(), nullptr, nullptr, nullptr};
    int strides[4] = {width * 4, 0, 0, 0};
    sws_scale(d.scaler, frame.data, frame.linesize, 0, height, planes, strides);
    return true;
}

bool VideoDecoder::Rewind(std::string& error)
{
    Impl& d = *impl;
    const int code = av_seek_frame(d.format, d.stream, d.startTimestamp, AVSEEK_FLAG_BACKWARD);
    if (code < 0)
    {
        error = "cannot go back to the start (" + Reason(code) + ")";
        return false;
    }
    avcodec_flush_buffers(d.codec);
    av_frame_unref(d.current);
    av_frame_unref(d.next);
    d.draining = false;
    d.ended = false;
    haveNext = false;
    haveCurrent = false;
    nextTimestamp = 0.0;
    currentTimestamp = 0.0;
    return true;
}

} // namespace Engine
