#pragma once

#include "engine/reflection/TypeInfo.h"
#include "loomwork/persistence/SaveData.h"

#include <string>

namespace Loomwork::Core
{

// What every component with lasting state implements to be saved by the SaveLoadManager: it
// registers from its creation hook and hands over one save-data object per save.
class IGameSave
{
public:
    virtual ~IGameSave() = default;

    // The record's name: stable across runs and unique among all saving components.
    virtual std::string GetUniqueName() const = 0;
    // The type the record is read back into.
    virtual const Engine::TypeInfo& GetSaveDataType() const = 0;
    // A fresh object holding the state to save; empty when there is nothing to save.
    virtual SaveData GetSaveData() = 0;
    // Back to the defaults; called before a profile is loaded.
    virtual void ResetData() = 0;
    // Adopts a read-back record or an object an earlier GetSaveData produced; data of another type
    // is ignored.
    virtual void OnLoad(const SaveData& data) = 0;
};

} // namespace Loomwork::Core
