#pragma once

namespace Loomwork::Variables
{

// Enters the variable components, the variables database and the records of every scope in the
// registry, so content can name them. Safe to call more than once.
void RegisterVariablesTypes();

} // namespace Loomwork::Variables
