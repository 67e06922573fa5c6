/*
 * Brings a loaded save record back into play: Read yields the typed container or null, and Adopt
 * copies its variables by name into a live map, adding and removing none.
 */
#include "loomwork/variables/VariablesRecord.h"

#include "engine/log/Log.h"

namespace Loomwork::Variables
{

const DatabaseVariables::Container* VariablesRecord::Read(const Core::SaveData& data,
                                                          std::string_view uniqueName)
{
    const auto* container = data.As<DatabaseVariables::Container>();
    // Empty data returns null without an error, so having no record is not reported.
    if (container == nullptr && data)
    {
        Engine::Log::Error("Save record " + std::string(uniqueName) + " is not a variables record (" +
                           data.TypeName() + "); it is ignored");
    }
    return container;
}

void VariablesRecord::Adopt(VariableMap& live, const DatabaseVariables::Container& loaded,
                            const std::function<void(const std::string&)>& changed)
{
    for (const Variable& variable : loaded.variables)
    {
        Variable* current = live.Find(variable.name);
        // The live variable's flag and kind decide, not the loaded one's.
        if (current == nullptr || !Written(*current))
            continue;
        *current = variable;
        // Called after the assignment, so a listener sees the new value.
        if (changed)
            changed(current->name);
    }
}

} // namespace Loomwork::Variables
