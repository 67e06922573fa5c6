/*
 * Declares the provider that puts the engine's preference store behind the IDataProvider
 * interface, overriding the number operations and the commit as well as the required string ones.
 */
#pragma once

#include "loomwork/persistence/IDataProvider.h"

namespace Loomwork::Core
{

// The provider over the engine's preference store: every operation is the store's own.
class DataProviderDefault : public IDataProvider
{
public:
    std::string GetString(std::string_view key, std::string_view defaultValue) override;
    void SetString(std::string_view key, std::string_view value) override;
    void DeleteAll() override;
    void DeleteKey(std::string_view key) override;
    bool HasKey(std::string_view key) override;
    // The four number overrides bypass the base's conversion to and from text and use the store's
    // typed calls.
    float GetFloat(std::string_view key, float defaultValue) override;
    int32_t GetInt(std::string_view key, int32_t defaultValue) override;
    void SetFloat(std::string_view key, float value) override;
    void SetInt(std::string_view key, int32_t value) override;
    bool Commit() override;
    std::string LastError() override;

    static void Reflect(Engine::TypeBuilder<DataProviderDefault>& type);
};

} // namespace Loomwork::Core
