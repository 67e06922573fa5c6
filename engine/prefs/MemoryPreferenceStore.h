#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <map>

namespace Engine
{

// Keeps everything in memory: the store of tests, and the fallback when the database cannot be
// used. Save() succeeds and keeps nothing beyond the process.
class MemoryPreferenceStore : public PreferenceStore
{
public:
    std::string GetString(std::string_view key, std::string_view defaultValue = {}) const override;
    void SetString(std::string_view key, std::string_view value) override;
    bool HasKey(std::string_view key) const override;
    void DeleteKey(std::string_view key) override;
    void DeleteAll() override;
    bool Save() override;

    int SaveCount() const { return saveCount; }

private:
    std::map<std::string, std::string, std::less<>> values;
    int saveCount = 0;
};

} // namespace Engine
