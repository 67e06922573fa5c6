#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{

template <class T> class TypeBuilder;

// Scaled by the largest of the object's three scale factors.
class SphereCollider : public Collider
{
    ENGINE_COMPONENT(SphereCollider, Collider)

public:
    static void Reflect(TypeBuilder<SphereCollider>& type);

    Vector3 center;
    float radius = 0.5F;

    ColliderShape BuildShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
