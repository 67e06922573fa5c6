/*
 * Builds the collider's sphere in scaled space; the center keeps each axis's sign, while the
 * radius never goes negative.
 */
#include "engine/physics/SphereCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

ColliderShape SphereCollider::BuildShape(const Vector3& lossyScale) const
{
    // Scale (1, -3, 2) gives 3, so radius 0.5 becomes 1.5.
    const float scale = std::max({std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)});
    return ColliderShape::Sphere(Vector3::Scale(center, lossyScale), std::fabs(radius) * scale);
}

} // namespace Engine
