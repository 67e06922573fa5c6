#include <gtest/gtest.h>

#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/video/VideoPlayerFixture.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Videogen::VideoGenerator;

class VideoPlayerTest : public VideoPlayerFixture
{
protected:
    // The frame shown, by its timestamp and by its picture (both must agree).
    static int Shown(const VideoPlayer& player)
    {
        const int byColour = FrameShown(player.Picture());
        const int byTime =
            static_cast<int>(std::lround(player.ShownTimestamp() * VideoGenerator::FRAMES_PER_SECOND));
        return byColour == byTime ? byColour : -100 - byColour;
    }
};

// At each moment of game time the picture is the latest frame stamped at or before it.
TEST_F(VideoPlayerTest, ShowsTheLatestFrameAtOrBeforeTheGameTime)
{
    VideoPlayer& player = MakePlayer();
    EXPECT_EQ(player.ShownTimestamp(), -1.0);
    EXPECT_TRUE(player.Picture().IsEmpty());
    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Shown(player), 0) << "the first frame shows as soon as playing starts";

    struct Moment
    {
        int frames; // frames stepped since playing started
        int shown;
    };
    int stepped = 0;
    for (const Moment moment : {Moment{1, 0}, Moment{5, 0}, Moment{7, 1}, Moment{20, 3}, Moment{31, 5},
                                Moment{47, 7}, Moment{59, 9}})
    {
        Step(moment.frames - stepped);
        stepped = moment.frames;
        EXPECT_NEAR(player.GetTime(), moment.frames * static_cast<double>(FRAME_DELTA), 1e-9);
        EXPECT_EQ(Shown(player), moment.shown) << "after " << moment.frames << " frames";
        EXPECT_TRUE(player.IsPlaying());
    }
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

// Pause holds the picture and the playhead; playing again goes on from there. Stop goes back to
// the first frame and shows it; playing after a stop starts from the beginning.
TEST_F(VideoPlayerTest, PauseHoldsAndStopRewinds)
{
    VideoPlayer& player = MakePlayer();
    player.Play();
    Step(20); // 0.333 s: frame 3
    player.Pause();
    const double held = player.GetTime();
    const std::uint64_t version = player.PictureVersion();
    Step(30);
    EXPECT_TRUE(player.IsPaused());
    EXPECT_EQ(player.GetTime(), held);
    EXPECT_EQ(Shown(player), 3);
    EXPECT_EQ(player.PictureVersion(), version);

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    Step(12); // 0.533 s
    EXPECT_EQ(Shown(player), 5);

    player.Stop();
    EXPECT_EQ(player.GetState(), VideoPlayState::Stopped);
    EXPECT_EQ(player.GetTime(), 0.0);
    EXPECT_EQ(Shown(player), 0);
    Step(30);
    EXPECT_EQ(Shown(player), 0) << "a stopped player does not move";

    player.Play();
    Step(7);
    EXPECT_EQ(Shown(player), 1) << "playing after a stop starts from the beginning";
    player.Pause();
    player.Stop();
    player.Play();
    EXPECT_EQ(Shown(player), 0) << "a paused player stopped starts over too";
}

// Without looping the player ends on the last frame, finished, and says so once; playing again
// starts from the first frame.
TEST_F(VideoPlayerTest, EndsOnTheLastFrameAndReportsFinished)
{
    VideoPlayer& player = MakePlayer();
    int finished = 0;
    player.onFinished.AddListener([&finished] { ++finished; });
    player.Play();
    Step(59);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(finished, 0);
    Step(2); // past 1.0 s, where the last frame ends
    EXPECT_TRUE(player.IsFinished());
    EXPECT_FALSE(player.IsPlaying());
    EXPECT_EQ(finished, 1);
    EXPECT_NEAR(player.Duration(), 1.0, 1e-6);
    EXPECT_NEAR(player.GetTime(), 1.0, 1e-6);
    EXPECT_EQ(Shown(player), 9);
    Step(60);
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(Shown(player), 9);

    player.Play();
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(Shown(player), 0);
    Step(13);
    EXPECT_EQ(Shown(player), 2);
}

