#pragma once

#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/variables/SOVariable.h"

#include <memory>
#include <vector>

namespace Loomwork::Variables
{

// The design-time global variables, in the order they are defined (of two with one name the first
// is the one used). Written inline in the variables database.
class GlobalVariables : public Engine::DataAsset
{
public:
    std::vector<std::unique_ptr<SOVariable>> references;

    static void Reflect(Engine::TypeBuilder<GlobalVariables>& type)
    {
        type.Name("Loomwork.Variables.GlobalVariables")
            .Base<Engine::DataAsset>()
            .Field("references", &GlobalVariables::references);
    }
};

} // namespace Loomwork::Variables
