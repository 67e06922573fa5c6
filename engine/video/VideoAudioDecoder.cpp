/*
 * Decodes the sound track of a video file into interleaved 16-bit samples, at the track's own rate
 * and in mono or stereo. Open sets up the track and fixes the output rate and channels. Read
 * copies samples out of a pending buffer and, when that runs empty, calls DecodeMore, which takes
 * one frame from the MediaTrack, converts it and appends it. An end or a failure sets a flag that
 * stops further decoding until Seek clears it together with the buffer.
 */
#include "engine/video/VideoAudioDecoder.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstring>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/channel_layout.h>
#include <libswresample/swresample.h>
}

#include "engine/video/MediaFile.h"

namespace Engine
{

namespace
{

// Shared wording for the failure texts: 1.5 gives "the sound after 1.500 s".
std::string After(double seconds)
{
    char text[48];
    std::snprintf(text, sizeof(text), "the sound after %.3f s", seconds);
    return text;
}

} // namespace

struct VideoAudioDecoder::Impl
{
    MediaTrack track;
    AVFrame* frame = nullptr;
    SwrContext* converter = nullptr;
    // What the converter was made for: frames may change their layout or format midway.
    AVChannelLayout convertedLayout{};
    int convertedFormat = -1;

    // Runs before the track member is destroyed, so the codec and file close last. Each free call
    // accepts null, so a decoder whose opening stopped halfway can be destroyed too.
    ~Impl()
    {
        swr_free(&converter);
        av_channel_layout_uninit(&convertedLayout);
        av_frame_free(&frame);
    }
};

VideoAudioDecoder::VideoAudioDecoder() : impl(std::make_unique<Impl>()) {}

VideoAudioDecoder::~VideoAudioDecoder() = default;

std::unique_ptr<VideoAudioDecoder> VideoAudioDecoder::Open(const std::filesystem::path& file,
                                                           std::string& error)
{
    // Null with an empty error means there is no sound track; null with a text means opening
    // failed.
    error.clear();
    std::unique_ptr<VideoAudioDecoder> decoder(new VideoAudioDecoder());
    Impl& d = *decoder->impl;
    switch (d.track.Open(file, AVMEDIA_TYPE_AUDIO, "sound", error))
    {
    case MediaTrack::Opened::Yes:
        break;
    case MediaTrack::Opened::NoTrack:
        return nullptr; // no sound track: the video plays silent
    case MediaTrack::Opened::Failed:
        return nullptr;
    }
    d.frame = av_frame_alloc();
    if (d.frame == nullptr)
    {
        error = "out of memory";
        return nullptr;
    }
    const int rate = d.track.codec->sample_rate;
    const int channels = d.track.codec->ch_layout.nb_channels;
    if (rate < MIN_RATE || rate > MAX_RATE || channels < 1)
    {
        error = "its sound has " + std::to_string(channels) + " channels at " + std::to_string(rate) +
                " Hz (a sound track is " + std::to_string(MIN_RATE) + " to " + std::to_string(MAX_RATE) +
                " Hz)";
        return nullptr;
    }
    decoder->rate = rate;
    // Mono stays mono; anything wider is mixed to two channels by the converter, so six channels
    // come out as two.
    decoder->channels = channels == 1 ? 1 : 2;
    return decoder;
}

std::string VideoAudioDecoder::CodecName() const
{
    return impl->track.codec->codec != nullptr ? impl->track.codec->codec->name : "";
}

// Handles one frame. True means decoding may go on, not that samples were added: an empty frame,
// or one lying wholly before the seek target, adds none. False comes with ended set.
bool VideoAudioDecoder::DecodeMore()
{
    Impl& d = *impl;
    bool readFailed = false;
    const int code = d.track.Receive(d.frame, readFailed);
    if (code < 0)
    {
        // A plain end of track leaves failure empty, which tells it apart from an error.
        if (code != AVERROR_EOF)
            failure = readFailed ? "the data of " + After(decodedUntil) + " cannot be read (" +
                                       MediaReason(code) + ")"
                                 : After(decodedUntil) + " does not decode (" + MediaReason(code) + ")";
        ended = true;
        return false;
    }

    AVFrame& frame = *d.frame;
    const std::int64_t stamp = frame.best_effort_timestamp;
    // A frame without a timestamp is taken to start where the decoded sound ended.
    double start = stamp != AV_NOPTS_VALUE ? d.track.Seconds(stamp) : decodedUntil;
    if (!std::isfinite(start))
        start = decodedUntil;
    if (frame.sample_rate != rate || frame.nb_samples <= 0)
    {
        // The track changed its rate midway: what follows is not played at a wrong speed.
        if (frame.nb_samples > 0)
            failure = After(start) + " changes its rate to " + std::to_string(frame.sample_rate) + " Hz";
        av_frame_unref(&frame);
        ended = !failure.empty();
        return failure.empty();
    }
    // Built on the first frame and again when format or layout changes. Input and output rates are
    // equal here, so only sample format and channels are converted.
    if (d.converter == nullptr || d.convertedFormat != frame.format ||
        av_channel_layout_compare(&d.convertedLayout, &frame.ch_layout) != 0)
    {
        swr_free(&d.converter);
        AVChannelLayout out{};
        av_channel_layout_default(&out, channels);
        int code =
            swr_alloc_set_opts2(&d.converter, &out, AV_SAMPLE_FMT_S16, rate, &frame.ch_layout,
                                static_cast<AVSampleFormat>(frame.format), frame.sample_rate, 0, nullptr);
        av_channel_layout_uninit(&out);
        if (code >= 0)
            code = swr_init(d.converter);
        if (code < 0)
        {
            failure = After(start) + " cannot be converted (" + MediaReason(code) + ")";
            // Leaves the converter null, so the first frame after a seek builds a new one.
            swr_free(&d.converter);
            av_frame_unref(&frame);
            ended = true;
            return false;
        }
        av_channel_layout_uninit(&d.convertedLayout);
        av_channel_layout_copy(&d.convertedLayout, &frame.ch_layout);
        d.convertedFormat = frame.format;
    }
    // What was read already goes; the frame's samples follow what is left.
    pending.erase(pending.begin(), pending.begin() + static_cast<std::ptrdiff_t>(pendingOffset));
    pendingOffset = 0;
    const std::size_t before = pending.size();
    pending.resize(before + static_cast<std::size_t>(frame.nb_samples) * channels);
    // Taken after the resize, which may move the buffer.
    std::uint8_t* out = reinterpret_cast<std::uint8_t*>(pending.data() + before);
    const int converted =
        swr_convert(d.converter, &out, frame.nb_samples,
                    const_cast<const std::uint8_t**>(frame.extended_data), frame.nb_samples);
    av_frame_unref(&frame);
    if (converted < 0)
    {
        pending.resize(before);
        failure = After(start) + " cannot be converted (" + MediaReason(converted) + ")";
        ended = true;
        return false;
    }
    // After a seek, the samples before the place asked for are dropped.
    std::size_t drop = 0;
    // At 48000 Hz, a frame starting at 1.99 s with a target of 2.0 s loses its first 480 samples
    // per channel.
    if (start < skipUntil)
        drop = std::min<std::size_t>(static_cast<std::size_t>(converted),
                                     static_cast<std::size_t>(std::llround((skipUntil - start) * rate)));
    pending.resize(before + static_cast<std::size_t>(converted) * channels);
    pending.erase(pending.begin() + static_cast<std::ptrdiff_t>(before),
                  pending.begin() + static_cast<std::ptrdiff_t>(before + drop * channels));
    decodedUntil = std::max(decodedUntil, start + static_cast<double>(converted) / rate);
    return true;
}

// Counts are per channel, so out needs room for frames * channels values. Fewer than asked come
// back only at the end or after a failure, and samples already pending are delivered first.
std::int64_t VideoAudioDecoder::Read(std::int16_t* out, std::int64_t frames)
{
    std::int64_t done = 0;
    while (done < frames)
    {
        const auto available = static_cast<std::int64_t>((pending.size() - pendingOffset) / channels);
        if (available == 0)
        {
            if (ended || !DecodeMore())
                break;
            continue;
        }
        const std::int64_t count = std::min(available, frames - done);
        std::memcpy(out + done * channels, pending.data() + pendingOffset,
                    static_cast<std::size_t>(count * channels) * sizeof(std::int16_t));
        pendingOffset += static_cast<std::size_t>(count * channels);
        done += count;
    }
    return done;
}

// Negative or non-finite times go to the start. The track lands at or before the target, and
// skipUntil trims the rest. If the track cannot seek, the buffer and flags stay as they were.
bool VideoAudioDecoder::Seek(double seconds, std::string& error)
{
    const double target = std::isfinite(seconds) ? std::max(0.0, seconds) : 0.0;
    const int code = impl->track.Seek(target);
    if (code < 0)
    {
        error = "its sound cannot go to " + std::to_string(target) + " s (" + MediaReason(code) + ")";
        return false;
    }
    pending.clear();
    pendingOffset = 0;
    skipUntil = target;
    decodedUntil = 0.0;
    ended = false;
    failure.clear();
    return true;
}

} // namespace Engine
