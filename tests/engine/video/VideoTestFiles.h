#pragma once

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

extern "C"
{
#include <libavformat/avformat.h>
}

#include "engine/assets/ImageData.h"
#include "tests/tools/GeneratedContent.h"
#include "tools/videogen/VideoGenerator.h"

namespace Engine::Testing
{

// The files the video tests read: the committed colour cycle, and broken files made from it.
inline std::filesystem::path ColourCycleFile()
{
    return CommittedContent() / Videogen::VideoGenerator::COLOUR_CYCLE_FILE;
}

inline std::string ColourCycleBytes()
{
    const std::vector<std::uint8_t> bytes = ReadBytes(ColourCycleFile());
    return std::string(bytes.begin(), bytes.end());
}

// The colour cycle with its first frame's picture data scrambled (just after the VP8 key frame's
// start code), the container left whole: it opens and its first frame does not decode.
inline std::string CorruptFirstFrame()
{
    std::string bytes = ColourCycleBytes();
    const std::size_t start = bytes.find("\x9d\x01\x2a");
    if (start == std::string::npos)
        return {};
    for (std::size_t i = start - 3; i < std::min(bytes.size(), start + 200); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) * 7 + 13);
    return bytes;
}

// The colour cycle with its sound track's setup header scrambled (the Vorbis codebooks in the
// track's codec data), the picture left whole: the picture plays, the sound does not decode.
inline std::string CorruptSoundTrack()
{
    std::string bytes = ColourCycleBytes();
    const std::size_t setup = bytes.find("\x05vorbis");
    if (setup == std::string::npos)
        return {};
    for (std::size_t i = setup + 7; i < std::min(bytes.size(), setup + 200); ++i)
        bytes[i] = static_cast<char>(static_cast<unsigned char>(bytes[i]) * 7 + 13);
    return bytes;
}

// A Matroska file with one sound track (silent 16-bit PCM) and no picture.
inline std::string SoundOnlyMatroska(const std::filesystem::path& scratch)
{
    AVFormatContext* format = nullptr;
    const std::string name = scratch.string();
    if (avformat_alloc_output_context2(&format, nullptr, "matroska", name.c_str()) < 0)
        return {};
    format->flags |= AVFMT_FLAG_BITEXACT;
    AVStream* stream = avformat_new_stream(format, nullptr);
    stream->codecpar->codec_type = AVMEDIA_TYPE_AUDIO;
    stream->codecpar->codec_id = AV_CODEC_ID_PCM_S16LE;
    stream->codecpar->sample_rate = 8000;
    stream->codecpar->block_align = 2;
    stream->codecpar->bits_per_coded_sample = 16;
    av_channel_layout_default(&stream->codecpar->ch_layout, 1);
    stream->time_base = AVRational{1, 8000};
    bool ok = avio_open(&format->pb, name.c_str(), AVIO_FLAG_WRITE) >= 0 &&
              avformat_write_header(format, nullptr) >= 0;
    for (int i = 0; ok && i < 4; ++i)
    {
        AVPacket* packet = av_packet_alloc();
        ok = av_new_packet(packet, 1600) >= 0;
        if (ok)
        {
            std::memset(packet->data, 0, 1600);
            packet->pts = packet->dts = i * 800;
            packet->duration = 800;
            packet->stream_index = stream->index;
            ok = av_interleaved_write_frame(format, packet) >= 0;
        }
        av_packet_free(&packet);
    }
    if (ok)
        av_write_trailer(format);
    avio_closep(&format->pb);
    avformat_free_context(format);
    const std::vector<std::uint8_t> bytes = ReadBytes(scratch);
    return ok ? std::string(bytes.begin(), bytes.end()) : std::string();
}

// A picture's pixel (rows from the top) against a colour, within `tolerance` a channel.
inline bool PixelNear(const ImageData& image, int x, int y, Videogen::Rgb colour, int tolerance = 8)
{
    if (x < 0 || y < 0 || x >= image.width || y >= image.height)
        return false;
    const std::uint8_t* p = &image.pixels[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return std::abs(p[0] - colour.r) <= tolerance && std::abs(p[1] - colour.g) <= tolerance &&
           std::abs(p[2] - colour.b) <= tolerance;
}

// Which frame of the colour cycle the picture shows, by the colour at its centre; -1 for none.
inline int FrameShown(const ImageData& image)
{
    for (int k = 0; k < Videogen::VideoGenerator::FRAME_COUNT; ++k)
    {
        if (PixelNear(image, image.width * 3 / 4, image.height * 3 / 4,
                      Videogen::VideoGenerator::FrameColour(k)))
            return k;
    }
    return -1;
}

} // namespace Engine::Testing
