/*
 * Assembles the whole WAV file in memory and writes it in one go, putting integers out byte by
 * byte, low byte first, so the host's byte order does not matter.
 */
#include "tools/audiogen/WavWriter.h"

#include <fstream>

namespace Audiogen
{
namespace
{

void Put32(std::string& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.push_back(static_cast<char>((value >> shift) & 0xFFU));
}

void Put16(std::string& out, std::uint16_t value)
{
    out.push_back(static_cast<char>(value & 0xFFU));
    out.push_back(static_cast<char>((value >> 8U) & 0xFFU));
}

} // namespace

bool WriteWav(const std::filesystem::path& file, const std::vector<std::int16_t>& samples, int sampleRate,
              std::string& error)
{
    const auto dataBytes = static_cast<std::uint32_t>(samples.size() * 2);
    std::string bytes;
    bytes.reserve(44 + dataBytes);
    bytes += "RIFF";
    // Counts what follows this field: the 44-byte header less its first 8, plus the samples.
    Put32(bytes, 36 + dataBytes);
    bytes += "WAVEfmt ";
    Put32(bytes, 16);
    Put16(bytes, 1); // PCM
    Put16(bytes, 1); // mono
    Put32(bytes, static_cast<std::uint32_t>(sampleRate));
    // Bytes per second, two per sample: 22050 gives 44100.
    Put32(bytes, static_cast<std::uint32_t>(sampleRate) * 2);
    Put16(bytes, 2);
    Put16(bytes, 16);
    bytes += "data";
    Put32(bytes, dataBytes);
    // The unsigned cast keeps the bit pattern, so -1 is stored as FF FF.
    for (std::int16_t sample : samples)
        Put16(bytes, static_cast<std::uint16_t>(sample));
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    if (!out)
    {
        error = "cannot write " + file.string();
        return false;
    }
    return true;
}

} // namespace Audiogen
