/*
 * A box collider described by its centre and size before scaling, from which the shape is built on
 * request.
 */
#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{

template <class T> class TypeBuilder;

class BoxCollider : public Collider
{
    ENGINE_COMPONENT(BoxCollider, Collider)

public:
    static void Reflect(TypeBuilder<BoxCollider>& type);

    Vector3 center;
    // Full edge lengths; BuildShape halves them.
    Vector3 size{1.0F, 1.0F, 1.0F};

    ColliderShape BuildShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