// Looping wraps the playhead: the frame after the last is the first again, on time, and the
// player never finishes.
TEST_F(VideoPlayerTest, LoopStartsAgainOnTime)
{
    VideoPlayer& player = MakePlayer();
    player.loop = true;
    int finished = 0;
    player.onFinished.AddListener([&finished] { ++finished; });
    player.Play();
    Step(63); // 1.05 s
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_NEAR(player.GetTime(), 63 * static_cast<double>(FRAME_DELTA) - 1.0, 1e-6);
    EXPECT_EQ(Shown(player), 0);
    Step(14); // 1.283 s
    EXPECT_EQ(Shown(player), 2);
    Step(120); // 3.283 s
    EXPECT_EQ(Shown(player), 2);
    EXPECT_EQ(finished, 0);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

// The playhead runs on game time: the time scale slows it and 0 stops it; the playback speed
// multiplies it.
TEST_F(VideoPlayerTest, FollowsGameTimeAndPlaybackSpeed)
{
    VideoPlayer& slow = MakePlayer();
    VideoPlayer& fast = MakePlayer();
    fast.playbackSpeed = 2.0f;
    slow.Play();
    fast.Play();
    Time::SetTimeScale(0.5f);
    Step(27); // 0.225 s of game time
    EXPECT_EQ(Shown(slow), 2);
    EXPECT_EQ(Shown(fast), 4);
    Time::SetTimeScale(0.0f);
    Step(30);
    EXPECT_EQ(Shown(slow), 2);
    EXPECT_EQ(Shown(fast), 4);
    EXPECT_TRUE(slow.IsPlaying());
}

// A frame of game time far longer than a video frame decodes a bounded number of frames and
// converts only the one it ends on; the picture catches up over the following frames rather than
// stalling one.
TEST_F(VideoPlayerTest, DecodesABoundedNumberOfFramesPerGameFrame)
{
    VideoPlayer& player = MakePlayer();
    player.loop = true;
    player.Play(); // frame 0 shown, frame 1 decoded ahead
    const std::uint64_t version = player.PictureVersion();
    Time::SetTimeScale(100.0f); // 1.67 s of game time in one frame: frame 6 of the second pass
    Step(1);
    EXPECT_EQ(Shown(player), 1 + VideoPlayer::MAX_DECODES_PER_FRAME) << "the held frame and 8 decoded ones";
    EXPECT_EQ(player.PictureVersion(), version + 1);
    EXPECT_NEAR(player.GetTime(), 100.0 * FRAME_DELTA, 1e-4);
    Time::SetTimeScale(0.0f);
    Step(1);
    EXPECT_EQ(Shown(player), 6) << "caught up: wrapped to the start and on to the frame of the moment";
    EXPECT_NEAR(player.GetTime(), 100.0 * FRAME_DELTA - 1.0, 1e-4);
    EXPECT_TRUE(player.IsPlaying());
}

// Play on awake starts with the object; an empty player, or one with nothing to play, does
// nothing and says nothing.
TEST_F(VideoPlayerTest, PlaysOnAwake)
{
    GameObject* object = Create("Screen");
    object->SetActive(false);
    auto* player = object->AddComponent<VideoPlayer>();
    player->video = VideoGenerator::COLOUR_CYCLE;
    object->SetActive(true);
    EXPECT_TRUE(player->IsPlaying());
    EXPECT_EQ(Shown(*player), 0);
    Step(13);
    EXPECT_EQ(Shown(*player), 2);

    auto* empty = Create("Empty")->AddComponent<VideoPlayer>();
    empty->Play();
    empty->Stop();
    Step(2);
    EXPECT_FALSE(empty->IsPlaying());
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

// Bad input: one error line naming the file and what failed, nothing shown or the last good
// picture kept, no second line for asking again, and the player stays usable for another video.
TEST_F(VideoPlayerTest, BadVideosGiveOneErrorLine)
{
    ContentFolder content(GetWorld());
    content.Write("Video/Text.webm", "this is not a video");
    content.Write("Video/Corrupt.webm", CorruptFirstFrame());
    content.Write("Video/Good.webm", ColourCycleBytes());
    struct Case
    {
        const char* video;
        const char* line;
    };
    const Case cases[] = {
        {"Video/Missing", "content/Video/Missing (.webm, .mkv, .mp4, .mov, .avi): no such video file"},
        {"Video/Missing.webm", "content/Video/Missing.webm: no such video file"},
        {"../Video/Good", "video path '../Video/Good'"},
        {"/etc/passwd", "video path '/etc/passwd'"},
        {"Video/Text", "content/Video/Text.webm: not a video file"},
        {"Video/Corrupt", "content/Video/Corrupt.webm: the first frame does not decode"},
    };
    for (const Case& c : cases)
    {
        CapturedLog().Clear();
        VideoPlayer& player = MakePlayer(c.video);
        player.Play();
        Step(3);
        player.Play();
        player.Stop();
        player.Play();
        EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 1u) << c.video;
        EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, c.line)) << c.video;
        EXPECT_FALSE(player.IsPlaying()) << c.video;
        EXPECT_TRUE(player.Picture().IsEmpty()) << c.video;
        EXPECT_FALSE(player.Failure().empty()) << c.video;

        player.video = "Video/Good";
        player.Play();
        Step(7);
        EXPECT_EQ(Shown(player), 1) << "after " << c.video;
        EXPECT_TRUE(player.Failure().empty());
    }
}

} // namespace
} // namespace Engine::Testing
