/*
 * Forces positions and collider shapes into the range the physics world computes in, editing them
 * in place and reporting whether any number was altered. A shape's centre follows the rule for
 * positions; its sizes follow one that keeps their sign.
 */
#include "engine/physics/PhysicsWorldRange.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

namespace
{

bool ClampCoordinate(float& value)
{
    // Infinity becomes 0, not the limit; only finite values are clamped, so 250000 turns into
    // 100000.
    const float clamped =
        std::isfinite(value) ? std::clamp(value, -PhysicsWorldRange::LIMIT, PhysicsWorldRange::LIMIT) : 0.0F;
    const bool changed = clamped != value || !std::isfinite(value);
    value = clamped;
    return changed;
}

// Sizes that are not numbers become zero.
bool ClampSize(float& value)
{
    if (!std::isfinite(value))
    {
        value = 0.0F;
        return true;
    }
    if (std::fabs(value) <= PhysicsWorldRange::LIMIT)
        return false;
    value = std::copysign(PhysicsWorldRange::LIMIT, value);
    return true;
}

} // namespace

bool PhysicsWorldRange::Clamp(Vector3& position)
{
    bool changed = ClampCoordinate(position.x);
    // The call stands left of ||, so this axis is still clamped when an earlier one has changed.
    changed = ClampCoordinate(position.y) || changed;
    changed = ClampCoordinate(position.z) || changed;
    return changed;
}

bool PhysicsWorldRange::Clamp(ColliderShape& shape)
{
    bool changed = Clamp(shape.center);
    changed = ClampSize(shape.halfExtents.x) || changed;
    changed = ClampSize(shape.halfExtents.y) || changed;
    changed = ClampSize(shape.halfExtents.z) || changed;
    changed = ClampSize(shape.radius) || changed;
    changed = ClampSize(shape.height) || changed;
    return changed;
}

} // namespace Engine
