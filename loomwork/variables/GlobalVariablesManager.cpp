#include "loomwork/variables/GlobalVariablesManager.h"

#include "engine/log/Log.h"
#include "loomwork/persistence/SaveLoadManager.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/VariablesManager.h"
#include "loomwork/variables/VariablesRecord.h"

namespace Loomwork::Variables
{

void GlobalVariablesManager::InitializeOnLoad()
{
    Instance();
}

void GlobalVariablesManager::RequireInit(bool force)
{
    if (initialized && !force)
        return;
    initialized = true;
    // Each variable is copied out of the shared database, so play never changes the asset; copying
    // the whole asset first as well would only double the work of every reset.
    const DatabaseVariables* database = Core::IDatabase::LoadDatabase<DatabaseVariables>();
    variables.Clear();
    if (database->variables)
    {
        for (const auto& reference : database->variables->references)
        {
            if (reference == nullptr)
            {
                Engine::Log::Error("DatabaseVariables: an empty entry in the global variables", this);
                continue;
            }
            variables.Add(reference->variable);
        }
    }
    // Registered after the copy is made: a profile already loaded hands its record over at once,
    // and it must land in these variables, not in a list replaced right after.
    if (!igamesaveInitialized)
    {
        igamesaveInitialized = true;
        if (Core::SaveLoadManager* saves = Core::SaveLoadManager::Instance())
            saves->Initialize(*this, Core::SaveLoadManager::DEFAULT_PRIORITY);
    }
}

Variable* GlobalVariablesManager::Get(std::string_view name)
{
    RequireInit(false);
    return variables.Find(name);
}

std::vector<std::string> GlobalVariablesManager::GetNames()
{
    RequireInit(false);
    std::vector<std::string> names;
    names.reserve(variables.Size());
    for (const Variable& variable : variables)
        names.push_back(variable.name);
    return names;
}

const Engine::TypeInfo& GlobalVariablesManager::GetSaveDataType() const
{
    return Engine::TypeOf<DatabaseVariables::Container>();
}

Core::SaveData GlobalVariablesManager::GetSaveData()
{
    RequireInit(false);
    return VariablesRecord::Make(variables);
}

void GlobalVariablesManager::OnLoad(const Core::SaveData& data)
{
    const DatabaseVariables::Container* loaded = VariablesRecord::Read(data, UNIQUE_NAME);
    if (loaded == nullptr)
        return;
    RequireInit(false);
    VariablesRecord::Adopt(variables, *loaded,
                           [](const std::string& name) { VariablesManager::Events().OnChangeGlobal(name); });
}

void GlobalVariablesManager::Reflect(Engine::TypeBuilder<GlobalVariablesManager>& type)
{
    type.Name("Loomwork.Variables.GlobalVariablesManager");
}

} // namespace Loomwork::Variables
