/*
 * Plays generated tones through the audio manager and checks both its pools of players and the
 * sound that comes out. The fixture uses a loopback output, so a test steps the world and reads
 * the peak of the last frame. A play call takes the next player of its pool, fades and volumes
 * scale what that player puts out, and a stop call fades it and lets go of the clip. Actions are
 * run directly to show that they reach the same manager. The last tests store the four volumes in
 * a database file and load them back.
 */
#include <gtest/gtest.h>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/prefs/Preferences.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/scene/Transform.h"
#include "loomwork/core/services/DatabaseGeneral.h"
#include "loomwork/persistence/DataProviderDefault.h"
#include "loomwork/persistence/PersistenceTypes.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/presentation/ActionAudioMixerParameter.h"
#include "loomwork/presentation/ActionPlaySound3D.h"
#include "loomwork/presentation/ActionStopMusic.h"
#include "loomwork/presentation/ActionVolume.h"
#include "loomwork/presentation/AudioManager.h"
#include "loomwork/presentation/PresentationTypes.h"
#include "tests/engine/audio/AudioTestClips.h"
#include "tests/engine/content/TempDirectory.h"
#include "tests/support/WorldFixture.h"

namespace Loomwork::Core::Testing
{
namespace
{

using Engine::AudioClip;
using Engine::Testing::ToneClip;

class AudioManagerTest : public Engine::Testing::WorldFixture
{
protected:
    void SetUp() override
    {
        WorldFixture::SetUp();
        StartManager();
    }

    void AddSystems(Engine::World& world) override
    {
        audio = &world.AddSystem<Engine::AudioSystem>(Engine::AudioOutput::Loopback);
    }

    // Kept apart from SetUp because the restart test calls it again after it has recreated the
    // world. Scene saving is switched off, so a load has no scenes to open and the record tests
    // can check the volumes right after Load returns.
    void StartManager()
    {
        RegisterPersistenceTypes();
        RegisterPresentationTypes();
        DatabaseGeneral::Load()->saveScenes = false;
        DatabaseGeneral::Load()->ChangeDataProvider(&provider);
        manager = AudioManager::Instance();
        ASSERT_NE(manager, nullptr);
    }

    // Measures just the last of the stepped frames, so a test can let a start or a volume change
    // take effect first.
    float PeakAfter(int frames)
    {
        Step(frames);
        return audio->LastFramePeak();
    }

    // Compares clips by address, so another clip with the same name is not counted.
    static int PlayersWith(const std::vector<AudioBuffer>& pool, const AudioClip* clip)
    {
        int count = 0;
        for (const AudioBuffer& player : pool)
            count += player.GetAudioClip() == clip ? 1 : 0;
        return count;
    }

