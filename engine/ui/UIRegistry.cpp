/*
 * Keeps the hierarchy counter in the current world's services, starting at 1, so it belongs to
 * that world alone.
 */
#include "engine/ui/UIRegistry.h"

#include "engine/services/WorldServices.h"

namespace Engine
{

namespace
{

struct HierarchyVersionCounter
{
    std::uint64_t value = 1;
};

} // namespace

std::uint64_t UIRegistry::HierarchyVersion()
{
    return WorldServices::Current().Get<HierarchyVersionCounter>().value;
}

void UIRegistry::BumpHierarchy()
{
    ++WorldServices::Current().Get<HierarchyVersionCounter>().value;
}

} // namespace Engine
