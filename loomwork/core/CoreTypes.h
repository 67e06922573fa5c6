#pragma once

namespace Loomwork::Core
{

// Enters every component, action, condition and data asset type of the core in the registry,
// so content can name them ("Loomwork.Core.Actions"), and the methods designers may bind in
// event hooks. Safe to call more than once; whoever loads content calls it first.
void RegisterCoreTypes();

} // namespace Loomwork::Core
