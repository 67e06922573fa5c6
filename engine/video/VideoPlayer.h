#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "engine/assets/ImageData.h"
#include "engine/events/EventHook.h"
#include "engine/reflection/Reflect.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/ui/Image.h"

namespace Engine
{

class ContentRoot;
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
class VideoPlayer : public Component
{
    ENGINE_COMPONENT(VideoPlayer, Component)

public:
    static constexpr int MAX_DECODES_PER_FRAME = 8;
    static constexpr float MAX_PLAYBACK_SPEED = 16.0f;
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

    // Whether the video of that resource path plays: found inside the root, opens and its first
    // frame decodes; false with the reason (naming the file) when not. What the content check uses.
    static bool CheckVideo(const ContentRoot& root, std::string_view resourcePath, std::string& error);

    void OnCreated() override;
    void OnFrame() override;
    void OnDestroyed() override;

    static void Reflect(TypeBuilder<VideoPlayer>& type);

private:
    bool EnsureDecoder();
    bool RewindDecoder();
    // Moves the picture to the frame for the playhead; handles the end of the stream.
    void Present();
    bool AdvanceTo(double playhead);
    void Show();
    void Fail(const std::string& reason);
    // Where the picture goes, and what it showed before the player took it over.
    template <class T> struct Surface
    {
        Ref<T> on;
        std::shared_ptr<const Texture> replaced;
    };
    template <class T> void ShowOn(Surface<T>& surface, T* target, std::shared_ptr<const Texture> T::*slot);
    // Gives the surface its own texture back, unless something else replaced the picture since.
    template <class T> void Release(Surface<T>& surface, std::shared_ptr<const Texture> T::*slot);

    std::unique_ptr<VideoDecoder> decoder;
    // The file the decoder reads, for messages ("content/Video/Intro.webm").
    std::string fileName;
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
};

// Registers the video types for content.
void RegisterVideoTypes();

} // namespace Engine
