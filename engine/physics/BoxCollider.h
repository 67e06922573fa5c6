#pragma once

#include "engine/physics/Collider.h"

namespace Engine {

class BoxCollider : public Collider {
    ENGINE_COMPONENT(BoxCollider, Collider)

public:
    Vector3 center;
    Vector3 size{1.0F, 1.0F, 1.0F};

    ColliderShape BuildShape(const Vector3& lossyScale) const override;
};

} // namespace Engine
