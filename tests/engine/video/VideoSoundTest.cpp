#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/video/VideoPlayer.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/engine/video/VideoPlayerFixture.h"
#include "tests/engine/video/VideoTestFiles.h"
#include "tests/support/ContentFolder.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

using Videogen::VideoGenerator;

// The sound of a world frame's rendered samples at one frequency (Goertzel, left channel).
float Strength(std::span<const float> stereo, double frequency)
{
    const double step = 2.0 * std::numbers::pi * frequency / AudioDevice::SAMPLE_RATE;
    const double coefficient = 2.0 * std::cos(step);
    double previous = 0.0;
    double beforePrevious = 0.0;
    for (std::size_t i = 0; i < stereo.size(); i += 2)
    {
        const double value = stereo[i] + coefficient * previous - beforePrevious;
        beforePrevious = previous;
        previous = value;
    }
    const double power =
        previous * previous + beforePrevious * beforePrevious - coefficient * previous * beforePrevious;
    return static_cast<float>(std::sqrt(std::max(0.0, power)) / static_cast<double>(stereo.size() / 2));
}

// The colour cycle played in a headless world whose sound is rendered on the loopback device,
// exactly a frame's time of it each frame: the tests read which tone the frame's samples carry.
class VideoSoundTest : public VideoPlayerFixture
{
protected:
    void AddSystems(World& world) override { audio = &world.AddSystem<AudioSystem>(AudioOutput::Loopback); }

    // The loudness of each stereo channel over the last frame.
    std::pair<float, float> ChannelPeaks() const { return Testing::ChannelPeaks(audio->LastFrame()); }

    // Which frame's tone the last world frame's sound carries, heard at `pitch` times the tone's
    // frequency; -1 for silence, -2 for sound with no one tone standing out.
    int ToneHeard(float pitch = 1.0F) const
    {
        if (audio->LastFramePeak() < 0.02F)
            return -1;
        int best = -2;
        float strongest = 0.0F;
        float second = 0.0F;
        for (int k = 0; k < VideoGenerator::FRAME_COUNT; ++k)
        {
            const float strength = Strength(audio->LastFrame(), VideoGenerator::ToneFrequency(k) * pitch);
            if (strength > strongest)
            {
                second = strongest;
                strongest = strength;
                best = k;
            }
            else
                second = std::max(second, strength);
        }
        return strongest > 3.0F * second ? best : -2;
    }

    AudioSystem* audio = nullptr;
};

