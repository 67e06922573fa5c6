#pragma once

#include <cstddef>

#include "engine/math/Vector3.h"
#include "engine/physics/PhysicsHandle.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace Engine
{

template <class T> class TypeBuilder;

class PhysicsSystem;
class Rigidbody;

// Holds the Rigidbody on its object to `connectedBody` (or to the world) at `anchor`, letting it
// twist about `axis` between the two twist limits and swing about `swingAxis` and about the axis
// across both, each within its limit (degrees). Anchor and axes are in the object's own frame at
// the moment the joint is made. Without a Rigidbody on its object the joint does nothing.
class TwistSwingJoint : public Component
{
    ENGINE_COMPONENT(TwistSwingJoint, Component)

public:
    static void Reflect(TypeBuilder<TwistSwingJoint>& type);

    ~TwistSwingJoint() override;

    Ref<Rigidbody> connectedBody;
    Vector3 anchor;
    Vector3 axis{1.0F, 0.0F, 0.0F};
    Vector3 swingAxis{0.0F, 1.0F, 0.0F};
    float lowTwistLimit = -20.0F;
    float highTwistLimit = 70.0F;
    float swing1Limit = 40.0F;
    float swing2Limit = 40.0F;
    bool enableCollision = false;

    // Not set until both bodies are simulated (PhysicsWorld::FindJoint reads it).
    PhysicsJointId GetPhysicsJoint() const { return joint; }
    // Rebuilds the joint from the fields (the bodies' current poses become its rest pose).
    void Refresh();

    void OnEnabled() final;
    void OnDisabled() final;

private:
    friend class PhysicsSystem;

    PhysicsSystem* system = nullptr;
    PhysicsJointId joint;
    std::size_t slot = 0;
};

} // namespace Engine
