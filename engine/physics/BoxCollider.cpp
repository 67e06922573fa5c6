/*
 * Turns the box's size and centre into a collision shape with the object's scale folded in.
 */
#include "engine/physics/BoxCollider.h"

#include <cmath>

namespace Engine
{

ColliderShape BoxCollider::BuildShape(const Vector3& lossyScale) const
{
    const Vector3 scaled = Vector3::Scale(size, lossyScale);
    // Half extents stay positive under a mirroring scale, which only flips the centre: size 2 at
    // scale -3 gives 3.
    return ColliderShape::Box(Vector3::Scale(center, lossyScale),
                              Vector3{std::fabs(scaled.x), std::fabs(scaled.y), std::fabs(scaled.z)} * 0.5F);
}

} // namespace Engine
