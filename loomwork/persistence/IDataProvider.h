#pragma once

#include "engine/content/DataAsset.h"
#include "engine/prefs/PreferenceStore.h"
#include "engine/reflection/Reflect.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Loomwork::Core
{

// A data asset that wraps a key-value store: where the save manager reads and writes its records.
// The number operations default to text, so a provider only has to store strings.
//
// Kept to this header (the settings database of the core names it, and the core does not link the
// persistence module).
class IDataProvider : public Engine::DataAsset
{
public:
    std::string title;
    std::string description;

    virtual std::string GetString(std::string_view key, std::string_view defaultValue) = 0;
    virtual void SetString(std::string_view key, std::string_view value) = 0;
    virtual void DeleteAll() = 0;
    virtual void DeleteKey(std::string_view key) = 0;
    virtual bool HasKey(std::string_view key) = 0;

    virtual float GetFloat(std::string_view key, float defaultValue)
    {
        float value = 0.0f;
        return Engine::PreferenceStore::ParseFloat(GetString(key, ""), value) ? value : defaultValue;
    }
    virtual int32_t GetInt(std::string_view key, int32_t defaultValue)
    {
        int32_t value = 0;
        return Engine::PreferenceStore::ParseInt(GetString(key, ""), value) ? value : defaultValue;
    }
    virtual void SetFloat(std::string_view key, float value)
    {
        SetString(key, Engine::PreferenceStore::FormatFloat(value));
    }
    virtual void SetInt(std::string_view key, int32_t value) { SetString(key, std::to_string(value)); }

    // Makes everything written so far durable as one unit; a save ends with it. False when that
    // failed (LastError says why); the changes then stay for the next commit.
    virtual bool Commit() { return true; }
    virtual std::string LastError() { return {}; }

    static void Reflect(Engine::TypeBuilder<IDataProvider>& type)
    {
        type.Name("Loomwork.Core.IDataProvider")
            .Base<Engine::DataAsset>()
            .Field("title", &IDataProvider::title)
            .Field("description", &IDataProvider::description);
    }
};

} // namespace Loomwork::Core
