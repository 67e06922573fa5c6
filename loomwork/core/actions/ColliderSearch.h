#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"

namespace Loomwork::Core
{

// A sphere overlap query that is never cut short by its buffer: the buffer grows while a query
// fills it, and is kept, so repeated searches of a crowd it has grown to do not allocate.
class ColliderSearch
{
public:
    // The colliders overlapping the sphere, valid until the next search.
    std::span<Engine::Collider* const> Around(const Engine::Vector3& center, float radius,
                                              std::uint32_t layerMask);

private:
    std::vector<Engine::Collider*> found;
};

} // namespace Loomwork::Core
