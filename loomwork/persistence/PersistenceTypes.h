#pragma once

namespace Loomwork::Core
{

// Enters the save manager, the save-data provider types and the save bookkeeping records in the
// registry, so content can name the provider asset. Safe to call more than once.
void RegisterPersistenceTypes();

} // namespace Loomwork::Core
