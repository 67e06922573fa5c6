#pragma once

namespace Engine
{

class Collider;

// Implemented by components that want to hear about trigger volumes. Called after a physics step
// on both objects of an overlapping pair when one of them is a trigger volume and one is a body or
// a character controller; `other` is the collider on the far side. A collider disabled or
// destroyed while inside raises exit at once. Disabled components and components of inactive
// objects are not called.
class ITriggerHandler
{
public:
    virtual ~ITriggerHandler() = default;
    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerStay(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
};

} // namespace Engine
