#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace Engine
{
class PreferenceStore;
class World;
} // namespace Engine

namespace Quillmark
{

// A fingerprint of where a run ended: the pose of every character (hierarchy order, inactive
// ones too), the value of every global variable and the store's save records. It is built from
// a canonical text, with every number rounded to a thousandth and -0 read as 0, so the same seed
// and inputs give the same hash on every run and in every build; the date a profile was saved
// is left out, being the only part that depends on the wall clock.
class StateHash
{
public:
    static std::uint64_t Of(Engine::World& world, const Engine::PreferenceStore& store);
    // 16 lower-case hex digits.
    static std::string Hex(std::uint64_t hash);

    // The canonical text behind the hash (for a person comparing two runs).
    static std::string Describe(Engine::World& world, const Engine::PreferenceStore& store);
    // A number as the canonical text writes it.
    static std::string Number(double value);
    // A JSON record in canonical text; a text that is not JSON is kept as it is.
    static std::string CanonicalRecord(std::string_view text);
};

} // namespace Quillmark
