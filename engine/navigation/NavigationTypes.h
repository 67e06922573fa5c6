#pragma once

namespace Engine
{

// Makes the navigation agent known to content by its full name ("Engine.NavMeshAgent"). Safe to
// call more than once.
void RegisterNavigationTypes();

} // namespace Engine
