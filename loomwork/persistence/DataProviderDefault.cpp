/*
 * Forwards every key-value operation to the store that Engine::Preferences::Store() returns,
 * asking for it again on each call. The provider therefore keeps no state of its own, and nothing
 * here caches or converts a value. Writes go to the store at once, and Commit asks it to save
 * them; LastError passes on the store's own text.
 */
#include "loomwork/persistence/DataProviderDefault.h"

#include "engine/prefs/Preferences.h"

namespace Loomwork::Core
{

std::string DataProviderDefault::GetString(std::string_view key, std::string_view defaultValue)
{
    return Engine::Preferences::Store().GetString(key, defaultValue);
}

void DataProviderDefault::SetString(std::string_view key, std::string_view value)
{
    Engine::Preferences::Store().SetString(key, value);
}

void DataProviderDefault::DeleteAll()
{
    // No key or profile narrows this call: it addresses the store as a whole.
    Engine::Preferences::Store().DeleteAll();
}

void DataProviderDefault::DeleteKey(std::string_view key)
{
    Engine::Preferences::Store().DeleteKey(key);
}

bool DataProviderDefault::HasKey(std::string_view key)
{
    return Engine::Preferences::Store().HasKey(key);
}

float DataProviderDefault::GetFloat(std::string_view key, float defaultValue)
{
    return Engine::Preferences::Store().GetFloat(key, defaultValue);
}

int32_t DataProviderDefault::GetInt(std::string_view key, int32_t defaultValue)
{
    return Engine::Preferences::Store().GetInt(key, defaultValue);
}

void DataProviderDefault::SetFloat(std::string_view key, float value)
{
    Engine::Preferences::Store().SetFloat(key, value);
}

void DataProviderDefault::SetInt(std::string_view key, int32_t value)
{
    Engine::Preferences::Store().SetInt(key, value);
}

bool DataProviderDefault::Commit()
{
    // The result is the store's own, so a failed save reaches the caller as false.
    return Engine::Preferences::Store().Save();
}

std::string DataProviderDefault::LastError()
{
    return Engine::Preferences::Store().LastError();
}

void DataProviderDefault::Reflect(Engine::TypeBuilder<DataProviderDefault>& type)
{
    type.Name("Loomwork.Core.DataProviderDefault").Base<IDataProvider>();
}

} // namespace Loomwork::Core
