#pragma once

#include "engine/physics/Collision.h"

namespace Engine
{

// Implemented by components that want to hear about solid contacts. Called after a physics step
// on both objects of a touching pair when at least one of them is a simulated (non-kinematic)
// body. Disabled components and components of inactive objects are not called.
class IContactHandler
{
public:
    virtual ~IContactHandler() = default;
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionStay(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }
};

} // namespace Engine