    DataProviderDefault provider;
    Engine::AudioSystem* audio = nullptr;
    AudioManager* manager = nullptr;
    // One second is enough for tests that listen for a few frames. Sounds do not loop, so the fade
    // test makes a longer clip of its own.
    std::unique_ptr<AudioClip> tone = ToneClip("Tone", 1.0F);
};

TEST_F(AudioManagerTest, PoolsHoldNamedPlayersAndOnlyMusicLoops)
{
    EXPECT_EQ(manager->musicSources.size(), 10u);
    EXPECT_EQ(manager->sound2DSources.size(), 50u);
    EXPECT_EQ(manager->sound3DSources.size(), 50u);
    EXPECT_EQ(manager->voiceSources.size(), 10u);
    struct Case
    {
        const std::vector<AudioBuffer>* pool;
        std::size_t index;
        const char* name;
        int32_t indexVolume;
        bool loop;
    };
    // One player from each pool, at different positions, so the number in the name has to follow
    // the index: entry 7 is "sound2D_7". Both sound pools carry volume index 2, so 2D and 3D
    // sounds answer to the same volume.
    for (const Case& c : {Case{&manager->musicSources, 0, "music_0", 1, true},
                          Case{&manager->sound2DSources, 7, "sound2D_7", 2, false},
                          Case{&manager->sound3DSources, 12, "sound3D_12", 2, false},
                          Case{&manager->voiceSources, 3, "voice_3", 3, false}})
    {
        const AudioBuffer& player = (*c.pool)[c.index];
        // An assertion that stops the test, because the following checks go through this
        // reference.
        ASSERT_NE(player.audio.Get(), nullptr) << c.name;
        EXPECT_EQ(player.audio->GetGameObject().GetName(), c.name);
        EXPECT_EQ(&player.audio->GetTransform().GetParent()->GetGameObject(), &manager->GetGameObject());
        EXPECT_EQ(player.indexVolume, c.indexVolume) << c.name;
        EXPECT_EQ(player.audio->loop, c.loop) << c.name;
        EXPECT_FALSE(player.audio->playOnEnable) << c.name;
    }
}

TEST_F(AudioManagerTest, EleventhMusicStartTakesOverThePlayerOfTheFirst)
{
    // Eleven clips for ten players. The starts use entries 1 to 9, then 0, then 1 again, so the
    // eleventh clip replaces the first one while the other nine keep their players.
    std::vector<std::unique_ptr<AudioClip>> clips;
    for (int i = 0; i < 11; ++i)
        clips.push_back(ToneClip("Music" + std::to_string(i), 1.0F));
    manager->PlayMusic(clips[0].get(), 0.0F);
    // The index moves before use: the first player handed out is entry 1.
    EXPECT_EQ(manager->musicSources[1].GetAudioClip(), clips[0].get());
    for (int i = 1; i < 11; ++i)
        manager->PlayMusic(clips[static_cast<std::size_t>(i)].get(), 0.0F);
    EXPECT_EQ(manager->musicSources[1].GetAudioClip(), clips[10].get());
    EXPECT_EQ(PlayersWith(manager->musicSources, clips[0].get()), 0);
    EXPECT_EQ(manager->musicIndex, 1);
    EXPECT_GT(PeakAfter(1), 0.1F);
}

TEST_F(AudioManagerTest, FadesOfAtMostAThousandthOfASecondStartAtFullLevel)
{
    struct Case
    {
        float fade;
        float startLevel;
    };
    std::unique_ptr<AudioClip> longTone = ToneClip("Long", 3.0F);
    // The limit itself belongs to the instant side: 0.001 starts at level 1, while 0.0011 starts
    // at 0 and has to rise.
    for (const Case& c : {Case{0.0F, 1.0F}, Case{0.001F, 1.0F}, Case{0.0011F, 0.0F}, Case{0.5F, 0.0F}})
    {
        SCOPED_TRACE(c.fade);
        manager->StopAllAudios(0.0F);
        manager->PlaySound2D(longTone.get(), c.fade);
        // Each start moves the index on, so the player just used is found through sound2DIndex
        // rather than a fixed entry. Its level is read before any frame is stepped, which makes it
        // the starting level.
        const AudioBuffer& player = manager->sound2DSources[static_cast<std::size_t>(manager->sound2DIndex)];
        EXPECT_EQ(player.opacityValue, c.startLevel);
        EXPECT_EQ(player.smoothTime, c.fade);
    }
    // The last one rises from silence, most of the way in twice its fade time, and settles.
    const float early = PeakAfter(1);
    const float later = PeakAfter(60);
    EXPECT_LT(early, later * 0.5F);
    // The level must land on exactly 1, not just come close. At 60 frames to the second the 151
    // frames so far make about 2.5 seconds, still within the clip's three.
    Step(90);
    EXPECT_EQ(manager->sound2DSources[static_cast<std::size_t>(manager->sound2DIndex)].opacityValue, 1.0F);
}

TEST_F(AudioManagerTest, FadeOutSettlesAtSilenceAndFreesThePlayer)
{
    manager->PlayMusic(tone.get(), 0.0F);
    EXPECT_GT(PeakAfter(2), 0.1F);
    manager->StopMusic(tone.get(), 0.3F);
    // Held by reference, so the checks after each wait see the player as it is then.
    AudioBuffer& player = manager->musicSources[1];
    EXPECT_EQ(player.GetAudioClip(), tone.get()); // still fading
    Step(30);
    EXPECT_LT(audio->LastFramePeak(), 0.05F); // faded to near silence in about its time
    // Falling quiet and being freed are separate: after 30 frames the tone is hardly heard, and
    // after 60 more the player has also stopped and dropped its clip, ready for another start.
    Step(60);
    EXPECT_EQ(player.GetAudioClip(), nullptr);
    EXPECT_FALSE(player.audio->IsPlaying());
    EXPECT_LT(audio->LastFramePeak(), 0.001F);
}

TEST_F(AudioManagerTest, MasterVolumeZeroSilencesEveryClipWithoutStoppingIt)
{
    manager->PlayMusic(tone.get(), 0.0F);
    manager->PlayVoice(tone.get(), 0.0F);
    EXPECT_GT(PeakAfter(2), 0.1F);
    // The volume acts on clips that are already playing. Both players stay in their playing state
    // at zero, so raising the volume again brings the sound back without a new play call.
    AudioManager::SetGlobalMastrVolume(0.0F);
    EXPECT_LT(PeakAfter(2), 0.001F);
    EXPECT_TRUE(manager->musicSources[1].audio->IsPlaying());
    EXPECT_TRUE(manager->voiceSources[1].audio->IsPlaying());
    AudioManager::SetGlobalMastrVolume(1.0F);
    EXPECT_GT(PeakAfter(2), 0.1F);
}

TEST_F(AudioManagerTest, ChannelVolumeScalesOnlyItsChannelAndStaysWithinRange)
{
    // Values are limited when they are set: 2 is read back as 1, and -1 as 0.
    AudioManager::SetGlobalMusicVolume(2.0F);
    EXPECT_EQ(AudioManager::GetGlobalMusicVolume(), 1.0F);
    AudioManager::SetGlobalSoundVolume(-1.0F);
    EXPECT_EQ(AudioManager::GetGlobalSoundVolume(), 0.0F);
    manager->PlaySound2D(tone.get(), 0.0F);
    EXPECT_LT(PeakAfter(2), 0.001F);
    // The sound is still held at volume zero when the music starts, so the peak measured next can
    // come only from the music channel.
    manager->PlayMusic(tone.get(), 0.0F);
    EXPECT_GT(PeakAfter(2), 0.1F);
}

TEST_F(AudioManagerTest, StopSoundMatchesByNameButStopMusicByTheClipItself)
{
    std::unique_ptr<AudioClip> twin = ToneClip("Tone", 1.0F); // same name, another clip
    manager->PlaySound2D(tone.get(), 0.0F);
    manager->PlaySound3D(tone.get(), 0.0F, {}, 0.0F);
    manager->PlayMusic(tone.get(), 0.0F);
    // One call covers both the 2D and the 3D pool. With a fade of zero the clips are released at
    // once, so no frame is stepped before counting.
    manager->StopSound(twin.get(), 0.0F);
    EXPECT_EQ(PlayersWith(manager->sound2DSources, tone.get()), 0);
    EXPECT_EQ(PlayersWith(manager->sound3DSources, tone.get()), 0);
    // The twin is a different clip object, so the playing music keeps its player although the
    // names are equal.
    manager->StopMusic(twin.get(), 0.0F);
    EXPECT_EQ(PlayersWith(manager->musicSources, tone.get()), 1);
    manager->StopMusic(tone.get(), 0.0F);
    EXPECT_EQ(PlayersWith(manager->musicSources, tone.get()), 0);
}

TEST_F(AudioManagerTest, StoppingWithoutAClipChangesNothing)
{
    manager->PlaySound2D(tone.get(), 0.0F);
    manager->PlayVoice(tone.get(), 0.0F);
    manager->PlayMusic(tone.get(), 0.0F);
    // Null is also what a freed player reports as its clip, so a stop without a clip must not be
    // taken as a request that matches players.
    manager->StopSound(nullptr, 0.0F);
    manager->StopVoice(nullptr, 0.0F);
    manager->StopMusic(nullptr, 0.0F);
    EXPECT_EQ(PlayersWith(manager->sound2DSources, tone.get()), 1);
    EXPECT_EQ(PlayersWith(manager->voiceSources, tone.get()), 1);
    EXPECT_EQ(PlayersWith(manager->musicSources, tone.get()), 1);
}

TEST_F(AudioManagerTest, SoundPlacedIn3DGetsItsBlendPitchAndPosition)
{

    Engine::GameObject* invoker = Create("Invoker");
    auto* play = invoker->AddComponent<ActionPlaySound3D>();
    play->audioClip.asset = Engine::Ref<AudioClip>(tone.get());
    play->audioMixer = AudioMixerType::None;
    play->position = TargetPosition(TargetPosition::Target::Position);
    play->position.targetPosition = {4.0F, 0.0F, 2.0F};
    play->pitch = Variables::NumberProperty(1.5F);
    EXPECT_TRUE(play->InstantExecute(Engine::Ref<Engine::GameObject>(invoker), {}, 0));
    // The first player handed out is entry 1, as in the music pool.
    const AudioBuffer& player = manager->sound3DSources[1];
    ASSERT_EQ(player.GetAudioClip(), tone.get());
    EXPECT_EQ(player.audio->GetTransform().GetPosition(), Engine::Vector3(4.0F, 0.0F, 2.0F));
    EXPECT_FLOAT_EQ(player.audio->GetPitch(), 1.5F);
    // The test sets no blend, so 0.85 is the action's own default.
    EXPECT_FLOAT_EQ(player.audio->spatialBlend, 0.85F);
    EXPECT_TRUE(player.audio->spatialize);

    // With a blend of zero the sound is flat, and spatialize is off for that player. This start
    // uses the next entry, 2, so the first player keeps its settings.
    manager->PlaySound3D(tone.get(), 0.0F, {}, 0.0F);
    EXPECT_FALSE(manager->sound3DSources[2].audio->spatialize);
}

TEST_F(AudioManagerTest, VolumeAndStopMusicActionsDriveTheManager)
{
    Engine::GameObject* invoker = Create("Invoker");
    auto* setVolume = invoker->AddComponent<ActionVolume>();
    setVolume->type = ActionVolume::VolumeType::Voice;
    setVolume->volume = Variables::NumberProperty(0.25F);
    EXPECT_TRUE(setVolume->InstantExecute(Engine::Ref<Engine::GameObject>(invoker), {}, 0));
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalVoiceVolume(), 0.25F);

