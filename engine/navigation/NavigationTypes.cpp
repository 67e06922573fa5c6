/*
 * Puts the navigation agent type into the reflection registry by template argument.
 */
#include "engine/navigation/NavigationTypes.h"

#include "engine/navigation/NavMeshAgent.h"
#include "engine/reflection/Reflect.h"

namespace Engine
{

void RegisterNavigationTypes()
{
    RegisterTypes<NavMeshAgent>();
}

} // namespace Engine
