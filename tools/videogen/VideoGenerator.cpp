/*
 * Encodes a short test clip, a run of flat-coloured frames with a stepped tone under them, into a
 * WebM file. WriteAll makes the folder and calls WriteColourCycle, which opens the encoders and
 * the muxer, then passes pictures from FramePixels through a pixel format converter and samples
 * from ToneSamples straight to their encoders. Both tracks go through Encoding::Send, which moves
 * finished packets into the one shared muxer. The order matters: tracks are added and encoders
 * opened before the header, frames follow it, each encoder is drained with a null frame, and the
 * trailer comes last.
 */
#include "tools/videogen/VideoGenerator.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <numbers>
#include <system_error>

extern "C"
{
#include <libavcodec/avcodec.h>
#include <libavformat/avformat.h>
#include <libavutil/error.h>
#include <libavutil/opt.h>
#include <libswscale/swscale.h>
}

namespace Videogen
{

namespace
{

// In frame order. The array's size is FRAME_COUNT, so raising that without adding rows here leaves
// the new frames black.
constexpr std::array<Rgb, VideoGenerator::FRAME_COUNT> COLOURS = {{
    {220, 40, 40},   // red
    {40, 190, 60},   // green
    {40, 70, 220},   // blue
    {230, 210, 40},  // yellow
    {40, 200, 210},  // cyan
    {210, 50, 200},  // magenta
    {240, 130, 30},  // orange
    {110, 40, 170},  // purple
    {128, 128, 128}, // grey
    {20, 90, 80},    // dark teal
}};

std::string Reason(int code)
{
    char text[AV_ERROR_MAX_STRING_SIZE] = {};
    av_strerror(code, text, sizeof(text));
    return text;
}

// Everything one encoding holds, freed in one place whichever step fails.
struct Encoding
{
    // The pointers start null because the destructor may run after any step, and the library's
    // free functions accept null. The two streams belong to `format` and go with it, so they are
    // not freed on their own.
    AVFormatContext* format = nullptr;
    AVCodecContext* codec = nullptr;
    AVFrame* frame = nullptr;
    AVPacket* packet = nullptr;
    SwsContext* scaler = nullptr;
    AVStream* stream = nullptr;
    AVCodecContext* soundCodec = nullptr;
    AVFrame* soundFrame = nullptr;
    AVStream* soundStream = nullptr;

    ~Encoding()
    {
        sws_freeContext(scaler);
        av_packet_free(&packet);
        av_frame_free(&frame);
        av_frame_free(&soundFrame);
        avcodec_free_context(&codec);
        avcodec_free_context(&soundCodec);
        if (format != nullptr)
        {
            // avformat_free_context does not close the output file, so it is closed first, while
            // `format` can still be read.
            if (format->pb != nullptr)
                avio_closep(&format->pb);
            avformat_free_context(format);
        }
    }

