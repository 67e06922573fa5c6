/*
 * Prints the saves in a preference store as text. List starts from the stored profile list and
 * follows each profile's key list to its records, while Show starts directly from one profile's
 * key list. Neither trusts a key list to match the store: a listed key without a value is printed
 * as missing.
 */
#include "loomwork/persistence/SaveListing.h"

#include "engine/reflection/JsonParser.h"
#include "loomwork/persistence/KeysData.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/persistence/SavesData.h"

#include <fmt/format.h>

#include <ostream>

namespace Loomwork::Core
{

namespace
{

void Note(std::ostream& out, std::string_view key, const std::string& problem)
{
    if (!problem.empty())
        out << "  (" << key << ": " << problem << ")\n";
}

} // namespace

void SaveListing::List(std::ostream& out) const
{
    std::string problem;
    SavesData::Profiles profiles = SavesData::ReadRecord(store.GetString(SavesData::KEY), problem);
    Note(out, SavesData::KEY, problem);
    if (profiles.empty())
    {
        out << "no saved profiles\n";
        return;
    }
    for (const auto& [profile, entry] : profiles)
    {
        const std::string keysKey = KeysData::GetKey(profile);
        std::vector<std::string> keys = KeysData::ReadRecord(store.GetString(keysKey), problem);
        out << fmt::format("profile {}: saved {}, {} {}\n", profile,
                           entry.date.empty() ? "(no date)" : entry.date, keys.size(),
                           keys.size() == 1 ? "record" : "records");
        // Printed after the profile's line, so the note stands under the profile it concerns.
        Note(out, keysKey, problem);
        // An empty name yields the bare prefix, "gamedata:03:" for profile 3, which is cut from
        // the keys below to leave the unique names.
        const std::string prefix = SaveLoadManager::GetKeyName(profile, "");
        for (const std::string& key : keys)
        {
            std::string_view name = key;
            // substr stops at the end of a shorter key, which then compares unequal; a key without
            // the prefix is shown whole.
            if (name.substr(0, prefix.size()) == prefix)
                name.remove_prefix(prefix.size());
            if (store.HasKey(key))
                out << fmt::format("  {:<40} {:>8} bytes\n", name, store.GetString(key).size());
            else
                out << fmt::format("  {:<40} (missing)\n", name);
        }
    }
}

bool SaveListing::Show(int32_t profile, std::ostream& out) const
{
    std::string problem;
    const std::string keysKey = KeysData::GetKey(profile);
    std::vector<std::string> keys = KeysData::ReadRecord(store.GetString(keysKey), problem);
    if (keys.empty())
        return false;
    for (const std::string& key : keys)
    {
        out << key << '\n';
        if (!store.HasKey(key))
        {
            out << "(missing)\n";
            continue;
        }
        const std::string text = store.GetString(key);
        Engine::Json json;
        std::string error;
        // The replace handler matters because dump would otherwise throw on invalid UTF-8. Text
        // that does not parse is printed raw after the error, so its content can still be read.
        if (Engine::JsonParser::Parse(text, json, error))
            out << json.dump(2, ' ', false, Engine::Json::error_handler_t::replace) << '\n';
        else
            out << "(not valid JSON: " << error << ")\n" << text << '\n';
    }
    return true;
}

} // namespace Loomwork::Core
