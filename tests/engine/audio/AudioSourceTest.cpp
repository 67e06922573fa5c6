/*
 * Plays sources through an AudioSystem with loopback output and judges them by the samples it
 * mixed: a test steps the world some frames, then reads the peak of the last one. The frame counts
 * assume 60 frames a second, so 15 frames are a quarter of a second. Most checks compare against
 * loose thresholds, with above 0.2 counted as heard and below 0.001 as silent. A second fixture
 * adds a temporary content folder, so that clips can also be loaded by resource path from real
 * sound files.
 */
#include <gtest/gtest.h>

#include <sndfile.h>

#include <fstream>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/AudioMixerSnapshot.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Resources.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/WorldFixture.h"

namespace Engine::Testing
{
namespace
{

class AudioSourceTest : public WorldFixture
{
protected:
    // Keeps the address of the system added to the world; the pointer is null until this hook has
    // run.
    void AddSystems(World& world) override { audio = &world.AddSystem<AudioSystem>(AudioOutput::Loopback); }

    AudioSource& MakeSource(AudioClip& clip, bool loop = true)
    {
        GameObject* object = Create("Speaker");
        auto* source = object->AddComponent<AudioSource>();
        // Keeps the source quiet until a test calls Play, so that the peaks before and after can
        // be compared.
        source->playOnEnable = false;
        source->loop = loop;
        source->SetClip(&clip);
        return *source;
    }

    // Only the last of the stepped frames is measured, so a sound that ended earlier within them
    // reads as silence.
    float PeakAfter(int frames)
    {
        Step(frames);
        return audio->LastFramePeak();
    }

    // The loudness of each stereo channel over the last frame.
    std::pair<float, float> ChannelPeaks() const { return Testing::ChannelPeaks(audio->LastFrame()); }

