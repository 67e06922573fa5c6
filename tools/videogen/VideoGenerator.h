#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Videogen
{

struct Rgb
{
    std::uint8_t r, g, b;
};

// Writes the game's generated clips into <content>/Video. The colour cycle is FRAME_COUNT frames
// at FRAMES_PER_SECOND, frame k stamped k / FRAMES_PER_SECOND seconds: each frame is filled with
// FrameColour(k) but for a white MARKER × MARKER square in its top-left corner, so a reader can
// tell which frame it shows and which way up. Its sound track is a mono sine at SAMPLE_RATE whose
// pitch names the frame: ToneFrequency(k) for the FRAMES_PER_SECOND-th of a second of frame k, at
// half scale, the phase running on across the changes. VP8 and Vorbis in WebM, encoded with
// libavcodec's libvpx and libvorbis encoders in bit-exact mode, so a run writes the same bytes.
class VideoGenerator
{
public:
    static constexpr int WIDTH = 64;
    static constexpr int HEIGHT = 64;
    static constexpr int MARKER = 16;
    static constexpr int FRAMES_PER_SECOND = 10;
    static constexpr int FRAME_COUNT = 10;
    static constexpr int SAMPLE_RATE = 44100;
    // The clip's resource path and file, relative to the content folder.
    static constexpr const char* COLOUR_CYCLE = "Video/ColourCycle";
    static constexpr const char* COLOUR_CYCLE_FILE = "Video/ColourCycle.webm";

    static Rgb FrameColour(int frame);
    // The pitch of the sound under frame `frame`, in Hz (400 Hz for the first, 200 Hz higher for
    // each next one).
    static float ToneFrequency(int frame);
    // The sound track's samples (floats from -1 to 1), FRAME_COUNT frames' worth.
    static std::vector<float> ToneSamples();
    // Frame `frame` of the colour cycle: RGBA rows from the top.
    static std::vector<std::uint8_t> FramePixels(int frame, int width = WIDTH, int height = HEIGHT);

    // Encodes the colour cycle into `file` (the committed clip's size unless told; even sizes
    // only), with its sound track unless `withSound` is off; false with the reason when it cannot.
    static bool WriteColourCycle(const std::filesystem::path& file, std::string& error, int width = WIDTH,
                                 int height = HEIGHT, bool withSound = true);

    // The files written, relative to the content folder ('/'-separated), in `written`; false with
    // the reason when one could not be written.
    static bool WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                         std::string& error);
};

} // namespace Videogen
