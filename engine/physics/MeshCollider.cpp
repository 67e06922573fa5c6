/*
 * Builds a mesh collider's shape, keeping one scaled copy until the mesh or scale changes.
 */
#include "engine/physics/MeshCollider.h"

namespace Engine
{

ColliderShape MeshCollider::BuildShape(const Vector3& lossyScale) const
{
    // A null mesh must leave here, before `Scaled` is called through it.
    if (sharedMesh == nullptr || lossyScale == Vector3::One())
        return ColliderShape::Mesh(sharedMesh);
    if (scaledFrom != sharedMesh || scaledBy != lossyScale)
    {
        scaledFrom = sharedMesh;
        scaledBy = lossyScale;
        scaledMesh = sharedMesh->Scaled(lossyScale);
    }
    return ColliderShape::Mesh(scaledMesh);
}

} // namespace Engine
