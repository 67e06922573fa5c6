#include <gtest/gtest.h>

#include <fstream>

#include "engine/video/VideoDecoder.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/video/VideoTestFiles.h"

namespace Engine::Testing
{
namespace
{

using Videogen::VideoGenerator;

// Every frame of the committed clip, in order, with its timestamp and its colour, the marker in
// the top-left corner (rows come from the top); a rewind gives the first frame again.
TEST(VideoDecoderTest, ReadsEveryFrameOfTheColourCycle)
{
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(ColourCycleFile(), error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->Width(), VideoGenerator::WIDTH);
    EXPECT_EQ(decoder->Height(), VideoGenerator::HEIGHT);
    EXPECT_EQ(decoder->CodecName(), "vp8");
    EXPECT_NEAR(decoder->FrameInterval(), 1.0 / VideoGenerator::FRAMES_PER_SECOND, 1e-9);

    ImageData picture;
    int frames = 0;
    while (decoder->Peek(error) == VideoDecoder::Result::Frame)
    {
        ASSERT_TRUE(decoder->Take());
        ASSERT_TRUE(decoder->ConvertCurrent(picture, error)) << error;
        EXPECT_NEAR(decoder->CurrentTimestamp(), frames * 0.1, 1e-6) << "frame " << frames;
        EXPECT_EQ(picture.width, VideoGenerator::WIDTH);
        EXPECT_EQ(picture.height, VideoGenerator::HEIGHT);
        EXPECT_TRUE(PixelNear(picture, 40, 40, VideoGenerator::FrameColour(frames))) << "frame " << frames;
        EXPECT_TRUE(PixelNear(picture, 4, 4, Videogen::Rgb{255, 255, 255})) << "frame " << frames;
        EXPECT_TRUE(PixelNear(picture, 4, 60, VideoGenerator::FrameColour(frames))) << "frame " << frames;
        ++frames;
    }
    EXPECT_TRUE(error.empty()) << error;
    EXPECT_EQ(frames, VideoGenerator::FRAME_COUNT);
    EXPECT_EQ(decoder->Peek(error), VideoDecoder::Result::End);

    ASSERT_TRUE(decoder->Rewind(error)) << error;
    EXPECT_FALSE(decoder->HasCurrent());
    ASSERT_EQ(decoder->Peek(error), VideoDecoder::Result::Frame);
    EXPECT_DOUBLE_EQ(decoder->NextTimestamp(), 0.0);
    decoder->Take();
    ASSERT_TRUE(decoder->ConvertCurrent(picture, error));
    EXPECT_EQ(FrameShown(picture), 0);
}

// Peeking holds the next frame without moving on: the frame shown is only replaced by Take.
TEST(VideoDecoderTest, PeekDecodesOneFrameAheadOnly)
{
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(ColourCycleFile(), error);
    ASSERT_NE(decoder, nullptr) << error;
    ASSERT_EQ(decoder->Peek(error), VideoDecoder::Result::Frame);
    decoder->Take();
    ASSERT_EQ(decoder->Peek(error), VideoDecoder::Result::Frame);
    ASSERT_EQ(decoder->Peek(error), VideoDecoder::Result::Frame);
    EXPECT_NEAR(decoder->NextTimestamp(), 0.1, 1e-6);
    ImageData picture;
    ASSERT_TRUE(decoder->ConvertCurrent(picture, error));
    EXPECT_EQ(FrameShown(picture), 0);
}

// Files that are not videos, or whose video cannot be read, are refused with the reason; a
// broken frame is an error of its own, not the end of the video.
TEST(VideoDecoderTest, BadFilesGiveTheirReason)
{
    TempDirectory folder;
    struct Case
    {
        const char* name;
        std::string bytes;
        const char* reason;
    };
    std::string wav;
    {
        const std::vector<std::uint8_t> sound = ReadBytes(CommittedContent() / "Audio/Clips/UIClick.wav");
        wav.assign(sound.begin(), sound.end());
    }
    ASSERT_FALSE(wav.empty());
    const Case cases[] = {
        {"text", "this is not a video", "not a video file"},
        {"empty", "", "not a video file"},
        {"header only", ColourCycleBytes().substr(0, 40), "not a video file"},
        {"sound file", wav, "not a video file (it is WAV"},
        {"sound only", SoundOnlyMatroska(folder / "scratch.mka"), "has no video track"},
    };
    for (const Case& c : cases)
    {
        const std::filesystem::path file = folder / "clip.webm";
        std::ofstream(file, std::ios::binary | std::ios::trunc) << c.bytes;
        std::string error;
        EXPECT_EQ(VideoDecoder::Open(file, error), nullptr) << c.name;
        EXPECT_NE(error.find(c.reason), std::string::npos) << c.name << ": " << error;
    }

    const std::filesystem::path corrupt = folder / "corrupt.webm";
    std::ofstream(corrupt, std::ios::binary) << CorruptFirstFrame();
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(corrupt, error);
    ASSERT_NE(decoder, nullptr) << error;
    EXPECT_EQ(decoder->Peek(error), VideoDecoder::Result::Error);
    EXPECT_NE(error.find("the first frame does not decode"), std::string::npos) << error;
}

// Only local files are read: a URL of another protocol is not fetched.
TEST(VideoDecoderTest, ReadsOnlyLocalFiles)
{
    std::string error;
    EXPECT_EQ(VideoDecoder::Open("http://127.0.0.1:9/clip.webm", error), nullptr);
    EXPECT_NE(error.find("not a video file"), std::string::npos) << error;
}

} // namespace
} // namespace Engine::Testing
