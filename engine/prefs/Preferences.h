#pragma once

#include "engine/prefs/PreferenceStore.h"

#include <filesystem>
#include <memory>

namespace Engine
{

// The preference store the game reads and writes: the one of the world running on the calling
// thread. Until a store is installed it is an in-memory one, which is what tests run on.
class Preferences
{
public:
    static PreferenceStore& Store();
    static void Install(std::unique_ptr<PreferenceStore> store);
    // Back to a fresh in-memory store, dropping unsaved changes of the current one.
    static void Reset();

    // $XDG_DATA_HOME/quillmark/preferences.sqlite3, else ~/.local/share/quillmark/...; empty when
    // neither variable gives an absolute directory.
    static std::filesystem::path DefaultPath();

    // The database at path, or an in-memory store when it cannot be used; then `error` holds the
    // one line that says why (the file itself is left alone). With createDirectories the missing
    // parent folders are made first, as for the default path.
    static std::unique_ptr<PreferenceStore>
    OpenOrFallBack(const std::filesystem::path& path, std::string& error, bool createDirectories = false);
};

} // namespace Engine
