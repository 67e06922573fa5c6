/*
 * Opens one OpenAL device with its context, trying the speakers first when they are asked for and
 * falling back to a loopback device that mixes into memory. Open begins by closing what was open,
 * and a failed Open leaves both handles null. MakeCurrent must come before OpenAL source or buffer
 * calls meant for this device, while Render works on the device handle alone.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include "engine/log/Log.h"

namespace Engine
{
namespace
{

// Thread-local contexts let two worlds on two threads each keep their own.
using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

// Looked up once per process. Null when the extension is absent, and callers then use the
// process-wide current context.
SetThreadContext ThreadContextSetter()
{
    static const SetThreadContext setter = []() -> SetThreadContext
    {
        if (alcIsExtensionPresent(nullptr, "ALC_EXT_thread_local_context") == ALC_FALSE)
            return nullptr;
        return reinterpret_cast<SetThreadContext>(alcGetProcAddress(nullptr, "alcSetThreadContext"));
    }();
    return setter;
}

} // namespace

AudioDevice::~AudioDevice()
{
    Close();
}

bool AudioDevice::Open(AudioOutput output)
{
    Close();
    if (output == AudioOutput::Speakers)
    {
        device = alcOpenDevice(nullptr);
        if (device != nullptr)
        {
            context = alcCreateContext(device, nullptr);
            if (context != nullptr)
                return true;
            alcCloseDevice(device);
            device = nullptr;
        }
        Log::Info("No audio device: the game plays without sound");
    }
    if (alcIsExtensionPresent(nullptr, "ALC_SOFT_loopback") == ALC_FALSE)
    {
        Log::Error("Audio: OpenAL has no loopback device; sounds are not played");
        return false;
    }
    auto openLoopback = reinterpret_cast<LPALCLOOPBACKOPENDEVICESOFT>(
        alcGetProcAddress(nullptr, "alcLoopbackOpenDeviceSOFT"));
    device = openLoopback != nullptr ? openLoopback(nullptr) : nullptr;
    // Key and value pairs ended by 0. Stereo floats are what Render writes, so `out` needs two
    // floats per frame: 512 frames take 1024 floats.
    const ALCint attributes[] = {ALC_FORMAT_CHANNELS_SOFT,
                                 ALC_STEREO_SOFT,
                                 ALC_FORMAT_TYPE_SOFT,
                                 ALC_FLOAT_SOFT,
                                 ALC_FREQUENCY,
                                 SAMPLE_RATE,
                                 0};
    if (device != nullptr)
        context = alcCreateContext(device, attributes);
    if (context == nullptr)
    {
        Log::Error("Audio: the loopback device does not open; sounds are not played");
        Close();
        return false;
    }
    loopback = true;
    return true;
}

void AudioDevice::Close()
{
    if (context != nullptr)
    {
        // A context must not be current when it is destroyed, so both the thread's and the
        // process-wide setting are cleared first. The thread's is cleared whichever context it
        // held, so another device on this thread needs MakeCurrent again.
        if (SetThreadContext setter = ThreadContextSetter())
            setter(nullptr);
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    // The device goes after its context, which belongs to it.
    if (device != nullptr)
        alcCloseDevice(device);
    context = nullptr;
    device = nullptr;
    loopback = false;
}

void AudioDevice::MakeCurrent() const
{
    if (context == nullptr)
        return;
    if (SetThreadContext setter = ThreadContextSetter())
        setter(context);
    else
        alcMakeContextCurrent(context);
}

void AudioDevice::Render(float* out, std::int32_t frames) const
{
    // On a speaker device or with no frames to mix, `out` is left untouched.
    if (!loopback || device == nullptr || frames <= 0)
        return;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render != nullptr)
        render(device, out, frames);
}

} // namespace Engine
