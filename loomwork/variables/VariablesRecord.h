#pragma once

#include "engine/scene/GameObject.h"
#include "loomwork/persistence/SaveData.h"
#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/VariableMap.h"

#include <functional>
#include <string_view>

namespace Loomwork::Variables
{

// The save record shared by the three scopes (DatabaseVariables::Container): what goes in, and how
// global and local variables take a loaded record over.
class VariablesRecord
{
public:
    // Every variable with its save flag set and a kind that can be saved, in order.
    template <class Range> static Core::SaveData Make(const Range& variables)
    {
        DatabaseVariables::Container container;
        for (const Variable& variable : variables)
        {
            if (Written(variable))
                container.variables.push_back(variable);
        }
        return Core::SaveData::Make(std::move(container));
    }

    // Sprites are kept out as well for now: a sprite is an object made in play with nothing a
    // record could name it by, so a saved one would come back empty and wipe the live value.
    static bool Written(const Variable& variable)
    {
        return variable.save && variable.CanSave() && variable.type != DataType::Sprite;
    }

    // The loaded container; null, with an error naming the record, for data of another type.
    static const DatabaseVariables::Container* Read(const Core::SaveData& data, std::string_view uniqueName);

    // Each loaded variable whose live namesake is saved replaces it; `changed` is told its name.
    static void Adopt(VariableMap& live, const DatabaseVariables::Container& loaded,
                      const std::function<void(const std::string&)>& changed);
};

} // namespace Loomwork::Variables