    // Sends one frame (or, with null, the end) to a track's encoder and writes every packet that
    // comes out.
    bool Send(AVCodecContext* encoder, AVStream* track, const AVFrame* input, std::string& error)
    {
        // Each call empties the encoder before returning, so it has room for the next frame. A
        // null frame starts the drain, after which the encoder takes no more input.
        int code = avcodec_send_frame(encoder, input);
        if (code < 0)
        {
            error = "the encoder refused a frame (" + Reason(code) + ")";
            return false;
        }
        for (;;)
        {
            code = avcodec_receive_packet(encoder, packet);
            // Both are normal ends: EAGAIN means the encoder wants another frame before it gives
            // more, EOF that a drain is complete.
            if (code == AVERROR(EAGAIN) || code == AVERROR_EOF)
                return true;
            if (code < 0)
            {
                error = "the encoder failed (" + Reason(code) + ")";
                return false;
            }
            // The encoder counts in its own time base, while the muxer may have picked another for
            // the track when it wrote the header. With a track in milliseconds, frame 3 goes from
            // 3 (tenths of a second) to 300.
            av_packet_rescale_ts(packet, encoder->time_base, track->time_base);
            packet->stream_index = track->index;
            // The muxer takes over the packet's data and leaves the packet blank, so one packet
            // serves both tracks without being unreferenced here. It also queues packets to put
            // the tracks in time order.
            code = av_interleaved_write_frame(format, packet);
            if (code < 0)
            {
                error = "a frame cannot be written (" + Reason(code) + ")";
                return false;
            }
        }
    }
};

} // namespace

Rgb VideoGenerator::FrameColour(int frame)
{
    // Wraps past the end of the table: frame 12 has the colour of frame 2, blue.
    return COLOURS[static_cast<std::size_t>(frame) % COLOURS.size()];
}

float VideoGenerator::ToneFrequency(int frame)
{
    // Frame 3 gives 400 + 200 * 3 = 1000 Hz and frame 9 gives 2200 Hz; frame 10 is back at 400 Hz.
    return 400.0f + 200.0f * static_cast<float>(frame % FRAME_COUNT);
}

std::vector<float> VideoGenerator::ToneSamples()
{
    // 44100 / 10 = 4410 samples a frame, 44100 in all. The division is whole, so a rate that is
    // not a multiple of the frame rate would make the sound shorter than the pictures.
    constexpr int perFrame = SAMPLE_RATE / FRAMES_PER_SECOND;
    std::vector<float> samples(static_cast<std::size_t>(perFrame) * FRAME_COUNT);
    double phase = 0.0;
    for (std::size_t i = 0; i < samples.size(); ++i)
    {
        samples[i] = static_cast<float>(0.5 * std::sin(phase));
        const int frame = static_cast<int>(i / perFrame);
        // Adding a step per sample, instead of computing the sine from the time, means a new pitch
        // changes just the step: sample 4410 begins frame 1 at 600 Hz without a jump in the wave.
        phase += 2.0 * std::numbers::pi * ToneFrequency(frame) / SAMPLE_RATE;
        // Taking off whole turns leaves the sine the same and keeps the phase small, so it loses
        // no precision as it runs.
        phase = std::fmod(phase, 2.0 * std::numbers::pi);
    }
    return samples;
}

namespace
{

// Adds the Vorbis sound track to the encoding (before the header is written).
bool AddSoundTrack(Encoding& e, std::string& error)
{
    // Asked for by name, since libavcodec can also hold a Vorbis encoder of its own, which a
    // lookup by codec id might return.
    const AVCodec* codec = avcodec_find_encoder_by_name("libvorbis");
    if (codec == nullptr)
    {
        error = "libavcodec has no Vorbis encoder (libvorbis)";
        return false;
    }
    e.soundStream = avformat_new_stream(e.format, nullptr);
    e.soundCodec = avcodec_alloc_context3(codec);
    e.soundFrame = av_frame_alloc();
    if (e.soundStream == nullptr || e.soundCodec == nullptr || e.soundFrame == nullptr)
    {
        error = "out of memory";
        return false;
    }
    e.soundCodec->sample_rate = VideoGenerator::SAMPLE_RATE;
    // Planar floats: with one channel, plane 0 holds the whole sound, which WriteSound relies on
    // when it copies into data[0].
    e.soundCodec->sample_fmt = AV_SAMPLE_FMT_FLTP;
    av_channel_layout_default(&e.soundCodec->ch_layout, 1);
    // One tick is one sample, so a sound frame's timestamp is the index of its first sample.
    e.soundCodec->time_base = AVRational{1, VideoGenerator::SAMPLE_RATE};
    // QSCALE makes the encoder aim at global_quality rather than at a bit rate.
    e.soundCodec->flags |= AV_CODEC_FLAG_BITEXACT | AV_CODEC_FLAG_QSCALE;
    e.soundCodec->global_quality = 6 * FF_QP2LAMBDA; // Vorbis quality 6: clean tones
    // Some containers keep the codec's setup data in their header instead of in the packets. The
    // encoder has to know before it is opened.
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.soundCodec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    int code = avcodec_open2(e.soundCodec, codec, nullptr);
    if (code < 0)
    {
        error = "the Vorbis encoder does not open (" + Reason(code) + ")";
        return false;
    }
    // Copied after opening, because opening fills in the setup data that the container's header
    // needs.
    code = avcodec_parameters_from_context(e.soundStream->codecpar, e.soundCodec);
    e.soundStream->time_base = e.soundCodec->time_base;
    if (code < 0)
    {
        error = "the sound track cannot be described (" + Reason(code) + ")";
        return false;
    }
    return true;
}

// Encodes the tone into the sound track, one encoder frame at a time, and ends it.
bool WriteSound(Encoding& e, std::string& error)
{
    const std::vector<float> samples = VideoGenerator::ToneSamples();
    // Opening the encoder sets frame_size; 0 means it takes frames of any length, and then 1024 is
    // used.
    const int frameSize = e.soundCodec->frame_size > 0 ? e.soundCodec->frame_size : 1024;
    e.soundFrame->format = e.soundCodec->sample_fmt;
    e.soundFrame->sample_rate = e.soundCodec->sample_rate;
    av_channel_layout_copy(&e.soundFrame->ch_layout, &e.soundCodec->ch_layout);
    e.soundFrame->nb_samples = frameSize;
    // The buffer is sized from nb_samples and the format fields above, so they are set first.
    // Later frames are this long or shorter and fit in it.
    int code = av_frame_get_buffer(e.soundFrame, 0);
    if (code < 0)
    {
        error = "no sound frame buffer (" + Reason(code) + ")";
        return false;
    }
    for (std::size_t first = 0; first < samples.size(); first += static_cast<std::size_t>(frameSize))
    {
        // The encoder may still hold the last frame's buffer; this gives the frame a fresh one in
        // that case, so the copy below does not overwrite sound in use.
        code = av_frame_make_writable(e.soundFrame);
        if (code < 0)
        {
            error = "no writable sound frame (" + Reason(code) + ")";
            return false;
        }
        // The last frame takes what is left: with 1024 samples a frame, 44100 makes 43 full frames
        // and one of 68.
        const std::size_t count = std::min(samples.size() - first, static_cast<std::size_t>(frameSize));
        e.soundFrame->nb_samples = static_cast<int>(count);
        auto* out = reinterpret_cast<float*>(e.soundFrame->data[0]);
        std::copy(samples.begin() + static_cast<std::ptrdiff_t>(first),
                  samples.begin() + static_cast<std::ptrdiff_t>(first + count), out);
        e.soundFrame->pts = static_cast<std::int64_t>(first);
        if (!e.Send(e.soundCodec, e.soundStream, e.soundFrame, error))
            return false;
    }
    return e.Send(e.soundCodec, e.soundStream, nullptr, error);
}

} // namespace

std::vector<std::uint8_t> VideoGenerator::FramePixels(int frame, int width, int height)
{
    const Rgb colour = FrameColour(frame);
    std::vector<std::uint8_t> pixels(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (int y = 0; y < height; ++y)
    {
        for (int x = 0; x < width; ++x)
        {
            // Rows are packed without padding, 4 bytes a pixel: at width 64, pixel (2, 1) starts
            // at byte (64 + 2) * 4 = 264.
            std::uint8_t* p = &pixels[(static_cast<std::size_t>(y) * width + x) * 4];
            const bool marker = x < MARKER && y < MARKER;
            p[0] = marker ? 255 : colour.r;
            p[1] = marker ? 255 : colour.g;
            p[2] = marker ? 255 : colour.b;
            p[3] = 255;
        }
    }
    return pixels;
}

bool VideoGenerator::WriteColourCycle(const std::filesystem::path& file, std::string& error, int width,
                                      int height, bool withSound)
{
    // YUV 4:2:0 stores one colour sample for each 2 x 2 block of pixels, hence the even sides.
    // Checked before the file is opened, so a refused size leaves an existing clip untouched.
    if (width <= 0 || height <= 0 || width % 2 != 0 || height % 2 != 0)
    {
        error = "a clip is an even number of pixels a side";
        return false;
    }
    // Only the library's errors reach the console (not its version banner).
    av_log_set_level(AV_LOG_ERROR);
    const AVCodec* codec = avcodec_find_encoder_by_name("libvpx");
    if (codec == nullptr)
    {
        error = "libavcodec has no VP8 encoder (libvpx)";
        return false;
    }
    Encoding e;
    const std::string name = file.string();
    // Naming the format picks the WebM muxer whatever the file's extension is.
    int code = avformat_alloc_output_context2(&e.format, nullptr, "webm", name.c_str());
    if (code < 0 || e.format == nullptr)
    {
        error = "no WebM muxer (" + Reason(code) + ")";
        return false;
    }
    // No dates, random identifiers or library versions in the file: the same bytes every run.
    e.format->flags |= AVFMT_FLAG_BITEXACT;
    e.stream = avformat_new_stream(e.format, nullptr);
    e.codec = avcodec_alloc_context3(codec);
    e.frame = av_frame_alloc();
    e.packet = av_packet_alloc();
    if (e.stream == nullptr || e.codec == nullptr || e.frame == nullptr || e.packet == nullptr)
    {
        error = "out of memory";
        return false;
    }
    e.codec->width = width;
    e.codec->height = height;
    e.codec->pix_fmt = AV_PIX_FMT_YUV420P;
    // One tick is one frame, so frame k is stamped simply k.
    e.codec->time_base = AVRational{1, FRAMES_PER_SECOND};
    e.codec->framerate = AVRational{FRAMES_PER_SECOND, 1};
    // A key frame every half second, so a rewind or a seek lands near where it is asked.
    e.codec->gop_size = FRAMES_PER_SECOND / 2;
    e.codec->thread_count = 1;
    e.codec->flags |= AV_CODEC_FLAG_BITEXACT;
    // Flat colours at high quality: every frame decodes within a few levels of its colour.
    e.codec->qmin = 4;
    // The quantiser stays between 4 and 12 (lower is finer), even where the bit rate below would
    // call for a coarser one.
    e.codec->qmax = 12;
    e.codec->bit_rate = 200000;
    // These are libvpx's own settings, held in the encoder's private data, and must be in place
    // before it is opened.
    av_opt_set(e.codec->priv_data, "deadline", "good", 0);
    av_opt_set_int(e.codec->priv_data, "cpu-used", 0, 0);
    // Without hidden reference frames or look-ahead, the encoder need not hold pictures back to
    // compare them with later ones.
    av_opt_set_int(e.codec->priv_data, "auto-alt-ref", 0, 0);
    av_opt_set_int(e.codec->priv_data, "lag-in-frames", 0, 0);
    if (e.format->oformat->flags & AVFMT_GLOBALHEADER)
        e.codec->flags |= AV_CODEC_FLAG_GLOBAL_HEADER;
    code = avcodec_open2(e.codec, codec, nullptr);
    if (code < 0)
    {
        error = "the VP8 encoder does not open (" + Reason(code) + ")";
        return false;
    }
    code = avcodec_parameters_from_context(e.stream->codecpar, e.codec);
    e.stream->time_base = e.codec->time_base;
    e.stream->avg_frame_rate = e.codec->framerate;
    // The header fixes the set of tracks, so the sound is added before it. `code` still holds the
    // result of describing the video track: the file is opened only if that worked, and one check
    // below covers both.
    if (withSound && !AddSoundTrack(e, error))
        return false;
    if (code >= 0)
        code = avio_open(&e.format->pb, name.c_str(), AVIO_FLAG_WRITE);
    if (code < 0)
    {
        error = name + " cannot be written (" + Reason(code) + ")";
        return false;
    }
    code = avformat_write_header(e.format, nullptr);
    if (code < 0)
    {
        error = "the WebM header cannot be written (" + Reason(code) + ")";
        return false;
    }

    e.frame->format = e.codec->pix_fmt;
    e.frame->width = width;
    e.frame->height = height;
    code = av_frame_get_buffer(e.frame, 0);
    // Both sizes are equal, so nothing is resized and just the pixel format changes. The
    // exact-rounding flags keep the result from depending on which processor-specific routine
    // runs.
    e.scaler = sws_getContext(width, height, AV_PIX_FMT_RGBA, width, height, AV_PIX_FMT_YUV420P,
                              SWS_POINT | SWS_BITEXACT | SWS_ACCURATE_RND, nullptr, nullptr, nullptr);
    if (code < 0 || e.scaler == nullptr)
    {
        error = "no frame buffer or converter (" + Reason(code) + ")";
        return false;
    }
    for (int k = 0; k < FRAME_COUNT; ++k)
    {
        code = av_frame_make_writable(e.frame);
        if (code < 0)
        {
            error = "no writable frame (" + Reason(code) + ")";
            return false;
        }
        const std::vector<std::uint8_t> rgba = FramePixels(k, width, height);
        // RGBA is one packed plane, so the other three are null; a row is width * 4 bytes, 256 at
        // width 64.
        const std::uint8_t* source[4] = {rgba.data(), nullptr, nullptr, nullptr};
        const int strides[4] = {width * 4, 0, 0, 0};
        sws_scale(e.scaler, source, strides, 0, height, e.frame->data, e.frame->linesize);
        e.frame->pts = k;
        if (!e.Send(e.codec, e.stream, e.frame, error))
            return false;
    }
    if (!e.Send(e.codec, e.stream, nullptr, error))
        return false;
    // The sound is sent after all the pictures; the muxer's queue weaves the two together by time.
    if (withSound && !WriteSound(e, error))
        return false;
    // Writes out packets still queued and completes the file, so both encoders must have been
    // drained by now.
    code = av_write_trailer(e.format);
    if (code < 0)
    {
        error = "the WebM index cannot be written (" + Reason(code) + ")";
        return false;
    }
    return true;
}

bool VideoGenerator::WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                              std::string& error)
{
    const std::filesystem::path file = contentFolder / COLOUR_CYCLE_FILE;
    std::error_code made;
    // The error_code form reports failure without throwing, and a folder that already exists is no
    // error.
    std::filesystem::create_directories(file.parent_path(), made);
    if (made)
    {
        error = file.parent_path().string() + " cannot be made (" + made.message() + ")";
        return false;
    }
    if (!WriteColourCycle(file, error))
    {
        error = file.string() + ": " + error;
        return false;
    }
    // Added only once the clip is complete, and as the '/'-separated relative name, not the
    // platform's path.
    written.push_back(COLOUR_CYCLE_FILE);
    return true;
}

} // namespace Videogen
