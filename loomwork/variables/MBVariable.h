#pragma once

#include "engine/reflection/Reflect.h"
#include "engine/scene/Component.h"
#include "loomwork/variables/Variable.h"

namespace Loomwork::Variables
{

// Holds one design-time variable on a scene object; local and list variables copy it at start.
class MBVariable : public Engine::Component
{
    ENGINE_COMPONENT(MBVariable, Engine::Component)

public:
    Variable variable;

    static void Reflect(Engine::TypeBuilder<MBVariable>& type)
    {
        type.Name("Loomwork.Variables.MBVariable").Field("variable", &MBVariable::variable);
    }
};

} // namespace Loomwork::Variables
