#pragma once

#include <memory>

#include "engine/physics/Collider.h"
#include "engine/physics/PhysicsMesh.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Triangles as they are: level geometry, or a trigger volume of any shape. A mesh cannot move
// with a simulated body (it is left out of such a body with a warning).
class MeshCollider : public Collider
{
    ENGINE_COMPONENT(MeshCollider, Collider)

public:
    static void Reflect(TypeBuilder<MeshCollider>& type);

    std::shared_ptr<const PhysicsMesh> sharedMesh;

    ColliderShape BuildShape(const Vector3& lossyScale) const override;

private:
    // The scaled copy made for the last scale, so a scaled object copies its mesh once.
    mutable std::shared_ptr<const PhysicsMesh> scaledFrom;
    mutable std::shared_ptr<const PhysicsMesh> scaledMesh;
    mutable Vector3 scaledBy{1.0F, 1.0F, 1.0F};
};

} // namespace Engine
