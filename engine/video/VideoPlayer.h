#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/ImageData.h"
#include "engine/audio/AudioMixerGroup.h"
#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Engine
{

class AudioFeed;
class ContentRoot;
class VideoAudioDecoder;
class VideoDecoder;

enum class VideoPlayState : std::uint8_t
{
    Stopped,
    Playing,
    Paused,
    Finished // reached the end without looping; holds the last frame
};

// Plays a video file of the content folder ("Video/Intro" is Video/Intro.webm, .mkv, .mp4, .mov or
// .avi, or the path may carry its extension) onto a mesh renderer, as that renderer's main
// texture, and/or onto a UI image in place of its sprite (each given back when the player goes). Time is game
// time: each frame the playhead moves by the frame's game delta × `playbackSpeed` (a paused clock or a time
// scale of 0 holds the picture), and the picture is the frame whose timestamp is the latest at or before the
// playhead. Frames are decoded as the playhead reaches them, at most MAX_DECODES_PER_FRAME in one game frame:
// after a long hitch the picture catches up over the next frames instead of stalling one. `Play` starts from
// the first frame (from where it was when paused); `Pause` holds the picture; `Stop` goes back to the start
// and shows the first frame. At the end the player starts again from the first frame when `loop` is set, else
// it holds the last frame, is finished and raises `onFinished` once. A file that is missing, is not a video
// or does not decode gives one error line naming it; the player then stops where it was and the renderer
// keeps what it showed.
//
// The file's sound track plays with the picture through the world's audio system, on the same
// clock: the sound rendered in a frame starts where the frame's picture is. It holds while the
// player is paused, disabled, or time stands still (paused clock, time scale or speed 0); Stop
// silences it and the next Play starts it from the beginning again; a loop starts it over with the
// picture; it ends when the player is destroyed. Its pitch follows the speed the picture plays at
// (playbackSpeed × time scale, like a tape) up to MAX_SOUND_RATE; faster than that the picture
// fast-forwards in silence. Sound that drifts more than RESYNC_SECONDS from the picture (a long
// frame, a jump) is started again at the picture's place. A video without a sound track plays
// silent; a sound track that does not decode gives one error line and the picture plays on.
// The sound is heard flat by default (`spatialBlend` 0: a cut scene on the screen or a canvas,
// heard the same wherever the camera is); a screen in the world sets `spatialBlend` 1 so it comes
// from the player's object, panned and fading with distance between `minDistance` and
// `maxDistance` like any placed sound. `volume` × the gain of `outputAudioMixerGroup` (and its
// parents) is what it is heard at; `mute` silences it without stopping it.
class VideoPlayer : public Component
{
    ENGINE_COMPONENT(VideoPlayer, Component)

public:
    static constexpr int MAX_DECODES_PER_FRAME = 8;
    static constexpr float MAX_PLAYBACK_SPEED = 16.0f;
    static constexpr float MAX_SOUND_RATE = 4.0f;
    static constexpr double RESYNC_SECONDS = 0.1;
    static constexpr std::string_view SUFFIXES[] = {".webm", ".mkv", ".mp4", ".mov", ".avi"};

    // Video resource path; empty plays nothing.
    std::string video;
    bool playOnAwake = true;
    bool loop = false;
    // Playhead seconds per second of game time (0 to MAX_PLAYBACK_SPEED).
    float playbackSpeed = 1.0f;
    // Shows the frames as its main texture; empty uses the mesh renderer on the player's own object.
    Ref<MeshRenderer> targetRenderer;
    // Shows the frames whole in place of its sprite (a cut scene on a canvas); empty uses the UI
    // image on the player's own object.
    Ref<Image> targetImage;
    // Raised when the end is reached without looping.
    EventHook<> onFinished;
    // The sound track's linear gain (0 to 1) and the bus it plays through (none: straight out).
    float volume = 1.0f;
    bool mute = false;
    AssetRef<AudioMixerGroup> outputAudioMixerGroup;
    // 0 heard flat, 1 placed at the player's object (see above).
    float spatialBlend = 0.0f;
    float minDistance = 1.0f;   // metres: full gain up to here
    float maxDistance = 500.0f; // metres: no further fading beyond

    VideoPlayer();
    ~VideoPlayer() override;

    void Play();
    void Pause();
    void Stop();

    VideoPlayState GetState() const { return state; }
    bool IsPlaying() const { return state == VideoPlayState::Playing; }
    bool IsPaused() const { return state == VideoPlayState::Paused; }
    bool IsFinished() const { return state == VideoPlayState::Finished; }
    // The playhead, seconds from the first frame.
    double GetTime() const { return time; }
    // The timestamp of the frame shown; negative while none is.
    double ShownTimestamp() const { return shownTimestamp; }
    // The picture shown (RGBA rows from the top; empty while none is) and a count that grows with
    // every new picture.
    const ImageData& Picture() const { return picture; }
    std::uint64_t PictureVersion() const { return pictureVersion; }
    // Seconds from the first frame to the end of the last, once the end has been reached; else 0.
    double Duration() const { return duration; }
    // Why the video cannot play (empty while nothing went wrong).
    const std::string& Failure() const { return failure; }
    // Whether the file's sound track is playing (heard or held), and why it does not (empty
    // while nothing went wrong; a file without a sound track is not a failure).
    bool HasSound() const { return soundTrack != nullptr; }
    const std::string& SoundFailure() const { return soundFailure; }
    // The gain the sound track is heard at for the current fields.
    float SoundGain() const;

    // Whether the video of that resource path plays: found inside the root, opens, its first
    // frame decodes and so does its sound track's start (when it has one); false with the reason
    // (naming the file) when not. What the content check uses.
    static bool CheckVideo(const ContentRoot& root, std::string_view resourcePath, std::string& error);

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;
    void OnDestroyed() override;
    // A copy starts fresh (stopped, its own decoder opened when it plays). A renderer or image
    // copied with it that showed this player's picture gets back what it showed before the player
    // took it over; the copy shows its own picture once it plays.
    void OnCopied(const Component& original, const CopyContext& copies) override;

    static void Reflect(TypeBuilder<VideoPlayer>& type);

private:
    bool EnsureDecoder();
    bool RewindDecoder();
    // Moves the picture to the frame for the playhead; handles the end of the stream.
    void Present();
    bool AdvanceTo(double playhead);
    void Show();
    void Fail(const std::string& reason);
    // Starts, holds, places or stops the sound track for the player's state and the playhead.
    void UpdateSound();
    bool EnsureSound();
    void FailSound(const std::string& reason);
    void ForgetSound();
    // Where the picture goes, and what it showed before the player took it over.
    template <class T> struct Surface
    {
        Ref<T> on;
        std::shared_ptr<const Texture> replaced;
    };
    template <class T> void ShowOn(Surface<T>& surface, T* target, std::shared_ptr<const Texture> T::*slot);
    // Gives the surface its own texture back, unless something else replaced the picture since.
    template <class T> void Release(Surface<T>& surface, std::shared_ptr<const Texture> T::*slot);
    // On a copy: the copy of the original's surface (when it is inside the copied tree and shows
    // the original's picture) gets back what it showed before.
    template <class T>
    void GiveBackCopied(const VideoPlayer& original, const Surface<T>& surface, const CopyContext& copies,
                        std::shared_ptr<const Texture> T::*slot);

    std::unique_ptr<VideoDecoder> decoder;
    // The file the decoder reads, for messages ("content/Video/Intro.webm").
    std::string fileName;
    std::filesystem::path filePath;
    // The `video` value the decoder (or the failure) belongs to.
    std::string openedFor;
    std::string failure;
    VideoPlayState state = VideoPlayState::Stopped;
    double time = 0.0;
    double shownTimestamp = -1.0;
    double duration = 0.0;
    // The frame in which playing (re)started: its own delta was spent before the start.
    std::int64_t startFrame = -1;
    // The decoder holds the first frame, or none yet: playing from the start needs no rewind.
    bool atStart = true;
    // The last advance found the end of the stream.
    bool ended = false;
    ImageData picture;
    std::uint64_t pictureVersion = 0;
    // What the renderer shows: the picture, uploaded by the graphics layer when it changes.
    std::shared_ptr<Texture> texture;
    Surface<MeshRenderer> renderer;
    Surface<Image> image;
    // The sound track and what plays it; looked for once per file.
    std::unique_ptr<VideoAudioDecoder> soundTrack;
    std::unique_ptr<AudioFeed> feed;
    std::string soundFailure;
    bool soundLookedFor = false;
    // The playhead at which the sound track was found to have ended; negative while it has not.
    double soundEndedAt = -1.0;
};

// Registers the video types for content.
void RegisterVideoTypes();

} // namespace Engine
