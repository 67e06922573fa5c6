/*
 * Keeps a playhead in game time and makes picture and sound follow it. Each playing frame OnFrame
 * moves the playhead, Present has AdvanceTo take the frames that are due, and Show converts the
 * last of them into one texture shared by the mesh renderer and the UI image. UpdateSound then
 * compares the sound feed with the same playhead. EnsureDecoder must succeed before the decoder is
 * used, and Fail destroys it, so the steps that can fail return a bool their callers have to
 * check.
 */
#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/audio/AudioFeed.h"
#include "engine/audio/AudioSystem.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/events/BindableMethods.h"
#include "engine/log/Log.h"
#include "engine/reflection/CopyContext.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/video/VideoAudioDecoder.h"
#include "engine/video/VideoDecoder.h"

namespace Engine
{

namespace
{

// Negative speeds become 0, 20 becomes 16, and NaN or infinity plays at normal speed.
float SafeSpeed(float speed)
{
    return std::isfinite(speed) ? std::clamp(speed, 0.0f, VideoPlayer::MAX_PLAYBACK_SPEED) : 1.0f;
}

} // namespace

VideoPlayer::VideoPlayer() = default;

// Members are destroyed in reverse order of declaration, so the feed goes before the sound track
// it reads.
VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnCreated()
{
    if (playOnAwake && !video.empty())
        Play();
}

void VideoPlayer::OnDestroyed()
{
    // The surfaces are given back while `texture` is still set, because Release compares against
    // it.
    Release(renderer, &MeshRenderer::mainTexture);
    Release(image, &Image::texture);
    ForgetSound();
    decoder.reset();
}

void VideoPlayer::OnEnabled()
{
    UpdateSound();
}

void VideoPlayer::OnDisabled()
{
    // Holds the feed directly, whatever IsActiveAndEnabled answers during this call.
    if (feed != nullptr)
        feed->Hold(true);
}

void VideoPlayer::Play()
{
    if (state == VideoPlayState::Playing)
        return;
    // Resuming needs the same decoder and the same video. If `video` was changed during the pause,
    // Play goes on below and starts the new one from its beginning.
    if (state == VideoPlayState::Paused && decoder != nullptr && openedFor == video)
    {
        state = VideoPlayState::Playing;
        startFrame = Time::FrameCount();
        UpdateSound();
        return;
    }
    if (!EnsureDecoder())
        return;
    // From the start: a stopped player already shows the first frame, a fresh decoder is before it.
    if (!atStart && !RewindDecoder())
        return;
    time = 0.0;
    state = VideoPlayState::Playing;
    startFrame = Time::FrameCount();
    Present();
    UpdateSound();
}

void VideoPlayer::Pause()
{
    if (state == VideoPlayState::Playing)
        state = VideoPlayState::Paused;
    UpdateSound();
}

// Does not open a file: without a decoder for the current `video` it only resets the state, the
// playhead and the sound.
void VideoPlayer::Stop()
{
    state = VideoPlayState::Stopped;
    time = 0.0;
    UpdateSound();
    if (decoder == nullptr || openedFor != video)
        return;
    if (!atStart && !RewindDecoder())
        return;
    AdvanceTo(0.0);
}

void VideoPlayer::OnFrame()
{
    if (state != VideoPlayState::Playing)
        return;
    // At speed 2, a delta of 0.016 s moves the playhead by 0.032 s.
    if (Time::FrameCount() != startFrame)
        time += static_cast<double>(Time::DeltaTime()) * SafeSpeed(playbackSpeed);
    // The picture goes first: Present may wrap the playhead, finish or fail, and the sound has to
    // follow the result.
    Present();
    UpdateSound();
}

// Makes the decoder match `video`, opening it when needed. Fail fills `failure` as well, so a
// player that failed refuses to play until `video` names something else.
bool VideoPlayer::EnsureDecoder()
{
    if (openedFor != video)
    {
        // Another video was named since: start over with it.
        ForgetSound();
        decoder.reset();
        failure.clear();
        openedFor = video;
        duration = 0.0;
    }
    if (decoder != nullptr)
        return true;
    // A failure is reported once; asking again does not repeat it.
    if (!failure.empty() || video.empty())
        return false;
    const ContentRoot& root = Resources::GetContentRoot();
    std::string error;
    const std::optional<std::filesystem::path> file = Assets::FindFile(root, video, SUFFIXES, "video", error);
    if (!file)
    {
        failure = error;
        Log::Error(error + "; the video player shows nothing", &GetGameObject());
        return false;
    }
    fileName = root.Display(*file);
    filePath = *file;
    decoder = VideoDecoder::Open(*file, error);
    if (decoder == nullptr)
    {
        failure = error;
        Log::Error(fileName + ": " + error + "; the video player shows nothing", &GetGameObject());
        return false;
    }
    atStart = true;
    return true;
}

bool VideoPlayer::RewindDecoder()
{
    std::string error;
    if (!decoder->Rewind(error))
    {
        Fail(error);
        return false;
    }
    atStart = true;
    return true;
}

void VideoPlayer::Present()
{
    // False means the decoder is gone, so nothing below may touch it. Reaching the end of the
    // stream is not yet the end of playing, as the last frame is still due its own interval.
    if (!AdvanceTo(time) || !ended)
        return;
    // A last frame at 9.96 s with an interval of 0.04 s ends at 10.0 s.
    const double end = decoder->CurrentTimestamp() + decoder->FrameInterval();
    if (time < end)
        return;
    duration = end;
    if (loop)
    {
        // Keeps the overshoot, so loops do not lose time: a playhead of 10.02 s in a 10 s video
        // goes on at 0.02 s. The interval is positive, so the divisor is not zero.
        time = std::fmod(time, duration);
        if (RewindDecoder())
            AdvanceTo(time);
        return;
    }
    time = duration;
    state = VideoPlayState::Finished;
    // Raised last, with the state already Finished, so a handler that calls Play starts the video
    // over and nothing here overwrites that.
    onFinished.Invoke();
}

bool VideoPlayer::AdvanceTo(double playhead)
{
    ended = false;
    bool changed = false;
    int decodes = 0;
    std::string error;
    while (decodes < MAX_DECODES_PER_FRAME)
    {
        // A frame held since an earlier call costs no decode. When the budget runs out `ended`
        // stays false, so Present neither loops nor finishes while frames are still waiting.
        if (!decoder->HasNext())
            ++decodes;
        const VideoDecoder::Result result = decoder->Peek(error);
        if (result == VideoDecoder::Result::Error)
        {
            Fail(error);
            return false;
        }
        if (result == VideoDecoder::Result::End)
        {
            if (!decoder->HasCurrent())
            {
                Fail("has no frames");
                return false;
            }
            ended = true;
            break;
        }
        // The first frame shows from the start even when it is stamped later.
        if (decoder->HasCurrent() && decoder->NextTimestamp() > playhead)
            break;
        if (decoder->HasCurrent())
            atStart = false;
        decoder->Take();
        changed = true;
    }
    if (changed)
        Show();
    // Show can fail and drop the decoder, so success is judged by whether it still exists.
    return decoder != nullptr;
}

void VideoPlayer::Show()
{
    std::string error;
    if (!decoder->ConvertCurrent(picture, error))
    {
        Fail(error);
        return;
    }
    ++pictureVersion;
    shownTimestamp = decoder->CurrentTimestamp();
    // The same texture object is refilled for every picture; Release and OnCopied recognise this
    // player's picture by its pointer.
    if (texture == nullptr)
        texture = Texture::Runtime();
    texture->SetPixels(picture.width, picture.height, picture.pixels);
    // Targets are looked up again for each picture, so one assigned during playback takes over at
    // the next new frame.
    MeshRenderer* meshRenderer = targetRenderer.Get();
    ShowOn(renderer, meshRenderer != nullptr ? meshRenderer : GetGameObject().GetComponent<MeshRenderer>(),
           &MeshRenderer::mainTexture);
    Image* uiImage = targetImage.Get();
    ShowOn(image, uiImage != nullptr ? uiImage : GetGameObject().GetComponent<Image>(), &Image::texture);
}

template <class T>
void VideoPlayer::ShowOn(Surface<T>& surface, T* target, std::shared_ptr<const Texture> T::*slot)
{
    if (target == nullptr)
        return;
    // The old texture is saved just when the surface changes. Saving it at every picture would
    // record the player's own texture as the one to give back.
    if (target != surface.on.Get())
    {
        Release(surface, slot);
        surface.on = Ref<T>(target);
        surface.replaced = target->*slot;
    }
    target->*slot = texture;
}

template <class T> void VideoPlayer::Release(Surface<T>& surface, std::shared_ptr<const Texture> T::*slot)
{
    T* target = surface.on.Get();
    if (target != nullptr && target->*slot == texture)
        target->*slot = surface.replaced;
    surface.on = Ref<T>();
    surface.replaced.reset();
}

// Runs on the copy and reads the surfaces of the original, which keeps showing its own picture.
void VideoPlayer::OnCopied(const Component& original, const CopyContext& copies)
{
    const auto* from = dynamic_cast<const VideoPlayer*>(&original);
    if (from == nullptr)
        return;
    GiveBackCopied(*from, from->renderer, copies, &MeshRenderer::mainTexture);
    GiveBackCopied(*from, from->image, copies, &Image::texture);
}

template <class T>
void VideoPlayer::GiveBackCopied(const VideoPlayer& original, const Surface<T>& surface,
                                 const CopyContext& copies, std::shared_ptr<const Texture> T::*slot)
{
    T* shown = surface.on.Get();
    // If something else has replaced the picture on the original's surface, the copy is left with
    // what it has.
    if (shown == nullptr || original.texture == nullptr || shown->*slot != original.texture)
        return;
    // A surface outside the copied tree maps to itself and stays the original player's.
    T* copy = dynamic_cast<T*>(copies.Remap(shown));
    if (copy == nullptr || copy == shown)
        return;
    // What it showed before, when that is an image; a picture some other player fills is not carried.
    copy->*slot = surface.replaced != nullptr && surface.replaced->IsImage() ? surface.replaced : nullptr;
}

// Leaves the picture, the texture and the playhead as they are. Callers must not use the decoder
// after this.
void VideoPlayer::Fail(const std::string& reason)
{
    failure = reason;
    Log::Error(fileName + ": " + reason + "; the video player stops", &GetGameObject());
    decoder.reset();
    state = VideoPlayState::Stopped;
    ForgetSound();
}

float VideoPlayer::SoundGain() const
{
    if (mute || !std::isfinite(volume))
        return 0.0f;
    // A volume of 0.5 on a bus at 0.8 gives 0.4. Just the volume is clamped here, not the bus
    // gain.
    const float bus = outputAudioMixerGroup ? outputAudioMixerGroup->EffectiveVolume() : 1.0f;
    return std::clamp(volume, 0.0f, 1.0f) * bus;
}

// Creates the track and the feed together, and they are dropped together too, so UpdateSound may
// use the feed once this returns true.
bool VideoPlayer::EnsureSound()
{
    if (soundTrack != nullptr)
        return true;
    if (soundLookedFor || decoder == nullptr)
        return false;
    // Set before opening, so a file with no usable sound is not opened again in every playing
    // frame; ForgetSound clears it.
    soundLookedFor = true;
    std::string error;
    soundTrack = VideoAudioDecoder::Open(filePath, error);
    if (soundTrack == nullptr)
    {
        // No sound track plays silent; one that does not decode is told once.
        if (!error.empty())
            FailSound(error);
        return false;
    }
    feed = std::make_unique<AudioFeed>(AudioSystem::Of(GetWorld()));
    soundEndedAt = -1.0;
    return true;
}

// Brings the feed in line with the state, the fields and the playhead. It runs after each change
// of state and in every playing frame, so repeating it with nothing changed must do no harm.
void VideoPlayer::UpdateSound()
{
    if (state != VideoPlayState::Playing || !IsActiveAndEnabled())
    {
        // Paused or disabled: held where it is; stopped or finished: silent.
        if (feed != nullptr && (state == VideoPlayState::Playing || state == VideoPlayState::Paused))
            feed->Hold(true);
        else if (feed != nullptr)
            feed->Stop();
        return;
    }
    if (!EnsureSound())
        return;
    if (!soundTrack->Failure().empty())
    {
        FailSound(soundTrack->Failure());
        return;
    }
    feed->gain = SoundGain();
    feed->spatialBlend = spatialBlend;
    feed->minDistance = minDistance;
    feed->maxDistance = maxDistance;
    feed->position = GetTransform().GetPosition();
    const float rate = SafeSpeed(playbackSpeed) * Time::TimeScale();
    // Written as a negated comparison so that a NaN rate also holds the sound.
    if (!(rate > 0.0f))
    {
        feed->Hold(true); // time stands still
        return;
    }
    if (rate > MAX_SOUND_RATE)
    {
        feed->Stop(); // fast-forward: silent, started again at the picture's place when it slows
        return;
    }
    feed->pitch = rate;
    if (soundEndedAt >= 0.0 && time < soundEndedAt)
        soundEndedAt = -1.0; // the picture went back (a loop): the sound track has more again
    // Without this, a sound track shorter than the picture would be sought and started again in
    // every remaining frame.
    if (soundEndedAt >= 0.0)
        return;
    // A feed at 5.00 s with the playhead at 5.05 s is left alone; at 5.13 s it is beyond the 0.1 s
    // tolerance and is started again.
    if (!feed->IsStarted() || std::abs(feed->Position() - time) > RESYNC_SECONDS)
    {
        std::string error;
        if (!soundTrack->Seek(time, error))
        {
            FailSound(error);
            return;
        }
        if (!feed->Start(*soundTrack, time))
        {
            if (!soundTrack->Failure().empty())
                FailSound(soundTrack->Failure());
            else
                soundEndedAt = time; // nothing more to hear until the picture goes back
            return;
        }
    }
    // Lets the sound run on after a pause, a disabled spell or a clock that stood still.
    feed->Hold(false);
}

void VideoPlayer::FailSound(const std::string& reason)
{
    // `reason` may refer to the track's own failure text, so it is copied and logged before the
    // track is destroyed and must not be used afterwards. The feed goes first because it reads
    // from the track.
    soundFailure = reason;
    Log::Error(fileName + ": " + reason + "; the video plays on without sound", &GetGameObject());
    feed.reset();
    soundTrack.reset();
}

void VideoPlayer::ForgetSound()
{
    feed.reset();
    soundTrack.reset();
    soundFailure.clear();
    soundLookedFor = false;
    soundEndedAt = -1.0;
}

// Opens decoders of its own, so it needs no player and disturbs none.
bool VideoPlayer::CheckVideo(const ContentRoot& root, std::string_view resourcePath, std::string& error)
{
    const std::optional<std::filesystem::path> file =
        Assets::FindFile(root, resourcePath, SUFFIXES, "video", error);
    if (!file)
        return false;
    std::string reason;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(*file, reason);
    // After an error Peek has already filled `reason`; reaching the end at once is not an error,
    // so its text is set here.
    if (decoder != nullptr && decoder->Peek(reason) == VideoDecoder::Result::End)
        reason = "has no frames";
    if (decoder == nullptr || !decoder->HasNext())
    {
        error = root.Display(*file) + ": " + reason;
        return false;
    }
    // A sound track, when there is one, decodes from its start too.
    std::unique_ptr<VideoAudioDecoder> sound = VideoAudioDecoder::Open(*file, reason);
    if (sound != nullptr)
    {
        // Room for one frame of sound, which is two samples in stereo. Reading it forces the track
        // to decode its start, and a problem there shows up in Failure.
        std::int16_t first[2] = {};
        sound->Read(first, 1);
        reason = sound->Failure();
    }
    if (!reason.empty())
    {
        error = root.Display(*file) + ": " + reason;
        return false;
    }
    return true;
}

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type)
{
    // Each Range belongs to the Field before it. Code can set these public fields directly, so
    // SafeSpeed and SoundGain clamp speed and volume again on use.
    type.Name("Engine.VideoPlayer")
        .Field("video", &VideoPlayer::video)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("loop", &VideoPlayer::loop)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Range(0.0, MAX_PLAYBACK_SPEED)
        .Field("targetRenderer", &VideoPlayer::targetRenderer)
        .Field("targetImage", &VideoPlayer::targetImage)
        .Field("onFinished", &VideoPlayer::onFinished)
        .Field("volume", &VideoPlayer::volume)
        .Range(0.0, 1.0)
        .Field("mute", &VideoPlayer::mute)
        .Field("outputAudioMixerGroup", &VideoPlayer::outputAudioMixerGroup)
        .Field("spatialBlend", &VideoPlayer::spatialBlend)
        .Range(0.0, 1.0)
        .Field("minDistance", &VideoPlayer::minDistance)
        .Field("maxDistance", &VideoPlayer::maxDistance);
}

void RegisterVideoTypes()
{
    RegisterTypes<VideoPlayer>();
    // A button's click or a finished hook can drive a player without an action list.
    BindableMethods::Register<VideoPlayer>("Play", &VideoPlayer::Play);
    BindableMethods::Register<VideoPlayer>("Pause", &VideoPlayer::Pause);
    BindableMethods::Register<VideoPlayer>("Stop", &VideoPlayer::Stop);
}

} // namespace Engine
