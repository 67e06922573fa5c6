/*
 * Hands the joint to its world's PhysicsSystem when enabled and withdraws it when disabled or
 * destroyed; with no system set, refreshing and withdrawing do nothing.
 */
#include "engine/physics/TwistSwingJoint.h"

#include "engine/physics/PhysicsSystem.h"
#include "engine/physics/Rigidbody.h"
#include "engine/world/World.h"

namespace Engine
{

TwistSwingJoint::~TwistSwingJoint()
{
    if (system != nullptr)
        system->Unregister(*this);
}

void TwistSwingJoint::Refresh()
{
    if (system != nullptr)
        system->Refresh(*this);
}

void TwistSwingJoint::OnEnabled()
{
    PhysicsSystem::Of(GetWorld()).Register(*this);
}

void TwistSwingJoint::OnDisabled()
{
    if (system != nullptr)
        system->Unregister(*this);
}

} // namespace Engine
