/*
 * Makes identifier text and gives each component one the first time it is needed. Creation and
 * GetID both fill an empty gid through NewGuid, whichever runs first, and a gid already present is
 * left alone.
 */
#include "loomwork/core/services/GlobalID.h"

#include <array>
#include <cstdint>
#include <random>

#include "engine/math/RandomStream.h"

namespace Loomwork::Core
{

namespace
{

Engine::RandomStream& GuidStream()
{
    // Seeded once, on the first call; later identifiers continue the same sequence.
    static Engine::RandomStream stream(
        []
        {
            std::random_device device;
            return (static_cast<std::uint64_t>(device()) << 32) ^ static_cast<std::uint64_t>(device());
        }());
    return stream;
}

} // namespace

std::string GlobalID::NewGuid()
{
    std::array<std::uint8_t, GUID_LENGTH> bytes{};
    Engine::RandomStream& stream = GuidStream();
    for (std::size_t i = 0; i < bytes.size(); i += 4)
    {
        const std::uint32_t word = stream.NextUInt();
        // Lowest byte first: the word 0x11223344 fills four bytes as 44, 33, 22, 11.
        for (std::size_t b = 0; b < 4; ++b)
            bytes[i + b] = static_cast<std::uint8_t>(word >> (8 * b));
    }
    // Version 4 (random) and the standard variant.
    bytes[6] = static_cast<std::uint8_t>((bytes[6] & 0x0F) | 0x40);
    // Keeps the low six bits and forces the top two to binary 10, so 0xFF becomes 0xBF.
    bytes[8] = static_cast<std::uint8_t>((bytes[8] & 0x3F) | 0x80);

    static constexpr char DIGITS[] = "0123456789abcdef";
    std::string text;
    text.reserve(36);
    for (std::size_t i = 0; i < bytes.size(); ++i)
    {
        // Hyphens before these bytes group the 32 digits as 8-4-4-4-12, which gives the 36
        // characters reserved.
        if (i == 4 || i == 6 || i == 8 || i == 10)
            text.push_back('-');
        text.push_back(DIGITS[bytes[i] >> 4]);
        text.push_back(DIGITS[bytes[i] & 0x0F]);
    }
    return text;
}

const std::string& GlobalID::GetID()
{
    if (gid.empty())
        gid = NewGuid();
    return gid;
}

void GlobalID::OnCreated()
{
    if (gid.empty())
        gid = NewGuid();
}

void GlobalID::OnApplicationQuit()
{
    exitingApplication = true;
}

void GlobalID::Reflect(Engine::TypeBuilder<GlobalID>& type)
{
    type.Name("Loomwork.Core.GlobalID").Field("gid", &GlobalID::gid);
}

} // namespace Loomwork::Core