    AudioSystem* audio = nullptr;
    std::unique_ptr<AudioClip> tone = ToneClip("Tone", 1.0F);
};

TEST_F(AudioSourceTest, PlayingClipIsHeardAndStoppedClipIsSilent)
{
    ASSERT_TRUE(audio->IsLoopback());
    AudioSource& source = MakeSource(*tone);
    EXPECT_LT(PeakAfter(2), 0.01F);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_GT(PeakAfter(2), 0.2F);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_LT(PeakAfter(1), 0.001F);
}

TEST_F(AudioSourceTest, ClipThatDoesNotLoopEndsAndOneThatLoopsGoesOn)
{
    std::unique_ptr<AudioClip> shortTone = ToneClip("Short", 0.1F);
    AudioSource& once = MakeSource(*shortTone, false);
    once.Play();
    EXPECT_GT(PeakAfter(1), 0.2F);
    // The clip lasts 0.1 s, about 6 frames. One has passed, and 12 more go well beyond its end.
    Step(12);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_LT(audio->LastFramePeak(), 0.001F);

    AudioSource& looped = MakeSource(*shortTone, true);
    looped.Play();
    // Half a second is about five rounds of the clip. The first source has ended, so what is heard
    // comes from this one.
    EXPECT_GT(PeakAfter(30), 0.2F);
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioSourceTest, GainIsNeverNegativeAndPitchNeverReachesZero)
{
    AudioSource& source = MakeSource(*tone);
    source.SetVolume(-2.0F);
    EXPECT_EQ(source.GetVolume(), 0.0F);
    source.SetPitch(0.0F);
    EXPECT_GT(source.GetPitch(), 0.0F);
    source.SetPitch(-1.0F);
    EXPECT_GT(source.GetPitch(), 0.0F);
    source.Play();
    EXPECT_LT(PeakAfter(2), 0.001F);
    // No second Play is needed: at volume 0 the source kept running, so raising the volume makes
    // it audible again.
    source.SetVolume(1.0F);
    EXPECT_GT(PeakAfter(2), 0.2F);
}

TEST_F(AudioSourceTest, BusGainsMultiplyDownToTheSource)
{
    AudioMixerGroup master;
    AudioMixerGroup music;
    // Links source to music to master. The source is given only music, so a change on master has
    // to reach it through the parent.
    music.parent.asset = Ref<AudioMixerGroup>(&master);
    AudioSource& source = MakeSource(*tone);
    source.SetOutput(&music);
    source.Play();
    const float full = PeakAfter(2);
    EXPECT_GT(full, 0.2F);
    master.SetVolume(0.5F);
    EXPECT_NEAR(PeakAfter(2), full * 0.5F, full * 0.05F);
    master.SetVolume(0.0F);
    EXPECT_LT(PeakAfter(2), 0.001F);
    EXPECT_TRUE(source.IsPlaying()); // silenced, not stopped
}

TEST_F(AudioSourceTest, SnapshotMovesTheBusesOverItsDuration)
{
    AudioMixerGroup music;
    AudioMixerSnapshot quiet;
    quiet.volumes.push_back({});
    quiet.volumes[0].group.asset = Ref<AudioMixerGroup>(&music);
    quiet.volumes[0].volume = 0.0F;
    AudioSource& source = MakeSource(*tone);
    source.SetOutput(&music);
    source.Play();
    const float full = PeakAfter(2);
    // The transition takes 30 frames. After 15 the gain should be near half, and the 0.3 to 0.7
    // band leaves room for the shape of the ramp. Another 20 make 35, past the end.
    quiet.TransitionTo(0.5F);
    const float halfway = PeakAfter(15);
    EXPECT_LT(halfway, full * 0.7F);
    EXPECT_GT(halfway, full * 0.3F);
    EXPECT_LT(PeakAfter(20), 0.001F);
    // The snapshot changes the group's own volume and lands exactly on its target.
    EXPECT_EQ(music.GetVolume(), 0.0F);
}

TEST_F(AudioSourceTest, SpatialSourceIsPannedTowardsItsSideOfTheListener)
{
    GameObject* cameraObject = Create("Camera");
    // The camera tagged as main acts as the listener, which is why turning it later swaps the loud
    // side.
    cameraObject->SetTag(Camera::MAIN_CAMERA_TAG);
    cameraObject->AddComponent<Camera>();
    AudioSource& source = MakeSource(*tone);
    source.spatialize = true;
    source.spatialBlend = 1.0F;
    source.GetTransform().SetPosition({3.0F, 0.0F, 0.0F});
    source.Play();
    Step(2);
    auto [left, right] = ChannelPeaks();
    EXPECT_GT(right, left * 1.5F);

    // Turned half round, the listener has the sound on its left.
    cameraObject->GetTransform().SetRotation(Quaternion::Euler({0.0F, 180.0F, 0.0F}));
    Step(2);
    std::tie(left, right) = ChannelPeaks();
    EXPECT_GT(left, right * 1.5F);

    // Not spatialised, it is the same on both sides.
    source.spatialize = false;
    // spatialBlend is still 1 here, so the flag alone has to switch the panning off.
    Step(2);
    std::tie(left, right) = ChannelPeaks();
    EXPECT_NEAR(left, right, 0.01F);
}

TEST_F(AudioSourceTest, PausedAudioHoldsEverySourceUntilResumed)
{
    AudioSource& source = MakeSource(*tone);
    source.Play();
    EXPECT_GT(PeakAfter(1), 0.2F);
    audio->SetPaused(true);
    EXPECT_LT(PeakAfter(1), 0.001F);
    // Pausing the system does not change the source's state, so it sounds again later without
    // another Play.
    EXPECT_TRUE(source.IsPlaying());
    audio->SetPaused(false);
    EXPECT_GT(PeakAfter(1), 0.2F);
}

// Clips by resource path: decoded from each file format, shared, named after their path, and
// streamed when long.
class AudioClipContentTest : public AudioSourceTest
{
protected:
    void SetUp() override
    {
        AudioSourceTest::SetUp();
        RegisterAudioTypes();
        // An output stream does not create missing directories, so without this the files written
        // by the tests would silently not appear.
        std::filesystem::create_directories(folder.Path() / "Audio");
        Resources::SetContentRoot(ContentRoot(folder.Path(), "content"));
    }

