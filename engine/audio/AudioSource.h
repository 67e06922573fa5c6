#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/audio/SoundPlacement.h"
#include "engine/math/Vector3.h"
#include "engine/reflection/RefTraits.h"
#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"

namespace Engine
{

class AudioStream;
class AudioSystem;
struct ListenerPose;

// Plays a clip from where its object is. The gain heard is `volume` times the gain of
// `outputAudioMixerGroup` and its parent buses; `spatialBlend` goes from 0 (heard the same
// everywhere, no panning) to 1 (placed at the object: panned and fading with distance between
// `minDistance` and `maxDistance`), and only counts while `spatialize` is on. Changes to the
// fields are heard from the next audio step of the frame. Gain is never below 0 and pitch never
// reaches 0 (a pitch at or below 0 plays at the lowest pitch).
class AudioSource : public Component
{
    ENGINE_COMPONENT(AudioSource, Component)

public:
    static constexpr float MIN_PITCH = 0.01F;

    AssetRef<AudioClip> clip;
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;
    bool playOnEnable = true;
    bool loop = false;
    bool mute = false;
    float volume = 1.0F; // linear gain
    float pitch = 1.0F;  // playback speed factor
    float spatialBlend = 0.0F;
    bool spatialize = false;
    float minDistance = 1.0F;   // metres: full gain up to here
    float maxDistance = 500.0F; // metres: no further fading beyond

    AudioSource();
    ~AudioSource() override;

    void SetClip(AudioClip* value);
    AudioClip* GetClip() const { return clip.Get(); }
    void SetVolume(float value);
    float GetVolume() const { return volume; }
    void SetPitch(float value);
    float GetPitch() const { return pitch; }
    void SetOutput(AudioMixerGroup* group) { outputAudioMixerGroup.asset = Ref<AudioMixerGroup>(group); }
    AudioMixerGroup* GetOutput() const { return outputAudioMixerGroup.Get(); }

    // Starts the clip from its beginning (a playing clip restarts). Nothing plays without a clip.
    void Play();
    void Stop();
    // Playing, or held by a paused listener; false once a clip that does not loop has ended.
    bool IsPlaying() const;
    // Seconds into the clip.
    float GetTime() const;

    // The gain sent to the device for the current fields.
    float EffectiveGain() const;

    // Called by the audio system at its frame step.
    void Sync(const ListenerPose& listener);
    void Pause(bool paused);
    // The device is gone (world teardown): forget its handles.
    void ReleaseDevice();

    void OnEnabled() override;
    void OnDisabled() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<AudioSource>& type);

private:
    bool EnsureSource();
    void ApplyPlacement(const ListenerPose& listener);

    // Makes the device of this source's world the one OpenAL talks to (two worlds may each have
    // one); false when it has none.
    bool UseDevice() const;

    std::uint32_t sourceId = 0;
    // What the device source was last given, sent again only when it changes.
    std::optional<SoundPlacement> applied;
    // The audio system its device source belongs to; it lives as long as the world.
    AudioSystem* system = nullptr;
    std::unique_ptr<AudioStream> stream;
    bool playing = false;
    bool pausedByListener = false;
};

} // namespace Engine
