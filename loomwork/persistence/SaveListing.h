#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <cstdint>
#include <iosfwd>

namespace Loomwork::Core
{

// Reads the saves out of a preference store for players and support (`quillmark saves`): the
// saved profiles with their dates and records, and a profile's records as indented JSON. It only
// reads, and it reads damaged bookkeeping the way a load would.
class SaveListing
{
public:
    explicit SaveListing(const Engine::PreferenceStore& store) : store(store) {}

    // One line per profile (number, date, record count), then one per record (name, size in bytes).
    void List(std::ostream& out) const;
    // Every record of the profile as indented JSON under its key; false (nothing printed) when the
    // profile has no records.
    bool Show(int32_t profile, std::ostream& out) const;

private:
    const Engine::PreferenceStore& store;
};

} // namespace Loomwork::Core
