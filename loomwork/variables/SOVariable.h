#pragma once

#include "engine/content/DataAsset.h"
#include "engine/reflection/Reflect.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Variables
{

// One design-time global variable, kept in the variables database.
class SOVariable : public Engine::DataAsset
{
public:
    Variable variable;

    static void Reflect(Engine::TypeBuilder<SOVariable>& type)
    {
        type.Name("Loomwork.Variables.SOVariable")
            .Base<Engine::DataAsset>()
            .Field("variable", &SOVariable::variable);
    }
};

} // namespace Loomwork::Variables
