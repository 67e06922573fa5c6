#include "engine/video/MediaFile.h"

#include <cmath>
#include <mutex>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
}

namespace Engine
{

namespace
{

// Demuxers a shipped video may use. Anything else (playlists, image sequences, raw streams, formats
// that open further files) is refused before a byte of it is interpreted.
constexpr const char* FORMAT_WHITELIST = "matroska,webm,mov,mp4,m4a,3gp,3g2,mj2,avi";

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
        return "not a video file (" + MediaReason(code) + ")";
    const AVInputFormat* format = nullptr;
    const int probed = av_probe_input_buffer2(io, &format, url.c_str(), nullptr, 0, 0);
    avio_closep(&io);
    if (probed < 0 || format == nullptr)
        return "not a video file (" + MediaReason(probed) + ")";
    return std::string("not a video file (it is ") +
           (format->long_name != nullptr ? format->long_name : format->name) +
           "; videos are WebM, Matroska, MP4, QuickTime or AVI files)";
}

} // namespace

std::string MediaReason(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

AVFormatContext* OpenMediaFile(const std::filesystem::path& file, std::string& error)
{
    QuietLibraryLog();
    AVFormatContext* format = nullptr;
    AVDictionary* options = nullptr;
    av_dict_set(&options, "protocol_whitelist", "file", 0);
    av_dict_set(&options, "format_whitelist", FORMAT_WHITELIST, 0);
    // The "file:" prefix keeps a name with a colon in it from being read as another protocol.
    const std::string url = "file:" + file.string();
    int code = avformat_open_input(&format, url.c_str(), nullptr, &options);
    av_dict_free(&options);
    if (code == AVERROR(EINVAL))
    {
        // What the format whitelist refuses; anything else is a file that does not read.
        error = RefusedFormat(url);
        return nullptr;
    }
    if (code < 0)
    {
        error = "not a video file (" + MediaReason(code) + ")";
        return nullptr;
    }
    code = avformat_find_stream_info(format, nullptr);
    if (code < 0)
    {
        error = "its tracks cannot be read (" + MediaReason(code) + ")";
        avformat_close_input(&format);
        return nullptr;
    }
    return format;
}

MediaTrack::~MediaTrack()
{
    av_packet_free(&packet);
    avcodec_free_context(&codec);
    avformat_close_input(&format);
}

MediaTrack::Opened MediaTrack::Open(const std::filesystem::path& file, int type, const char* kind,
                                    std::string& error)
{
    format = OpenMediaFile(file, error);
    if (format == nullptr)
        return Opened::Failed;
    const AVCodec* decoder = nullptr;
    int code = av_find_best_stream(format, static_cast<AVMediaType>(type), -1, -1, &decoder, 0);
    if (code == AVERROR_STREAM_NOT_FOUND)
        return Opened::NoTrack;
    if (code < 0 || decoder == nullptr)
    {
        const AVCodecDescriptor* descriptor =
            code >= 0 ? avcodec_descriptor_get(format->streams[code]->codecpar->codec_id) : nullptr;
        error = std::string("its ") + kind + " cannot be decoded (no decoder for " +
                (descriptor != nullptr ? descriptor->name : "its codec") + ")";
        return Opened::Failed;
    }
    stream = code;
    for (unsigned i = 0; i < format->nb_streams; ++i)
    {
        if (static_cast<int>(i) != stream)
            format->streams[i]->discard = AVDISCARD_ALL;
    }
    const AVStream* track = format->streams[stream];
    secondsPerTick = av_q2d(track->time_base);
    startTimestamp = track->start_time != AV_NOPTS_VALUE ? track->start_time : 0;
    codec = avcodec_alloc_context3(decoder);
    packet = av_packet_alloc();
    if (codec == nullptr || packet == nullptr)
    {
        error = "out of memory";
        return Opened::Failed;
    }
    code = avcodec_parameters_to_context(codec, track->codecpar);
    if (code >= 0)
    {
        codec->thread_count = 1;
        code = avcodec_open2(codec, decoder, nullptr);
    }
    if (code < 0)
    {
        error = std::string("its ") + decoder->name + " " + kind + " cannot be decoded (" +
                MediaReason(code) + ")";
        return Opened::Failed;
    }
    return Opened::Yes;
}

int MediaTrack::Receive(AVFrame* frame, bool& readFailed)
{
    readFailed = false;
    for (;;)
    {
        int code = avcodec_receive_frame(codec, frame);
        // The decoder wanting input after it was told the input ended: nothing more is coming.
        if (code == 0 || code == AVERROR_EOF || (code == AVERROR(EAGAIN) && draining))
            return code == 0 ? 0 : AVERROR_EOF;
        if (code != AVERROR(EAGAIN))
            return code;
        code = av_read_frame(format, packet);
        if (code == AVERROR_EOF)
        {
            draining = true;
            avcodec_send_packet(codec, nullptr);
            continue;
        }
        if (code < 0)
        {
            readFailed = true;
            return code;
        }
        if (packet->stream_index != stream)
        {
            av_packet_unref(packet);
            continue;
        }
        code = avcodec_send_packet(codec, packet);
        av_packet_unref(packet);
        if (code < 0 && code != AVERROR(EAGAIN))
            return code;
    }
}

int MediaTrack::Seek(double seconds)
{
    const double ticks = secondsPerTick > 0.0 ? seconds / secondsPerTick : 0.0;
    const auto stamp = startTimestamp + (std::isfinite(ticks) ? static_cast<std::int64_t>(ticks) : 0);
    const int code = av_seek_frame(format, stream, stamp, AVSEEK_FLAG_BACKWARD);
    if (code < 0)
        return code;
    avcodec_flush_buffers(codec);
    draining = false;
    return 0;
}

} // namespace Engine
