#include "engine/ui/UIRegistry.h"

namespace Engine
{

std::uint64_t UIRegistry::hierarchyVersion = 1;

} // namespace Engine