    manager->PlayMusic(tone.get(), 0.0F);
    auto* stop = invoker->AddComponent<ActionStopMusic>();
    // The type is left at its default, which stops all music and therefore needs no clip. The
    // default fade is also immediate, since the pool is checked without stepping a frame.
    EXPECT_EQ(stop->type, ActionStopMusic::MusicType::AllMusic);
    EXPECT_TRUE(stop->InstantExecute(Engine::Ref<Engine::GameObject>(invoker), {}, 0));
    EXPECT_EQ(PlayersWith(manager->musicSources, tone.get()), 0);
}

TEST_F(AudioManagerTest, MixerParameterActionSetsTheExposedBusGain)
{
    Engine::AudioMixerGroup music;
    Engine::AudioMixer mixer;
    // A parameter ties a name to a group. The action looks up the name in the mixer and sets the
    // volume of the group behind it.
    mixer.parameters.push_back({"MusicVolume", {}});
    mixer.parameters[0].group.asset = Engine::Ref<Engine::AudioMixerGroup>(&music);
    Engine::GameObject* invoker = Create("Invoker");
    auto* action = invoker->AddComponent<ActionAudioMixerParameter>();
    action->audioMixer.asset = Engine::Ref<Engine::AudioMixer>(&mixer);
    action->parameter = "MusicVolume";
    action->value = Variables::NumberProperty(0.0F);
    EXPECT_TRUE(action->InstantExecute(Engine::Ref<Engine::GameObject>(invoker), {}, 0));
    EXPECT_EQ(music.GetVolume(), 0.0F);
    // The clip itself plays at full volume, so the silence comes from the group it is routed
    // through.
    manager->PlayMusic(tone.get(), 0.0F, 1.0F, &music);
    EXPECT_LT(PeakAfter(2), 0.001F);

    // An unknown name is not a failure of the action: it still reports that it is done and leaves
    // a log entry with the name.
    action->parameter = "Nothing";
    EXPECT_TRUE(action->InstantExecute(Engine::Ref<Engine::GameObject>(invoker), {}, 0));
    EXPECT_TRUE(CapturedLog().Contains("the mixer exposes no parameter 'Nothing'"));
}

// The volumes saved as the "volume" record, written to a database file and read back by a new run.
class AudioVolumeRecordTest : public AudioManagerTest
{
protected:
    // Opens the same file on each call and hands the store over to the preferences. Called again
    // after a restart, it finds what the earlier run wrote.
    void UseDatabase()
    {
        auto opened = Engine::SqlitePreferenceStore::Open(directory.Path() / "prefs.sqlite3");
        ASSERT_TRUE(opened.store) << opened.error;
        Engine::Preferences::Install(std::move(opened.store));
    }

