/*
 * Resolves a clip asset to its sound file on first use and remembers the outcome. The getters all
 * go through Prepare, which finds the file, reads its format and then either decodes it whole or
 * leaves it to be streamed from its path. The result sits in the mutable `loaded`, so a const
 * getter can trigger the disk work. FromData fills the same state directly from samples and
 * bypasses the search.
 */
#include "engine/audio/AudioClip.h"

#include <optional>

#include "engine/audio/SoundFile.h"
#include "engine/content/Resources.h"
#include "engine/log/Log.h"

namespace Engine
{
namespace
{

std::optional<std::filesystem::path> FindSoundFile(const std::string& file, const std::string& assetPath)
{
    const ContentRoot& root = Resources::GetContentRoot();
    if (!file.empty())
        return root.Find(file, "");
    // The order decides when several files share the asset's name: a .wav hides an .ogg, which
    // hides a .flac.
    for (const char* extension : {".wav", ".ogg", ".flac"})
    {
        if (auto found = root.Find(assetPath, extension))
            return found;
    }
    return std::nullopt;
}

} // namespace

bool AudioClip::Prepare() const
{
    if (loaded.tried)
        return loaded.ok;
    // Set before the work, so a failed clip is neither searched for nor logged again on later
    // calls.
    loaded.tried = true;
    const std::string wanted = file.empty() ? GetResourcePath() : file;
    std::optional<std::filesystem::path> found = FindSoundFile(file, GetResourcePath());
    if (!found)
    {
        Log::ErrorFormat("Audio clip '{}': no sound file '{}' (.wav, .ogg or .flac) in the content",
                         GetName(), wanted);
        return false;
    }
    loaded.path = found->string();
    SoundFile sound;
    std::string error;
    if (!sound.Open(loaded.path, error))
    {
        Log::ErrorFormat("Audio clip '{}': {} does not decode: {}", GetName(), loaded.path, error);
        return false;
    }
    loaded.channels = sound.Channels();
    loaded.sampleRate = sound.SampleRate();
    loaded.frames = sound.Frames();
    // At 44100 Hz, 882000 frames last exactly 20 seconds and are still decoded whole under the
    // default limit; a longer clip is streamed.
    loaded.streamed =
        static_cast<float>(loaded.frames) / static_cast<float>(loaded.sampleRate) > streamAboveSeconds;
    if (!loaded.streamed)
    {
        sound.Close();
        if (!SoundFile::ReadAll(loaded.path, loaded.data, error))
        {
            Log::ErrorFormat("Audio clip '{}': {} does not decode: {}", GetName(), loaded.path, error);
            return false;
        }
    }
    loaded.ok = true;
    return true;
}

bool AudioClip::IsStreamed() const
{
    return Prepare() && loaded.streamed;
}

const PcmData& AudioClip::GetData() const
{
    Prepare();
    return loaded.data;
}

const std::string& AudioClip::GetFilePath() const
{
    Prepare();
    return loaded.path;
}

std::int32_t AudioClip::GetChannels() const
{
    return Prepare() ? loaded.channels : 0;
}

std::int32_t AudioClip::GetFrequency() const
{
    return Prepare() ? loaded.sampleRate : 0;
}

float AudioClip::GetLength() const
{
    // A failed clip has no sample rate to divide by, so its length is 0.
    if (!Prepare() || loaded.sampleRate <= 0)
        return 0.0F;
    return static_cast<float>(loaded.frames) / static_cast<float>(loaded.sampleRate);
}

std::unique_ptr<AudioClip> AudioClip::FromData(std::string name, PcmData data)
{
    auto clip = std::make_unique<AudioClip>();
    clip->SetName(name);
    clip->loaded.tried = true;
    clip->loaded.ok = data.channels > 0 && data.sampleRate > 0;
    clip->loaded.channels = data.channels;
    clip->loaded.sampleRate = data.sampleRate;
    // Counted before the move below empties `data`.
    clip->loaded.frames = data.FrameCount();
    clip->loaded.data = std::move(data);
    return clip;
}

void AudioClip::Reflect(TypeBuilder<AudioClip>& type)
{
    type.Name("Engine.AudioClip")
        .Base<DataAsset>()
        .Field("file", &AudioClip::file)
        .Field("streamAboveSeconds", &AudioClip::streamAboveSeconds);
}

} // namespace Engine
