#include "engine/video/VideoPlayer.h"

#include <algorithm>
#include <cmath>

#include "engine/assets/Assets.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/events/BindableMethods.h"
#include "engine/log/Log.h"
#include "engine/reflection/TypeRegistry.h"
#include "engine/scene/GameObject.h"
#include "engine/time/Time.h"
#include "engine/video/VideoDecoder.h"

namespace Engine
{

VideoPlayer::VideoPlayer() = default;

VideoPlayer::~VideoPlayer() = default;

void VideoPlayer::OnCreated()
{
    if (playOnAwake && !video.empty())
        Play();
}

void VideoPlayer::OnDestroyed()
{
    Release(renderer, &MeshRenderer::mainTexture);
    Release(image, &Image::texture);
    decoder.reset();
}

void VideoPlayer::Play()
{
    if (state == VideoPlayState::Playing)
        return;
    if (state == VideoPlayState::Paused && decoder != nullptr && openedFor == video)
    {
        state = VideoPlayState::Playing;
        startFrame = Time::FrameCount();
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
}

void VideoPlayer::Pause()
{
    if (state == VideoPlayState::Playing)
        state = VideoPlayState::Paused;
}

void VideoPlayer::Stop()
{
    state = VideoPlayState::Stopped;
    time = 0.0;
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
    if (Time::FrameCount() != startFrame)
    {
        const float speed =
            std::isfinite(playbackSpeed) ? std::clamp(playbackSpeed, 0.0f, MAX_PLAYBACK_SPEED) : 1.0f;
        time += static_cast<double>(Time::DeltaTime()) * speed;
    }
    Present();
}

bool VideoPlayer::EnsureDecoder()
{
    if (openedFor != video)
    {
        // Another video was named since: start over with it.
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
    if (!AdvanceTo(time) || !ended)
        return;
    const double end = decoder->CurrentTimestamp() + decoder->FrameInterval();
    if (time < end)
        return;
    duration = end;
    if (loop)
    {
        time = std::fmod(time, duration);
        if (RewindDecoder())
            AdvanceTo(time);
        return;
    }
    time = duration;
    state = VideoPlayState::Finished;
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
    if (texture == nullptr)
        texture = Texture::Runtime();
    texture->SetPixels(picture.width, picture.height, picture.pixels);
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

void VideoPlayer::Fail(const std::string& reason)
{
    failure = reason;
    Log::Error(fileName + ": " + reason + "; the video player stops", &GetGameObject());
    decoder.reset();
    state = VideoPlayState::Stopped;
}

bool VideoPlayer::CheckVideo(const ContentRoot& root, std::string_view resourcePath, std::string& error)
{
    const std::optional<std::filesystem::path> file =
        Assets::FindFile(root, resourcePath, SUFFIXES, "video", error);
    if (!file)
        return false;
    std::string reason;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(*file, reason);
    if (decoder != nullptr && decoder->Peek(reason) == VideoDecoder::Result::End)
        reason = "has no frames";
    if (decoder == nullptr || !decoder->HasNext())
    {
        error = root.Display(*file) + ": " + reason;
        return false;
    }
    return true;
}

void VideoPlayer::Reflect(TypeBuilder<VideoPlayer>& type)
{
    type.Name("Engine.VideoPlayer")
        .Field("video", &VideoPlayer::video)
        .Field("playOnAwake", &VideoPlayer::playOnAwake)
        .Field("loop", &VideoPlayer::loop)
        .Field("playbackSpeed", &VideoPlayer::playbackSpeed)
        .Range(0.0, MAX_PLAYBACK_SPEED)
        .Field("targetRenderer", &VideoPlayer::targetRenderer)
        .Field("targetImage", &VideoPlayer::targetImage)
        .Field("onFinished", &VideoPlayer::onFinished);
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