    // Belongs to the fixture rather than to the world, so the file outlives RecreateWorld.
    Engine::Testing::TempDirectory directory;
};

TEST_F(AudioVolumeRecordTest, SavedVolumesComeBackAfterARestart)
{
    UseDatabase();
    AudioManager::SetGlobalMastrVolume(0.5F);
    AudioManager::SetGlobalMusicVolume(1.0F);
    AudioManager::SetGlobalSoundVolume(0.2F);
    AudioManager::SetGlobalVoiceVolume(1.0F);
    // Profile 0 appears in the key as "00". The four volumes share one record, so they are written
    // and read together.
    SaveLoadManager::Instance()->Save(0);
    EXPECT_EQ(Engine::Preferences::Store().GetString("gamedata:00:volume"),
              R"({"mastr":0.5,"music":1,"sound":0.2,"voice":1})");

    // A restart in the order the program needs: a new world, the file opened again, then the
    // manager. The master volume is back at 1 before the load, which shows that the 0.5 read later
    // comes from the file and not from memory.
    RecreateWorld();
    UseDatabase();
    StartManager();
    EXPECT_EQ(AudioManager::GetGlobalMastrVolume(), 1.0F);
    SaveLoadManager::Instance()->Load(0);
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalMastrVolume(), 0.5F);
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalMusicVolume(), 1.0F);
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalSoundVolume(), 0.2F);
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalVoiceVolume(), 1.0F);
}

TEST_F(AudioVolumeRecordTest, StoredVolumesOutsideTheRangeAreKeptWithinIt)
{
    UseDatabase();
    // Saving first gives profile 0 a stored state, in which the volume record is then replaced by
    // hand with values a setter would not let through.
    SaveLoadManager::Instance()->Save(0);
    Engine::Preferences::Store().SetString("gamedata:00:volume",
                                           R"({"mastr":4,"music":-2,"sound":0.3,"voice":1})");
    // Moved away from the stored 0.3, so the last check proves that the load wrote the sound
    // volume. The limits apply on loading too: 4 becomes 1, -2 becomes 0, and 0.3 passes
    // unchanged.
    AudioManager::SetGlobalSoundVolume(0.9F);
    SaveLoadManager::Instance()->Load(0);
    EXPECT_EQ(AudioManager::GetGlobalMastrVolume(), 1.0F);
    EXPECT_EQ(AudioManager::GetGlobalMusicVolume(), 0.0F);
    EXPECT_FLOAT_EQ(AudioManager::GetGlobalSoundVolume(), 0.3F);
}

} // namespace
} // namespace Loomwork::Core::Testing
