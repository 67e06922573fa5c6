#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace Audiogen
{

// Synthesises the game's sounds into <content>/Audio: each clip as a WAV file with its
// Engine.AudioClip asset beside it, and the mixer's buses (master with music, sound and voice
// below it), the mixer exposing their gains, and the snapshots.
class AudioGenerator
{
public:
    // The files written, relative to the content folder ('/'-separated), in `written`; false with
    // the reason when one could not be written.
    static bool WriteAll(const std::filesystem::path& contentFolder, std::vector<std::string>& written,
                         std::string& error);
};

} // namespace Audiogen