    // Writes the description that makes a clip loadable as "Audio/<name>". The sound file sits
    // beside it under the same base name with its own extension.
    void WriteAsset(const std::string& name, const std::string& json)
    {
        std::ofstream(folder.Path() / "Audio" / (name + ".asset.json")) << json;
    }

    TempDirectory folder;
};

TEST_F(AudioClipContentTest, EveryFileFormatDecodesAndTheClipIsSharedByPath)
{
    struct Case
    {
        const char* name;
        const char* extension;
        int format;
    };
    // In libsndfile a format is a container combined with a sample encoding.
    const Case cases[] = {{"Wave", ".wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
                          {"Vorbis", ".ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
                          {"Lossless", ".flac", SF_FORMAT_FLAC | SF_FORMAT_PCM_16}};
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(WriteTone(folder.Path() / "Audio" / (std::string(c.name) + c.extension), 0.5F, c.format));
        WriteAsset(c.name, R"({"type": "Engine.AudioClip"})");
        auto* clip = Resources::Load<AudioClip>(std::string("Audio/") + c.name);
        ASSERT_NE(clip, nullptr);
        // Loading the same path again must return the same object, not a second decoded copy.
        EXPECT_EQ(clip, Resources::Load<AudioClip>(std::string("Audio/") + c.name));
        EXPECT_EQ(clip->GetName(), c.name);
        EXPECT_NEAR(clip->GetLength(), 0.5F, 0.01F);
        EXPECT_FALSE(clip->IsStreamed());
        AudioSource& source = MakeSource(*clip);
        source.Play();
        EXPECT_GT(PeakAfter(2), 0.2F);
        // Stopped so that it cannot be heard during the next format's check and hide a clip that
        // decoded to silence.
        source.Stop();
    }
}

TEST_F(AudioClipContentTest, LongClipStreamsToItsEndAndLoopsWhenAsked)
{
    ASSERT_TRUE(WriteTone(folder.Path() / "Audio" / "Theme.ogg", 1.0F, SF_FORMAT_OGG | SF_FORMAT_VORBIS));
    // The clip's 1 second is over the 0.25 second limit set here, so it is streamed.
    WriteAsset("Theme", R"({"type": "Engine.AudioClip", "streamAboveSeconds": 0.25})");
    auto* clip = Resources::Load<AudioClip>("Audio/Theme");
    ASSERT_NE(clip, nullptr);
    EXPECT_TRUE(clip->IsStreamed());
    // A streamed clip keeps no decoded samples in memory.
    EXPECT_TRUE(clip->GetData().samples.empty());

    AudioSource& once = MakeSource(*clip, false);
    once.Play();
    EXPECT_GT(PeakAfter(45), 0.2F); // 0.75 s in: past the first buffers
    // 45 + 30 frames are 1.25 s, past the end of the 1 second clip.
    Step(30);
    EXPECT_FALSE(once.IsPlaying());
    EXPECT_LT(audio->LastFramePeak(), 0.001F);

    AudioSource& looped = MakeSource(*clip, true);
    looped.Play();
    EXPECT_GT(PeakAfter(150), 0.2F); // 2.5 s: round the file twice
    EXPECT_TRUE(looped.IsPlaying());
}

TEST_F(AudioClipContentTest, MissingSoundFileIsOneErrorAndSilence)
{
    // Only the description is written, with no sound file beside it. Loading still yields a clip,
    // which plays as silence while the log names the problem.
    WriteAsset("Gone", R"({"type": "Engine.AudioClip"})");
    auto* clip = Resources::Load<AudioClip>("Audio/Gone");
    ASSERT_NE(clip, nullptr);
    AudioSource& source = MakeSource(*clip);
    source.Play();
    EXPECT_LT(PeakAfter(2), 0.001F);
    EXPECT_TRUE(CapturedLog().Contains(LogLevel::Error, "Audio clip 'Gone': no sound file"));
}

} // namespace
} // namespace Engine::Testing
