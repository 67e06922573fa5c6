/*
 * Opens an OpenAL device with one context, switches threads to it, and pulls mixed samples out of
 * it when it is a loopback. Open first closes whatever was open, then tries the speakers if asked
 * and falls through to the loopback when they fail. MakeCurrent has to come before OpenAL source
 * calls, and it skips the switch when the thread's remembered context number already matches.
 */
#include "engine/audio/AudioDevice.h"

#include <AL/al.h>
#include <AL/alc.h>
#include <AL/alext.h>

#include <atomic>

#include "engine/log/Log.h"

namespace Engine
{
namespace
{

// Thread-local contexts let two worlds on two threads each keep their own.
using SetThreadContext = ALCboolean(ALC_APIENTRY*)(ALCcontext*);

// Looked up once for the process; null means callers fall back to the process-wide
// alcMakeContextCurrent.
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

// Every context opened gets its own number, never reused; a thread remembers the number of the
// one it made current, so making it current again (sources do before every device call) costs
// nothing. A number rather than the context's address, which a later context may take.
std::atomic<std::uint64_t> nextContextNumber{1};
// Zero matches no open context, as numbering starts at 1.
thread_local std::uint64_t currentOnThread = 0;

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
            {
                contextNumber = nextContextNumber.fetch_add(1);
                return true;
            }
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
    // Key and value pairs ended by 0; the float type and stereo layout fix what Render writes to
    // its buffer.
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
    contextNumber = nextContextNumber.fetch_add(1);
    loopback = true;
    return true;
}

void AudioDevice::Close()
{
    if (context != nullptr)
    {
        if (SetThreadContext setter = ThreadContextSetter())
        {
            // This unbinds whatever context the thread had, even another device's, so the
            // remembered number is cleared to make that device bind again. It also comes before
            // the check below, since alcGetCurrentContext reports a thread's own context ahead of
            // the process-wide one.
            setter(nullptr);
            currentOnThread = 0;
        }
        if (alcGetCurrentContext() == context)
            alcMakeContextCurrent(nullptr);
        alcDestroyContext(context);
    }
    if (device != nullptr)
        alcCloseDevice(device);
    context = nullptr;
    contextNumber = 0;
    device = nullptr;
    loopback = false;
}

void AudioDevice::MakeCurrent() const
{
    if (context == nullptr)
        return;
    if (SetThreadContext setter = ThreadContextSetter())
    {
        if (currentOnThread == contextNumber)
            return;
        setter(context);
        currentOnThread = contextNumber;
    }
    else
        alcMakeContextCurrent(context);
}

// Needs room for frames x 2 floats: 735 frames, a 60th of a second at 44100, fill 1470. On an
// early return out keeps its old contents.
void AudioDevice::Render(float* out, std::int32_t frames) const
{
    if (!loopback || device == nullptr || frames <= 0)
        return;
    static const auto render =
        reinterpret_cast<LPALCRENDERSAMPLESSOFT>(alcGetProcAddress(nullptr, "alcRenderSamplesSOFT"));
    if (render != nullptr)
        render(device, out, frames);
}

} // namespace Engine
