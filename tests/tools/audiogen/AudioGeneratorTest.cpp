/*
 * Checks the generated sounds twice over: as files and as something heard. The first test runs the
 * generator into temporary folders and compares bytes, so it needs no playback. The second loads
 * the committed clips and plays them one after another through a mixer group, stepping the world
 * and reading the peak level from the audio system that the fixture added.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <set>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/Resources.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/WorldFixture.h"
#include "tests/tools/GeneratedContent.h"
#include "tools/audiogen/AudioGenerator.h"

namespace Engine::Testing
{
namespace
{

class AudioGeneratorTest : public WorldFixture
{
protected:
    // Keeps a borrowed pointer to the system added to the world, which the listening test needs to
    // read peaks.
    void AddSystems(World& world) override { audio = &world.AddSystem<AudioSystem>(AudioOutput::Loopback); }

    AudioSystem* audio = nullptr;
};

TEST_F(AudioGeneratorTest, CommittedSoundsAreWhatTheGeneratorWrites)
{
    TempDirectory folder;
    std::vector<std::string> written;
    std::string error;
    ASSERT_TRUE(Audiogen::AudioGenerator::WriteAll(folder.Path(), written, error)) << error;
    ExpectCommittedAsGenerated(folder.Path(), written, "Audio");
    // A second run writes the same bytes.
    TempDirectory again;
    std::vector<std::string> writtenAgain;
    ASSERT_TRUE(Audiogen::AudioGenerator::WriteAll(again.Path(), writtenAgain, error)) << error;
    // Must hold before the loop, which uses the first run's names to open files in both folders.
    ASSERT_EQ(written, writtenAgain);
    for (const std::string& file : written)
        EXPECT_TRUE(ReadBytes(folder.Path() / file) == ReadBytes(again.Path() / file)) << file;
}

// Every committed clip loads by its resource path, is short (music apart) and is heard.
TEST_F(AudioGeneratorTest, EveryClipLoadsAndIsHeardThroughTheMusicOrSoundBus)
{
    RegisterAudioTypes();
    Resources::SetContentRoot(ContentRoot(CommittedContent(), "content"));
    auto* mixer = Resources::Load<AudioMixer>("Audio/Mixer/Mixer");
    ASSERT_NE(mixer, nullptr);
    float masterVolume = 0.0F;
    EXPECT_TRUE(mixer->GetFloat("MasterVolume", masterVolume));
    auto* sound = Resources::Load<AudioMixerGroup>("Audio/Mixer/Sound");
    ASSERT_NE(sound, nullptr);
    // Compares addresses, so it relies on Load giving one shared object for a path.
    EXPECT_EQ(sound->parent.Get(), Resources::Load<AudioMixerGroup>("Audio/Mixer/Master"));

    for (const char* name :
         {"Footstep1", "Footstep2", "SwordSwing", "SwordHit", "SwordHitHeavy", "CoinPickup", "EggHatch",
          "Portal", "UIClick", "UIConfirm", "VoiceBlip", "MusicTheme"})
    {
        SCOPED_TRACE(name);
        auto* clip = Resources::Load<AudioClip>(std::string("Audio/Clips/") + name);
        ASSERT_NE(clip, nullptr);
        // Only the music has to be streamed and may last up to 10 s; the other clips must not be
        // streamed and stay below 2 s.
        const bool music = std::string(name) == "MusicTheme";
        EXPECT_EQ(clip->IsStreamed(), music);
        EXPECT_GT(clip->GetLength(), 0.03F);
        EXPECT_LT(clip->GetLength(), music ? 10.0F : 2.0F);
        GameObject* object = Create(name);
        auto* source = object->AddComponent<AudioSource>();
        // Leaves Play below as the one thing that starts the sound, after clip and output are set.
        source->playOnEnable = false;
        source->SetClip(clip);
        source->SetOutput(sound);
        source->Play();
        // Some swell in: the loudest frame of the first third of a second counts.
        float loudest = 0.0F;
        for (int frame = 0; frame < 20; ++frame)
        {
            Step(1);
            loudest = std::max(loudest, audio->LastFramePeak());
        }
        EXPECT_GT(loudest, 0.05F);
        // Without this, a clip longer than the 20 steps would sound on into the next measurement
        // and could hide a silent clip.
        source->Stop();
    }
}

} // namespace
} // namespace Engine::Testing
