/*
 * Holds the current world's preference store and opens the SQLite one. Store, Install and Reset
 * all go through Current(), so they act on one owning pointer, which is kept non-null.
 * OpenOrFallBack only returns a store; it takes effect once the caller passes it to Install.
 */
#include "engine/prefs/Preferences.h"

#include "engine/prefs/MemoryPreferenceStore.h"
#include "engine/prefs/SqlitePreferenceStore.h"
#include "engine/services/WorldServices.h"

#include <cstdlib>

namespace Engine
{

namespace
{

// Every world starts on a fresh in-memory store of its own; the game saves before its world goes.
struct InstalledStore
{
    std::unique_ptr<PreferenceStore> store = std::make_unique<MemoryPreferenceStore>();
};

std::unique_ptr<PreferenceStore>& Current()
{
    return WorldServices::Current().Get<InstalledStore>().store;
}

std::filesystem::path AbsoluteFromEnvironment(const char* name)
{
    const char* value = std::getenv(name);
    // Unset, empty and relative values all come back as an empty path, so callers need a single
    // check.
    if (value == nullptr || *value == '\0')
    {
        return {};
    }
    std::filesystem::path path(value);
    return path.is_absolute() ? path : std::filesystem::path();
}

} // namespace

// The reference dies with the store, so don't hold it across Install or Reset.
PreferenceStore& Preferences::Store()
{
    return *Current();
}

void Preferences::Install(std::unique_ptr<PreferenceStore> store)
{
    // A null argument becomes a fresh in-memory store, because Store() dereferences without
    // checking. The assignment destroys the previous store.
    Current() = store ? std::move(store) : std::make_unique<MemoryPreferenceStore>();
}

void Preferences::Reset()
{
    Current() = std::make_unique<MemoryPreferenceStore>();
}

std::filesystem::path Preferences::DefaultPath()
{
    std::filesystem::path base = AbsoluteFromEnvironment("XDG_DATA_HOME");
    // A relative XDG_DATA_HOME counts as missing: "data" with HOME "/h" gives
    // /h/.local/share/quillmark/preferences.sqlite3.
    if (base.empty())
    {
        std::filesystem::path home = AbsoluteFromEnvironment("HOME");
        if (home.empty())
        {
            return {};
        }
        base = home / ".local" / "share";
    }
    return base / "quillmark" / "preferences.sqlite3";
}

std::unique_ptr<PreferenceStore> Preferences::OpenOrFallBack(const std::filesystem::path& path,
                                                             std::string& error, bool createDirectories)
{
    const std::string fallback = "; using an in-memory store, changes will not be kept";
    // Cleared up front, so an error still empty on return means the database was opened.
    error.clear();
    if (path.empty())
    {
        error = "Preferences: no data directory (neither XDG_DATA_HOME nor HOME is set)" + fallback;
        return std::make_unique<MemoryPreferenceStore>();
    }
    if (createDirectories && path.has_parent_path())
    {
        std::error_code failed;
        // The error_code overload reports failure without throwing, and a directory that already
        // exists is not an error.
        std::filesystem::create_directories(path.parent_path(), failed);
        if (failed)
        {
            error = "Preferences: " + path.parent_path().string() +
                    " cannot be created: " + failed.message() + fallback;
            return std::make_unique<MemoryPreferenceStore>();
        }
    }
    auto opened = SqlitePreferenceStore::Open(path);
    if (!opened.store)
    {
        error = opened.error + fallback;
        return std::make_unique<MemoryPreferenceStore>();
    }
    return std::move(opened.store);
}

} // namespace Engine
