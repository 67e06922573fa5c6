#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/log/Log.h"
#include "engine/render/Camera.h"
#include "engine/scene/Transform.h"
#include "engine/world/World.h"
#include "loomwork/presentation/AudioManager.h"

namespace
{

using namespace Engine;

constexpr int SOUNDS = 64;

std::unique_ptr<AudioClip> LoopTone()
{
    PcmData data;
    data.channels = 1;
    data.sampleRate = 22050;
    data.samples.resize(22050);
    for (std::size_t i = 0; i < data.samples.size(); ++i)
        data.samples[i] =
            static_cast<std::int16_t>(8000.0 * std::sin(2.0 * std::numbers::pi * 440.0 * i / 22050.0));
    return AudioClip::FromData("Tone", std::move(data));
}

struct AudioWorld
{
    AudioWorld() : scope(world)
    {
        Log::SetLevel(LogLevel::Off);
        audio = &world.AddSystem<AudioSystem>(AudioOutput::Loopback);
        camera = world.CreateGameObject("Camera");
        camera->SetTag(Camera::MAIN_CAMERA_TAG);
        camera->AddComponent<Camera>();
    }

    World world;
    World::Scope scope;
    AudioSystem* audio = nullptr;
    GameObject* camera = nullptr;
    std::unique_ptr<AudioClip> clip = LoopTone();
};

Vector3 Circling(float time, int i)
{
    const float angle = time + static_cast<float>(i) * 0.1F;
    return {10.0F * std::cos(angle), 0.0F, 10.0F * std::sin(angle)};
}

// The main thread's audio work of one frame with 64 spatial sources, each moved every frame,
// heard from a moving camera: the audio step sending every playing source its gain, pitch and
// place relative to the listener. The mixing itself runs on the device's own thread with speakers
// and is left out.
void BM_SixtyFourMovingSources(benchmark::State& state)
{
    AudioWorld setup;
    std::vector<AudioSource*> sources;
    for (int i = 0; i < SOUNDS; ++i)
    {
        auto* source = setup.world.CreateGameObject("Sound" + std::to_string(i))->AddComponent<AudioSource>();
        source->playOnEnable = false;
        source->loop = true;
        source->spatialize = true;
        source->spatialBlend = 1.0F;
        source->SetClip(setup.clip.get());
        source->Play();
        sources.push_back(source);
    }
    float time = 0.0F;
    for (auto _ : state)
    {
        time += 1.0F / 60.0F;
        setup.camera->GetTransform().SetPosition({std::sin(time), 0.0F, 0.0F});
        for (int i = 0; i < SOUNDS; ++i)
            sources[static_cast<std::size_t>(i)]->GetTransform().SetPosition(Circling(time, i));
        setup.audio->UpdateSources();
    }
}
BENCHMARK(BM_SixtyFourMovingSources)->Unit(benchmark::kMicrosecond);

// The same 64 sounds through the audio manager's channels (the whole 3D pool of 50, moved every
// frame, and 14 on the 2D pool): the players' fades and gains of all four pools at the manager's
// frame callback, then the audio step.
void BM_SixtyFourSoundsThroughTheChannels(benchmark::State& state)
{
    AudioWorld setup;
    auto* manager = Loomwork::Core::AudioManager::Instance();
    const int placed = Loomwork::Core::AudioManager::MAX_SOUND_SOURCES;
    for (int i = 0; i < placed; ++i)
        manager->PlaySound3D(setup.clip.get(), 0.0F, Circling(0.0F, i), 1.0F);
    for (int i = placed; i < SOUNDS; ++i)
        manager->PlaySound2D(setup.clip.get(), 0.0F);
    for (auto* pool : {&manager->sound2DSources, &manager->sound3DSources})
    {
        for (auto& player : *pool)
            player.audio->loop = true;
    }
    float time = 0.0F;
    for (auto _ : state)
    {
        time += 1.0F / 60.0F;
        setup.camera->GetTransform().SetPosition({std::sin(time), 0.0F, 0.0F});
        for (int i = 0; i < placed; ++i)
            manager->sound3DSources[static_cast<std::size_t>(i)].SetPosition(Circling(time, i));
        manager->OnFrame();
        setup.audio->UpdateSources();
    }
}
BENCHMARK(BM_SixtyFourSoundsThroughTheChannels)->Unit(benchmark::kMicrosecond);

} // namespace
