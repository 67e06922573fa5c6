#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioFeed.h"
#include "engine/content/ContentRoot.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/video/VideoAudioDecoder.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"
#include "engine/world/World.h"
#include "tools/videogen/VideoGenerator.h"

namespace
{

using namespace Engine;

// The colour cycle at a given size, written once into a scratch content folder.
std::filesystem::path Clip(int width, int height)
{
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("quillmark-video-bench-" + std::to_string(::getpid()));
    const std::filesystem::path file =
        folder / "Video" / ("Cycle" + std::to_string(width) + "x" + std::to_string(height) + ".webm");
    if (!std::filesystem::exists(file))
    {
        std::filesystem::create_directories(file.parent_path());
        std::string error;
        if (!Videogen::VideoGenerator::WriteColourCycle(file, error, width, height))
            std::abort();
    }
    return file;
}

// One frame decoded and converted to RGBA, as the player takes it; the clip starts over at its end.
void BM_DecodeAndConvertFrame(benchmark::State& state)
{
    const int width = static_cast<int>(state.range(0));
    const int height = static_cast<int>(state.range(1));
    std::string error;
    std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(Clip(width, height), error);
    if (decoder == nullptr)
    {
        state.SkipWithError(error.c_str());
        return;
    }
    ImageData picture;
    for (auto _ : state)
    {
        if (decoder->Peek(error) != VideoDecoder::Result::Frame)
        {
            decoder->Rewind(error);
            decoder->Peek(error);
        }
        decoder->Take();
        decoder->ConvertCurrent(picture, error);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_DecodeAndConvertFrame)->Args({64, 64})->Args({640, 360})->Args({1280, 720});

// What playing asks of the frame it starts in: opening the file (container, track and decoder)
// and decoding and converting the first frame.
void BM_OpenAndFirstFrame(benchmark::State& state)
{
    const std::filesystem::path file =
        Clip(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    std::string error;
    ImageData picture;
    for (auto _ : state)
    {
        std::unique_ptr<VideoDecoder> decoder = VideoDecoder::Open(file, error);
        if (decoder == nullptr || decoder->Peek(error) != VideoDecoder::Result::Frame)
        {
            state.SkipWithError(error.c_str());
            return;
        }
        decoder->Take();
        decoder->ConvertCurrent(picture, error);
        benchmark::DoNotOptimize(picture.pixels.data());
    }
}
BENCHMARK(BM_OpenAndFirstFrame)->Args({64, 64})->Args({1280, 720});

// Headless world frames with one looping player of the clip of the benchmark's size, shown on a
// plane, at the given pace; with `heard` the player must also have its sound track.
void PlayerFrames(benchmark::State& state, float playbackSpeed, bool heard)
{
    const std::filesystem::path file =
        Clip(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
    Log::SetLevel(LogLevel::Off);
    WorldSettings settings;
    settings.headless = true;
    settings.frameDelta = 1.0f / 60.0f;
    World world(settings);
    World::Scope scope(world);
    Resources::SetContentRoot(ContentRoot(file.parent_path().parent_path(), "content"));
    GameObject* screen = world.CreateGameObject("Screen");
    screen->SetActive(false);
    screen->AddComponent<MeshRenderer>()->shape = MeshRenderer::Shape::Plane;
    auto* player = screen->AddComponent<VideoPlayer>();
    player->video = "Video/" + file.filename().string();
    player->loop = true;
    player->playbackSpeed = playbackSpeed;
    screen->SetActive(true);
    world.Step();
    for (auto _ : state)
        world.Step();
    if (!player->IsPlaying())
        state.SkipWithError("the player stopped");
    else if (heard && !player->HasSound())
        state.SkipWithError("the player has no sound");
}

// A headless world frame with one looping player that takes a new frame every game frame (the
// 10-frames-a-second clip at 6× speed and 60 frames a second) and hands it to its renderer's
// texture: the player's share of a frame (the upload is the renderer's, at draw time). At 6× the
// sound track is silent (beyond what its pitch follows), so this is the picture's cost.
void BM_PlayerFrame(benchmark::State& state)
{
    PlayerFrames(state, 6.0f, false);
}
BENCHMARK(BM_PlayerFrame)->Args({64, 64})->Args({1280, 720});

// One buffer of the sound track decoded and converted, as the audio system's refill asks for it
// (at most four a frame); the track starts over at its end.
void BM_SoundTrackBuffer(benchmark::State& state)
{
    std::string error;
    std::unique_ptr<VideoAudioDecoder> sound = VideoAudioDecoder::Open(Clip(64, 64), error);
    if (sound == nullptr)
    {
        state.SkipWithError(error.empty() ? "no sound track" : error.c_str());
        return;
    }
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(AudioFeed::BUFFER_FRAMES * sound->Channels()));
    for (auto _ : state)
    {
        if (sound->Read(buffer.data(), AudioFeed::BUFFER_FRAMES) < AudioFeed::BUFFER_FRAMES)
            sound->Seek(0.0, error);
        benchmark::DoNotOptimize(buffer.data());
    }
}
BENCHMARK(BM_SoundTrackBuffer);

// What playing also asks of its first frame when the file has sound: opening the sound track
// (its own demuxer and decoder) and its first buffer.
void BM_OpenSoundTrack(benchmark::State& state)
{
    const std::filesystem::path file = Clip(64, 64);
    std::string error;
    std::vector<std::int16_t> buffer(static_cast<std::size_t>(AudioFeed::BUFFER_FRAMES) * 2);
    for (auto _ : state)
    {
        std::unique_ptr<VideoAudioDecoder> sound = VideoAudioDecoder::Open(file, error);
        if (sound == nullptr)
        {
            state.SkipWithError(error.empty() ? "no sound track" : error.c_str());
            return;
        }
        benchmark::DoNotOptimize(sound->Read(buffer.data(), AudioFeed::BUFFER_FRAMES));
    }
}
BENCHMARK(BM_OpenSoundTrack);

// A headless world frame with one looping player at its own pace, heard: a new picture every six
// frames, the sound refilled and placed, and the frame's sound mixed on the loopback device.
void BM_PlayerFrameWithSound(benchmark::State& state)
{
    PlayerFrames(state, 1.0f, true);
}
BENCHMARK(BM_PlayerFrameWithSound)->Args({64, 64})->Args({1280, 720});

} // namespace
