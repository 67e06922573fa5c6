#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/Reflect.h"
#include "engine/services/WorldScopedValue.h"
#include "loomwork/core/services/Singleton.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/presentation/AudioBuffer.h"

namespace Loomwork::Core
{

// Every music, sound and voice clip of the game plays through this manager's fixed pools of
// players (music, 2D sounds, 3D sounds, voices), handed out in turn: the next start after the
// last player of a pool takes over its first one. Each player fades on its own; the channel and
// master volumes apply to every playing clip from the next frame on and are saved as the
// "volume" record.
class AudioManager : public Singleton<AudioManager>, public IGameSave
{
    ENGINE_COMPONENT(AudioManager, Singleton<AudioManager>)

public:
    static constexpr int32_t MAX_MUSIC_SOURCES = 10;
    static constexpr int32_t MAX_SOUND_SOURCES = 50;
    static constexpr int32_t MAX_VOICE_SOURCES = 10;

    static constexpr int32_t INDEX_VOLUME_MASTR = 0;
    static constexpr int32_t INDEX_VOLUME_MUSIC = 1;
    static constexpr int32_t INDEX_VOLUME_SOUND = 2;
    static constexpr int32_t INDEX_VOLUME_VOICE = 3;

    static constexpr std::string_view UNIQUE_NAME = "volume";
    static constexpr int32_t SAVE_PRIORITY = 50;

    // The saved volumes, each 0 to 1.
    struct Volume
    {
        float mastr = 1.0F;
        float music = 1.0F;
        float sound = 1.0F;
        float voice = 1.0F;

        static void Reflect(Engine::TypeBuilder<Volume>& type);
    };

    // Master, music, sound and voice volume (each world has its own).
    struct GlobalVolumes
    {
        std::array<float, 4> values{1.0F, 1.0F, 1.0F, 1.0F};
    };
    struct GlobalVolumesTag;
    static inline Engine::WorldScopedValue<GlobalVolumes, GlobalVolumesTag> GLOBAL_VOLUMES;

    int32_t musicIndex = 0;
    int32_t sound2DIndex = 0;
    int32_t sound3DIndex = 0;
    int32_t voiceIndex = 0;
    std::vector<AudioBuffer> musicSources;
    std::vector<AudioBuffer> sound2DSources;
    std::vector<AudioBuffer> sound3DSources;
    std::vector<AudioBuffer> voiceSources;

    void PlayMusic(Engine::AudioClip* audioClip, float fadeIn, float volume = 1.0F,
                   Engine::AudioMixerGroup* mixer = nullptr);
    void PlaySound2D(Engine::AudioClip* audioClip, float fadeIn, float volume = 1.0F,
                     Engine::AudioMixerGroup* mixer = nullptr);
    void PlaySound3D(Engine::AudioClip* audioClip, float fadeIn, const Engine::Vector3& position,
                     float spatialBlend = 1.0F, float pitch = 1.0F, float volume = 1.0F,
                     Engine::AudioMixerGroup* mixer = nullptr);
    void PlayVoice(Engine::AudioClip* audioClip, float fadeIn, float volume = 1.0F,
                   Engine::AudioMixerGroup* mixer = nullptr);

    // Music players are matched by the clip itself; the others by the clip's name, so another
    // clip object of the same name stops too. No clip stops nothing.
    void StopMusic(const Engine::AudioClip* audioClip, float fadeOut);
    void StopSound2D(const Engine::AudioClip* audioClip, float fadeOut);
    void StopSound3D(const Engine::AudioClip* audioClip, float fadeOut);
    void StopSound(const Engine::AudioClip* audioClip, float fadeOut);
    void StopVoice(const Engine::AudioClip* audioClip, float fadeOut);

    void StopAllMusic(float fadeOut);
    void StopAllSounds(float fadeOut);
    void StopAllVoices(float fadeOut);
    void StopAllAudios(float fadeOut);

    // Volumes are kept within 0 to 1; an index outside 0 to 3 is ignored (and reads 0).
    static void SetGlobalVolume(int32_t index, float volume);
    static float GetGlobalVolume(int32_t index);
    static void SetGlobalMastrVolume(float volume) { SetGlobalVolume(INDEX_VOLUME_MASTR, volume); }
    static void SetGlobalMusicVolume(float volume) { SetGlobalVolume(INDEX_VOLUME_MUSIC, volume); }
    static void SetGlobalSoundVolume(float volume) { SetGlobalVolume(INDEX_VOLUME_SOUND, volume); }
    static void SetGlobalVoiceVolume(float volume) { SetGlobalVolume(INDEX_VOLUME_VOICE, volume); }
    static float GetGlobalMastrVolume() { return GetGlobalVolume(INDEX_VOLUME_MASTR); }
    static float GetGlobalMusicVolume() { return GetGlobalVolume(INDEX_VOLUME_MUSIC); }
    static float GetGlobalSoundVolume() { return GetGlobalVolume(INDEX_VOLUME_SOUND); }
    static float GetGlobalVoiceVolume() { return GetGlobalVolume(INDEX_VOLUME_VOICE); }

    // The save record.
    std::string GetUniqueName() const override { return std::string(UNIQUE_NAME); }
    const Engine::TypeInfo& GetSaveDataType() const override;
    SaveData GetSaveData() override;
    void ResetData() override;
    void OnLoad(const SaveData& data) override;

    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(Engine::TypeBuilder<AudioManager>& type);

protected:
    void OnCreate() override;

private:
    void CreatePool(std::vector<AudioBuffer>& pool, int32_t size, const std::string& base,
                    int32_t indexVolume, bool loop);
    static AudioBuffer* Next(std::vector<AudioBuffer>& pool, int32_t& index);
    static void StopByName(std::vector<AudioBuffer>& pool, const Engine::AudioClip* audioClip, float fadeOut);
    static void StopAll(std::vector<AudioBuffer>& pool, float fadeOut);
};

} // namespace Loomwork::Core
