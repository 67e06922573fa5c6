#include "loomwork/core/actions/ColliderSearch.h"

#include "engine/physics/Physics.h"

namespace Loomwork::Core
{

std::span<Engine::Collider* const> ColliderSearch::Around(const Engine::Vector3& center, float radius,
                                                          std::uint32_t layerMask)
{
    if (found.empty())
        found.resize(64);
    int count = 0;
    // A full buffer may have cut the answer short: grow it and ask again.
    while ((count = Engine::Physics::OverlapSphere(center, radius, found, layerMask)) ==
           static_cast<int>(found.size()))
        found.resize(found.size() * 2);
    return {found.data(), static_cast<std::size_t>(count > 0 ? count : 0)};
}

} // namespace Loomwork::Core
