#include "loomwork/variables/VariablesTypes.h"

#include "loomwork/variables/DatabaseVariables.h"
#include "loomwork/variables/GlobalVariablesManager.h"
#include "loomwork/variables/ListVariables.h"
#include "loomwork/variables/LocalVariables.h"
#include "loomwork/variables/MBVariable.h"

namespace Loomwork::Variables
{

void RegisterVariablesTypes()
{
    Engine::RegisterTypes<Variable, MBVariable, SOVariable, GlobalVariables, GlobalTags, DatabaseVariables,
                          DatabaseVariables::Container>();
    Engine::RegisterTypes<GlobalVariablesManager, LocalVariables, ListVariables>();
}

} // namespace Loomwork::Variables
