#pragma once

#include "engine/physics/Collider.h"

namespace Engine
{

template <class T> class TypeBuilder;

// A capsule along one of the object's axes; the height runs end to end and is never less than
// the diameter. The radius scales with the larger of the two cross axes.
class CapsuleCollider : public Collider
{
    ENGINE_COMPONENT(CapsuleCollider, Collider)

public:
    static void Reflect(TypeBuilder<CapsuleCollider>& type);

    Vector3 center;
    float radius = 0.5F;
    float height = 2.0F;
    int direction = 1; // 0 x, 1 y, 2 z

    ColliderShape BuildShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