// While playing, each frame's sound is the tone of the picture's frame (the sound rendered in a
// frame runs up to the playhead; the moments are picked away from the tones' changes). Pause holds it silent
// and it goes on from the same place; Stop silences it and playing again starts the tones over.
TEST_F(VideoSoundTest, SoundFollowsThePictureThroughPauseAndStop)
{
    ASSERT_TRUE(audio->IsLoopback());
    VideoPlayer& player = MakePlayer();
    Step(2);
    EXPECT_EQ(ToneHeard(), -1) << "nothing before playing";
    player.Play();
    EXPECT_TRUE(player.HasSound());
    struct Moment
    {
        int frames; // frames stepped since playing started
        int tone;
    };
    int stepped = 0;
    for (const Moment moment : {Moment{3, 0}, Moment{9, 1}, Moment{18, 2}, Moment{30, 4}, Moment{40, 6}})
    {
        Step(moment.frames - stepped);
        stepped = moment.frames;
        EXPECT_EQ(ToneHeard(), moment.tone) << "after " << moment.frames << " frames";
    }

    player.Pause(); // at 0.667 s
    Step(1);
    EXPECT_EQ(ToneHeard(), -1) << "paused: silent";
    Step(40);
    EXPECT_EQ(ToneHeard(), -1);
    player.Play();
    Step(1);
    EXPECT_EQ(ToneHeard(), 6) << "goes on where it was held";
    Step(4); // 0.75 s
    EXPECT_EQ(ToneHeard(), 7);

    player.Stop();
    Step(1);
    EXPECT_EQ(ToneHeard(), -1) << "stopped: silent";
    Step(10);
    EXPECT_EQ(ToneHeard(), -1);
    player.Play();
    Step(3);
    EXPECT_EQ(ToneHeard(), 0) << "playing after a stop starts the sound over";
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

// The sound keeps to the game clock: a looping player starts the tones over with the picture, a
// time scale below 1 and a faster speed lower and raise the pitch with the picture's pace, time
// standing still holds the sound, and a speed beyond the sound's limit fast-forwards in silence.
// (A frame's sound runs at that frame's pace, so after a change of pace it is up to a frame off
// the picture: the moments are picked away from the tones' changes by more than that.)
TEST_F(VideoSoundTest, SoundKeepsToLoopTimeScaleAndSpeed)
{
    VideoPlayer& player = MakePlayer();
    player.loop = true;
    player.Play();
    Step(64); // 1.067 s: looped to 0.067 s
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(ToneHeard(), 0) << "the loop starts the sound over";
    Step(12); // 0.267 s
    EXPECT_EQ(ToneHeard(), 2);

    Time::SetTimeScale(0.5F);
    Step(12); // +0.1 s of playhead: 0.367 s
    EXPECT_EQ(ToneHeard(0.5F), 3) << "half the pace, half the pitch";
    Time::SetTimeScale(0.0F);
    Step(1);
    EXPECT_EQ(ToneHeard(), -1) << "time standing still holds the sound";
    Step(10);
    EXPECT_EQ(ToneHeard(), -1);
    Time::SetTimeScale(1.0F);
    player.playbackSpeed = 2.0F;
    Step(2); // 0.433 s
    EXPECT_EQ(ToneHeard(2.0F), 4) << "twice the speed, twice the pitch";
    Step(3); // 0.533 s
    EXPECT_EQ(ToneHeard(2.0F), 5);

    player.playbackSpeed = 8.0F;
    Step(2);
    EXPECT_EQ(ToneHeard(), -1) << "faster than the sound goes: silent";
    player.playbackSpeed = 1.0F;
    player.Stop();
    player.Play();
    Step(3);
    EXPECT_EQ(ToneHeard(), 0) << "back at the normal speed the sound is heard again";
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);
}

// The sound is heard at `volume` × its bus; mute silences it without stopping the picture; the
// player being disabled or the audio being paused holds its sound, and destroying it ends the
// sound; a world torn down with a player still sounding lets go of it cleanly.
TEST_F(VideoSoundTest, VolumeMuteDisableAndDestroy)
{
    VideoPlayer& player = MakePlayer();
    player.loop = true;
    player.Play();
    Step(3);
    const float full = audio->LastFramePeak();
    EXPECT_GT(full, 0.25F);
    player.volume = 0.5F;
    Step(2);
    EXPECT_NEAR(audio->LastFramePeak(), full * 0.5F, full * 0.08F);
    AudioMixerGroup bus;
    bus.SetVolume(0.5F);
    player.outputAudioMixerGroup.asset = Ref<AudioMixerGroup>(&bus);
    Step(2);
    EXPECT_NEAR(audio->LastFramePeak(), full * 0.25F, full * 0.06F);
    player.outputAudioMixerGroup.asset = Ref<AudioMixerGroup>();
    player.volume = 1.0F;
    player.mute = true;
    Step(2);
    EXPECT_EQ(ToneHeard(), -1);
    EXPECT_TRUE(player.IsPlaying());
    player.mute = false;
    Step(2);
    EXPECT_GT(audio->LastFramePeak(), full * 0.9F);

    player.SetEnabled(false);
    Step(2);
    EXPECT_EQ(ToneHeard(), -1) << "disabled: held";
    player.SetEnabled(true);
    Step(2);
    EXPECT_GT(audio->LastFramePeak(), full * 0.9F);

    audio->SetPaused(true); // the game's pause holds every sound, this one too
    Step(2);
    EXPECT_EQ(ToneHeard(), -1) << "the audio paused: held";
    audio->SetPaused(false);
    Step(2);
    EXPECT_GT(audio->LastFramePeak(), full * 0.9F);

    GetWorld().Destroy(&player.GetGameObject());
    Step(2); // gone at the end of the first
    EXPECT_EQ(ToneHeard(), -1) << "destroyed: the sound ends";
    Step(5);
    EXPECT_LT(audio->LastFramePeak(), 0.001F);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);

    MakePlayer().Play();
    Step(2);
    EXPECT_GT(audio->LastFramePeak(), full * 0.9F);
    RecreateWorld();
}

