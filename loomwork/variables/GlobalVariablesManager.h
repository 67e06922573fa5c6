#pragma once

#include "engine/reflection/Reflect.h"
#include "loomwork/core/services/Singleton.h"
#include "loomwork/persistence/IGameSave.h"
#include "loomwork/variables/VariableMap.h"

#include <string>
#include <string_view>
#include <vector>

namespace Loomwork::Variables
{

// Owns the live copy of the global variables (the database asset itself is never changed) and
// saves them as "variables:global". Made when the game starts, before the first scene.
class GlobalVariablesManager : public Core::Singleton<GlobalVariablesManager>, public Core::IGameSave
{
    ENGINE_COMPONENT(GlobalVariablesManager, Core::Singleton<GlobalVariablesManager>)

public:
    static constexpr std::string_view UNIQUE_NAME = "variables:global";

    VariableMap variables;
    bool igamesaveInitialized = false;

    static void InitializeOnLoad();

    // The live variable, or null.
    Variable* Get(std::string_view name);
    std::vector<std::string> GetNames();
    // Copies the database's variables again when forced or not done yet; the first variable of a
    // name wins.
    void RequireInit(bool force);

    std::string GetUniqueName() const override { return std::string(UNIQUE_NAME); }
    const Engine::TypeInfo& GetSaveDataType() const override;
    Core::SaveData GetSaveData() override;
    void ResetData() override { RequireInit(true); }
    void OnLoad(const Core::SaveData& data) override;

    static void Reflect(Engine::TypeBuilder<GlobalVariablesManager>& type);

protected:
    void OnCreate() override { RequireInit(false); }

private:
    bool initialized = false;
};

} // namespace Loomwork::Variables
