/*
 * Scales the capsule's fields into a shape whose radius and height cannot come out negative.
 */
#include "engine/physics/CapsuleCollider.h"

#include <algorithm>
#include <cmath>

namespace Engine
{

ColliderShape CapsuleCollider::BuildShape(const Vector3& lossyScale) const
{
    const Vector3 s{std::fabs(lossyScale.x), std::fabs(lossyScale.y), std::fabs(lossyScale.z)};
    // Keeps s[axis] in range when the field holds something other than 0, 1 or 2.
    const int axis = std::clamp(direction, 0, 2);
    const float along = s[axis];
    const float across =
        axis == 0 ? std::max(s.y, s.z) : (axis == 1 ? std::max(s.x, s.z) : std::max(s.x, s.y));
    const float r = std::fabs(radius) * across;
    // With radius 0.5, height 2 and scale (3, 1, 1) along y, r is 1.5 and h is raised from 2 to 3.
    const float h = std::max(std::fabs(height) * along, 2.0F * r);
    return ColliderShape::Capsule(Vector3::Scale(center, lossyScale), r, h, axis);
}

} // namespace Engine
