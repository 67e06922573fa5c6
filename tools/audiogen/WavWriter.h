#pragma once

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

namespace Audiogen
{

// Writes mono 16-bit PCM as a canonical 44-byte-header WAV file: nothing in it but the samples
// and their format, so the bytes depend only on the samples.
bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              std::string& error);

} // namespace Audiogen
