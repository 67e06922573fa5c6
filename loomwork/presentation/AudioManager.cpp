/*
 * Plays and stops audio through four fixed pools of players: music, 2D sounds, 3D sounds and
 * voices. OnCreate builds the pools, each play call takes the next player of one pool in turn, and
 * OnFrame advances every player's fade. The four global volumes are static state shared by all
 * players, which read them while updating. They are also what this component saves and loads.
 */
#include "loomwork/presentation/AudioManager.h"

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioSource.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "loomwork/persistence/SaveLoadManager.h"

namespace Loomwork::Core
{
namespace
{

// NaN and infinities become 0, because std::clamp would let NaN through. Otherwise 1.7 gives 1 and
// -0.2 gives 0.
float ClampVolume(float volume)
{
    return std::isfinite(volume) ? std::clamp(volume, 0.0F, 1.0F) : 0.0F;
}

} // namespace

void AudioManager::Volume::Reflect(Engine::TypeBuilder<Volume>& type)
{
    type.Name("Loomwork.Core.AudioManager.Volume")
        .Field("mastr", &Volume::mastr)
        .Field("music", &Volume::music)
        .Field("sound", &Volume::sound)
        .Field("voice", &Volume::voice);
}

void AudioManager::OnCreate()
{
    // Only music loops; the other pools play a clip once.
    CreatePool(musicSources, MAX_MUSIC_SOURCES, "music", INDEX_VOLUME_MUSIC, true);
    // Both sound pools use the same volume index, so one setting governs 2D and 3D sounds.
    CreatePool(sound2DSources, MAX_SOUND_SOURCES, "sound2D", INDEX_VOLUME_SOUND, false);
    CreatePool(sound3DSources, MAX_SOUND_SOURCES, "sound3D", INDEX_VOLUME_SOUND, false);
    CreatePool(voiceSources, MAX_VOICE_SOURCES, "voice", INDEX_VOLUME_VOICE, false);
    if (SaveLoadManager* saves = SaveLoadManager::Instance())
        saves->Initialize(*this, SAVE_PRIORITY);
}

void AudioManager::CreatePool(std::vector<AudioBuffer>& pool, int32_t size, const std::string& base,
                              int32_t indexVolume, bool loop)
{
    pool.clear();
    pool.reserve(static_cast<std::size_t>(size));
    for (int32_t i = 0; i < size; ++i)
    {
        // Each source gets its own child object, named like "music_0", so that 3D players can be
        // moved separately.
        Engine::GameObject* child =
            GetWorld().CreateGameObject(base + "_" + std::to_string(i), &GetTransform());
        auto* source = child->AddComponent<Engine::AudioSource>();
        source->playOnEnable = false;
        source->loop = loop;
        pool.emplace_back(*source, indexVolume);
    }
}

// Hands out players in rotation without checking whether they are busy. Once the pool has gone
// round, the longest-assigned player is reused and its clip is replaced even if still playing. The
// returned pointer leads into the vector, so the pool must not be resized while it is in use.
AudioBuffer* AudioManager::Next(std::vector<AudioBuffer>& pool, int32_t& index)
{
    if (pool.empty())
        return nullptr;
    // The index names the player used last, so it moves first. In a pool of three, 2 becomes 3 and
    // wraps to 0.
    ++index;
    if (index >= static_cast<int32_t>(pool.size()))
        index = 0;
    return &pool[static_cast<std::size_t>(index)];
}

void AudioManager::PlayMusic(Engine::AudioClip* audioClip, float fadeIn, float volume,
                             Engine::AudioMixerGroup* mixer)
{
    // Tracks on other players go on playing; a caller who wants a crossfade has to stop the old
    // one as well.
    if (AudioBuffer* player = Next(musicSources, musicIndex))
        player->Play(audioClip, fadeIn, volume, mixer);
}

void AudioManager::PlaySound2D(Engine::AudioClip* audioClip, float fadeIn, float volume,
                               Engine::AudioMixerGroup* mixer)
{
    if (AudioBuffer* player = Next(sound2DSources, sound2DIndex))
        player->Play(audioClip, fadeIn, volume, mixer);
}

void AudioManager::PlaySound3D(Engine::AudioClip* audioClip, float fadeIn, const Engine::Vector3& position,
                               float spatialBlend, float pitch, float volume, Engine::AudioMixerGroup* mixer)
{
    AudioBuffer* player = Next(sound3DSources, sound3DIndex);
    if (player == nullptr)
        return;
    // Players are reused and keep the settings of their previous sound, so all three are set
    // before the clip starts.
    player->SetSpatialBlend(spatialBlend);
    player->SetPitch(pitch);
    player->SetPosition(position);
    player->Play(audioClip, fadeIn, volume, mixer);
}

void AudioManager::PlayVoice(Engine::AudioClip* audioClip, float fadeIn, float volume,
                             Engine::AudioMixerGroup* mixer)
{
    if (AudioBuffer* player = Next(voiceSources, voiceIndex))
        player->Play(audioClip, fadeIn, volume, mixer);
}

void AudioManager::StopMusic(const Engine::AudioClip* audioClip, float fadeOut)
{
    // Idle players report a null clip and would otherwise match.
    if (audioClip == nullptr)
        return;
    for (AudioBuffer& player : musicSources)
    {
        // Compares the clip object, so a different clip with the same name plays on; StopByName
        // would stop it.
        if (player.GetAudioClip() == audioClip)
            player.Stop(fadeOut);
    }
}

void AudioManager::StopByName(std::vector<AudioBuffer>& pool, const Engine::AudioClip* audioClip,
                              float fadeOut)
{
    // Without a clip there is no name to match: idle players must not count as matches.
    if (audioClip == nullptr)
        return;
    for (AudioBuffer& player : pool)
    {
        const Engine::AudioClip* playing = player.GetAudioClip();
        if (playing != nullptr && playing->GetName() == audioClip->GetName())
            player.Stop(fadeOut);
    }
}

void AudioManager::StopSound2D(const Engine::AudioClip* audioClip, float fadeOut)
{
    StopByName(sound2DSources, audioClip, fadeOut);
}

void AudioManager::StopSound3D(const Engine::AudioClip* audioClip, float fadeOut)
{
    StopByName(sound3DSources, audioClip, fadeOut);
}

void AudioManager::StopSound(const Engine::AudioClip* audioClip, float fadeOut)
{
    StopSound2D(audioClip, fadeOut);
    StopSound3D(audioClip, fadeOut);
}

void AudioManager::StopVoice(const Engine::AudioClip* audioClip, float fadeOut)
{
    StopByName(voiceSources, audioClip, fadeOut);
}

void AudioManager::StopAll(std::vector<AudioBuffer>& pool, float fadeOut)
{
    // Idle players get the call too; Play sets their fade goal back to 1 when they are next used.
    for (AudioBuffer& player : pool)
        player.Stop(fadeOut);
}

void AudioManager::StopAllMusic(float fadeOut)
{
    StopAll(musicSources, fadeOut);
}

void AudioManager::StopAllSounds(float fadeOut)
{
    StopAll(sound2DSources, fadeOut);
    StopAll(sound3DSources, fadeOut);
}

void AudioManager::StopAllVoices(float fadeOut)
{
    StopAll(voiceSources, fadeOut);
}

void AudioManager::StopAllAudios(float fadeOut)
{
    StopAllMusic(fadeOut);
    StopAllSounds(fadeOut);
    StopAllVoices(fadeOut);
}

void AudioManager::SetGlobalVolume(int32_t index, float volume)
{
    if (index < 0 || index > INDEX_VOLUME_VOICE)
    {
        Engine::Log::Error("AudioManager: a volume index outside 0 to 3 was ignored");
        return;
    }
    // The whole set is copied, changed in one entry and written back, which leaves the other three
    // volumes as they were.
    GlobalVolumes volumes = GLOBAL_VOLUMES;
    volumes.values[static_cast<std::size_t>(index)] = ClampVolume(volume);
    GLOBAL_VOLUMES = volumes;
}

float AudioManager::GetGlobalVolume(int32_t index)
{
    // Reading with a bad index gives silence without a log entry, unlike the setter.
    if (index < 0 || index > INDEX_VOLUME_VOICE)
        return 0.0F;
    const GlobalVolumes volumes = GLOBAL_VOLUMES;
    return volumes.values[static_cast<std::size_t>(index)];
}

const Engine::TypeInfo& AudioManager::GetSaveDataType() const
{
    return Engine::TypeOf<Volume>();
}

SaveData AudioManager::GetSaveData()
{
    // The values are matched to Volume's fields by position, so their order must follow the
    // declaration: mastr, music, sound, voice.
    return SaveData::Make(Volume{GetGlobalMastrVolume(), GetGlobalMusicVolume(), GetGlobalSoundVolume(),
                                 GetGlobalVoiceVolume()});
}

void AudioManager::ResetData()
{
    GLOBAL_VOLUMES = GlobalVolumes{};
}

void AudioManager::OnLoad(const SaveData& data)
{
    // Data that holds no Volume leaves the current volumes unchanged.
    const Volume* record = data.As<Volume>();
    if (record == nullptr)
        return;
    // A stored record may hold anything: each volume is kept within 0 to 1.
    SetGlobalMastrVolume(record->mastr);
    SetGlobalMusicVolume(record->music);
    SetGlobalSoundVolume(record->sound);
    SetGlobalVoiceVolume(record->voice);
}

void AudioManager::OnFrame()
{
    // Read once, so that every player advances by the same step.
    const float delta = Engine::Time::DeltaTime();
    // The list holds pointers because a list of vectors would copy the pools, and the fades would
    // advance on the copies.
    for (std::vector<AudioBuffer>* pool : {&musicSources, &sound2DSources, &sound3DSources, &voiceSources})
    {
        for (AudioBuffer& player : *pool)
            player.Update(delta);
    }
}

void AudioManager::OnDestroyed()
{
    // The save manager is told about the destruction only while the application keeps running.
    if (!IsApplicationExiting())
    {
        if (SaveLoadManager* saves = SaveLoadManager::Instance())
            saves->OnDestroyIGameSave(this);
    }
}

void AudioManager::Reflect(Engine::TypeBuilder<AudioManager>& type)
{
    // No fields are listed: the volumes are static and are saved through the separate Volume
    // record.
    type.Name("Loomwork.Core.AudioManager");
}

} // namespace Loomwork::Core