// A screen in the world with a placed sound is heard from its side of the camera; a flat one is
// heard the same on both sides.
TEST_F(VideoSoundTest, PlacedSoundComesFromThePlayersObject)
{
    GameObject* camera = Create("Camera");
    camera->AddComponent<Camera>();
    VideoPlayer& flat = MakePlayer();
    flat.GetTransform().SetPosition({20.0F, 0.0F, 0.0F});
    flat.loop = true;
    flat.Play();
    Step(3);
    const auto [left, right] = ChannelPeaks();
    EXPECT_NEAR(left, right, 0.02F) << "flat";
    flat.spatialBlend = 1.0F;
    flat.minDistance = 5.0F;
    Step(3);
    const auto [placedLeft, placedRight] = ChannelPeaks();
    EXPECT_GT(placedRight, placedLeft * 2.0F) << "placed to the camera's right";
    EXPECT_LT(placedRight, right) << "and quieter with the distance";
}

// A video without a sound track plays silent with no error; a sound track that does not decode
// is one error line naming the file (also from the content check), and the picture plays on.
TEST_F(VideoSoundTest, NoSoundTrackIsSilentAndABrokenOneIsOneErrorLine)
{
    ContentFolder content(GetWorld());
    TempDirectory scratch;
    std::string error;
    ASSERT_TRUE(VideoGenerator::WriteColourCycle(scratch.Path() / "Silent.webm", error, VideoGenerator::WIDTH,
                                                 VideoGenerator::HEIGHT, false))
        << error;
    const std::vector<std::uint8_t> silent = ReadBytes(scratch.Path() / "Silent.webm");
    content.Write("Video/Silent.webm", std::string(silent.begin(), silent.end()));
    const std::string broken = CorruptSoundTrack();
    ASSERT_FALSE(broken.empty());
    content.Write("Video/BrokenSound.webm", broken);

    VideoPlayer& quiet = MakePlayer("Video/Silent");
    quiet.Play();
    Step(20);
    EXPECT_FALSE(quiet.HasSound());
    EXPECT_EQ(ToneHeard(), -1);
    EXPECT_EQ(FrameShown(quiet.Picture()), 3);
    EXPECT_TRUE(quiet.SoundFailure().empty());
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 0u);

    VideoPlayer& player = MakePlayer("Video/BrokenSound");
    player.Play();
    Step(20);
    player.Stop();
    player.Play();
    Step(20);
    EXPECT_EQ(CapturedLog().Count(LogLevel::Error), 1u);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error,
                                       "content/Video/BrokenSound.webm: its vorbis sound cannot be decoded"));
    EXPECT_FALSE(player.SoundFailure().empty());
    EXPECT_FALSE(player.HasSound());
    EXPECT_EQ(ToneHeard(), -1);
    EXPECT_TRUE(player.IsPlaying());
    EXPECT_EQ(FrameShown(player.Picture()), 3) << "the picture plays on";

    // The content check tells the broken sound track too.
    const ContentRoot root(content.Directory(), "content");
    EXPECT_TRUE(VideoPlayer::CheckVideo(root, "Video/Silent", error)) << error;
    EXPECT_FALSE(VideoPlayer::CheckVideo(root, "Video/BrokenSound", error));
    EXPECT_EQ(error.rfind("content/Video/BrokenSound.webm: its vorbis sound cannot be decoded", 0), 0u)
        << error;
}

} // namespace
} // namespace Engine::Testing
